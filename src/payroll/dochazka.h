#pragma once
// The monthly attendance of workers (DOCHAZKA) and its activities (DOCHAZKA_CINNOSTI): a month
// is created whole in one unit (main lines for every day, the chosen activity on the chosen
// kinds of day), cleared, and extended by additional lines typed by hand; main lines can be
// edited but never deleted. Also what the activity and line dialogs check, so the forms, the
// command line and the benchmark share one logic.
#include "core/sql_prikaz.h"
#include "core/vysledek.h"

#include <QColor>
#include <QStringList>

class QSqlDatabase;

// An activity's colour index 0..8: its name in the list ("Bílá", "žlutá" ...) and its colour;
// any other index is white. The dialog's items are the names capitalised.
QString nazev_barvy(int barva);
QColor barva_cinnosti(int barva);
QStringList polozky_barev();

// Activities: the list's query with the computed columns HODIN_ABS (hours without the sign),
// TYP ("Odpracovaná", "Neodpracovaná") and BARVA_NAZEV; codes of the worked (hours > 0) or
// not-worked (< 0) ones in code order.
QString select_cinnosti();
Vysledek<QStringList> kody_cinnosti(const QSqlDatabase& db, bool odpracovane);
// The planned hours of an activity (signed); a code that is not in the codebook is refused.
Vysledek<double> hodiny_cinnosti(const QSqlDatabase& db, const QString& kod);
// The checks of the activity dialog on the typed hours (a positive number, the kind gives the
// sign); the signed hours to store when they pass.
QStringList chyby_cinnosti(const QString& kod, const QString& nazev, const QString& hodin);
double ulozene_hodiny(double typovane, bool odpracovana);

// Which days of the month get the activity when the month is created.
struct VolbaVytvoreni {
    QString cinnost;
    bool pracovni_dny = true; // Monday to Friday, public holidays among them
    bool vikendy = false;     // Saturdays and Sundays
};

int dni_mesice(int rok, int mesic);
// The month's lines of a worker, additional lines after the main line of their day.
SqlPrikaz prikaz_dochazky(int cislo_pracovnika, int mesic);
Vysledek<bool> ma_dochazku(const QSqlDatabase& db, int cislo_pracovnika, int mesic);
// Replaces the worker's lines of the month by one main line per day; the lines written.
Vysledek<int> vytvor_mesic(const QSqlDatabase& db, int cislo_pracovnika, int rok, int mesic, const VolbaVytvoreni& volba);
// The same for many workers in one unit: all months or none; the lines written.
Vysledek<int> vytvor_mesice(const QSqlDatabase& db, const QList<int>& pracovnici, int rok, int mesic,
                            const VolbaVytvoreni& volba);
// Deletes the worker's lines of the month; how many there were.
Vysledek<int> vynuluj_mesic(const QSqlDatabase& db, int cislo_pracovnika, int mesic);

// A line of the detail as typed.
struct RadekDochazky {
    int den = 1;
    QString cinnost;
    QString poznamka;
    double hodin = 0;
};
// The detail's checks in the order it shows them; the texts are as typed (the hours in the
// Czech form, "7,5"), the activity lists' choices empty when none is chosen. The line to store
// when nothing is refused: hours from the not-worked list are stored negative.
struct KontrolaRadku {
    QStringList chyby;
    RadekDochazky radek;
};
KontrolaRadku zkontroluj_radek(int rok, int mesic, const QString& den, const QString& odpracovano,
                               const QString& neodpracovano, const QString& hodin, const QString& poznamka);
// An additional line (TYP 1) of the worker's month; its ID.
Vysledek<int> pridej_radek(const QSqlDatabase& db, int cislo_pracovnika, int rok, int mesic, const RadekDochazky& radek);
// Rewrites a line; the day of a main line stays.
Stav oprav_radek(const QSqlDatabase& db, int id, int rok, int mesic, const RadekDochazky& radek);
// Deletes an additional line; a main line is refused.
Stav smaz_radek(const QSqlDatabase& db, int id);

// The workers employed in the month of the year (not yet gone at its first day, already
// there at its last), by number.
Vysledek<QList<int>> pracovnici_v_mesici(const QSqlDatabase& db, int rok, int mesic);
