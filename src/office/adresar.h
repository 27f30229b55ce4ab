#pragma once
// The address book's rules without windows: the conditions its filter panel offers, the
// checks of a partner's card, the completion of the VAT number, and the public register
// pages it opens. Everything the user types reaches the database as a bound value.
#include "core/vysledek.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QSqlDatabase;

// A reminder range of the filter "Má připomenout": its caption and its condition.
struct RozsahPripomenuti {
    QString titulek;
    QString podminka;
};
const QList<RozsahPripomenuti>& rozsahy_pripomenuti();
inline const QString vychozi_rozsah_pripomenuti = QStringLiteral("Do dneška");

// Conditions of the check boxes of the filter panel (the list query calls ADRESY "a").
inline const QString podminka_nevyrizene_prace =
    QStringLiteral("EXISTS (SELECT * FROM PRACE p WHERE a.ID=p.ID_ADR AND p.VYRIZENO=FALSE)");
inline const QString podminka_ukolu = QStringLiteral("UKOLY<>''");
inline const QString podminka_udalosti = QStringLiteral("UDALOSTI<>''");
inline const QString podminka_poznamky = QStringLiteral("POZNAMKA<>''");

// One character of the keywords: a letter without diacritics, a digit, a blank, "#", "*",
// "+", "-" or "_".
inline const QString znak_klice = QStringLiteral("[A-Za-z0-9 #*+_-]");

// What the card's checks read.
struct KartaAdresy {
    QString cislo;
    QString ic;
    QString firma;
    QString banka_ucet; // "[prefix-]number", without the bank
    QString banka_kod;
};

// How many partners other than the card's own hold the value in the column ("IC", "CISLO").
using PocetJinych = std::function<int(const QString& sloupec, const QVariant& hodnota)>;
// The count asked of ADRESY. It remembers its last answer for each column, so that typing
// into one field does not ask again about the others.
PocetJinych pocet_jinych_adres(const QSqlDatabase& db, int vlastni_id);

// The card's rules in their order: blocking messages forbid saving, warnings only tell.
void validuj_kartu(const KartaAdresy& karta, const PocetJinych& pocet_jinych, QStringList& blokujici,
                   QStringList& varovani);

// The VAT number the card completes when the user has typed just "CZ" and the IČO is known:
// "CZ" followed by the IČO. Nothing otherwise.
std::optional<QString> doplnene_dic(const QString& dic, const QString& ico);

// The first free partner number.
Vysledek<int> dalsi_cislo_adresy(const QSqlDatabase& db);

// The three texts of a partner (UKOLY, UDALOSTI, POZNAMKA), which the list leaves out, and its
// name (FIRMA).
Vysledek<QVariantMap> texty_adresy(const QSqlDatabase& db, int id);

// Public pages opened in the browser. The hosts are settings of section "Adresar" of
// Nastaveni.ini ("RegistrDph", "AresVyhledavani") with defaults.
QString hostitel_registru_dph();
QString hostitel_vyhledavani_ares();
// The VAT-payer register page, asked about the digits of the VAT number when it has some.
QString adresa_registru_dph(const QString& hostitel, const QString& dic);
// The public ARES search, of the given IČO when it is one.
QString adresa_vyhledavani_ares(const QString& hostitel, const QString& ico);
