#pragma once
// Ownership shares: the persons entitled to a share in the company (MP_OSOBY) and what they
// drew against it (MP_PODILY). The list of persons carries each one's entitlement, drawn and
// remainder, the drawn part summed over the drawings the drawing filters let through; the
// drawings of the previous version's journal are taken over in one unit, never twice.
#include "core/sql_prikaz.h"
#include "core/vysledek.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class DenikT7;
class QSqlDatabase;
class Sestava;

// The kinds of person (KOD 0..7) as the filter and the dialog list them.
const QStringList& druhy_osob();

// The filters of the drawings; they also decide which drawings the persons' sums count.
struct FiltrCerpani {
    std::optional<int> ke_konci_roku; // drawings accounted in this year or earlier
    std::optional<int> rok;
    std::optional<int> mesic;
};
// The conditions on MP_PODILY's columns, none when no filter is set.
QList<Podminka> podminky_cerpani(const FiltrCerpani& filtr);
// The remainder means something only against all drawings up to a year's end, never against
// one month's or one year's: with either of those set it is neither shown nor printed.
bool zbyva_viditelne(const FiltrCerpani& filtr);
// The report variable "fp": "  Ke konci roku=2025  Měs. zúčt.=3".
QString popis_cerpani(const FiltrCerpani& filtr);

enum class TrideniOsob { Cislo, Osoba };

struct FiltrOsob {
    std::optional<int> kod;
    std::optional<int> cislo_od, cislo_do;
    QString osoba;          // part of the name, in any letter case
    bool ma_znacku = false; // only persons with a distinguishing mark
    TrideniOsob trideni = TrideniOsob::Cislo;
};
QList<Podminka> podminky_osob(const FiltrOsob& filtr);
QString razeni_osob(TrideniOsob trideni);
// The report variable "fo": "  Kód=2  Číslo od=10  Osoba=nov  Má značku".
QString popis_osob(const FiltrOsob& filtr);

// The persons' list without its conditions: every column of MP_OSOBY and the computed ones,
// C_ZAK_NAR, C_TRA_NAR, C_ZAK_CER, C_TRA_CER, C_ZAK_ZBY, C_TRA_ZBY, C_NAR, C_CER and C_ZBY, the
// drawn sums over the drawings the filter lets through (0 without any). Its values are bound
// before the conditions'.
SqlPrikaz select_osob(const FiltrCerpani& cerpani);
// The whole list query of persons.
SqlPrikaz prikaz_osob(const FiltrOsob& osoby, const FiltrCerpani& cerpani);
// The drawings of a person, by date.
SqlPrikaz prikaz_cerpani(int id_osoby, const FiltrCerpani& filtr);

// One person's entitlement against what was drawn, by kind of share.
struct NarokOsoby {
    int id = 0;
    int cislo = 0;
    QString jmeno;
    int kod = 0;
    double zak_vla = 0, zak_pre = 0, tra_vla = 0, tra_pre = 0;
    double zak_cer = 0, tra_cer = 0;
    double zak_nar() const { return zak_vla + zak_pre; }
    double tra_nar() const { return tra_vla + tra_pre; }
    double zak_zby() const { return zak_nar() - zak_cer; }
    double tra_zby() const { return tra_nar() - tra_cer; }
    double nar() const { return zak_nar() + tra_nar(); }
    double cer() const { return zak_cer + tra_cer; }
    double zby() const { return nar() - cer(); }
};
Vysledek<QList<NarokOsoby>> naroky_osob(const QSqlDatabase& db, const FiltrOsob& osoby, const FiltrCerpani& cerpani);
// The sum of the persons, amounts only.
NarokOsoby celkem(const QList<NarokOsoby>& naroky);

// The number a new person is offered: the highest one plus one.
Vysledek<int> dalsi_cislo_osoby(const QSqlDatabase& db);
// Values by column as the dialog gives them; an empty amount is 0.
Vysledek<int> uloz_osobu(const QSqlDatabase& db, int id, const QVariantMap& hodnoty);
// A person is deleted only when nothing was drawn against the share.
Vysledek<bool> ma_cerpani(const QSqlDatabase& db, int id_osoby);
Stav smaz_osobu(const QSqlDatabase& db, int id_osoby);
// DATUM, DOKLAD, TYP, MES_ZUCT, ROK_ZUCT, KC, POPIS; the description is required.
Vysledek<int> uloz_cerpani(const QSqlDatabase& db, int id, int id_osoby, const QVariantMap& hodnoty);
Stav smaz_cerpani(const QSqlDatabase& db, int id);

// The three prints over the persons the filters let through.
enum class TiskPodilu { Prehled, SoupisOsob, Rekapitulace };
QString sablona_tisku(TiskPodilu tisk);
Vysledek<Sestava> sestava_podilu(const QSqlDatabase& db, const QString& slozka_sablon, int ucetni_rok, TiskPodilu tisk,
                                 const FiltrOsob& osoby, const FiltrCerpani& cerpani);

// Which journal lines are drawings: debit of the account SU/AU in the months of the year.
struct ParametryPrevzeti {
    int su = 479;
    int au_od = 0, au_do = 999;
    int mesic_od = 1, mesic_do = 12;
    int rok = 0;
};
struct VysledekPrevzeti {
    int pridano = 0;
    double castka = 0;
    // Why each line that fits the parameters was not taken over.
    QStringList preskoceno;
    QString zprava() const;
};
// What is wrong with the parameters (empty when nothing is).
QString chyba_parametru(const ParametryPrevzeti& p);
// Takes the drawings over in one unit: all of them or, on an error, none.
Vysledek<VysledekPrevzeti> prevezmi_cerpani(const QSqlDatabase& db, const DenikT7& denik, const ParametryPrevzeti& p);
