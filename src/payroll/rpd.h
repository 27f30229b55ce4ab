#pragma once
// Working-time schedules (RPD): a year of daily working-time funds "h:mm" for a group of
// workers, twelve texts of 31 values each. Here is what the day-grid editor computes (the
// days of a month with their labels and kinds, the Enter rule, the totals) and how a schedule
// is read, checked and written, so the editor and the command line share one logic and a
// malformed value is refused before anything is stored.
#include "core/sql_prikaz.h"
#include "core/vysledek.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <array>

class QSqlDatabase;

inline constexpr int dni_fondu = 31;
inline const QString nulovy_fond = QStringLiteral("0:00");

struct Rpd {
    int id = 0; // 0: not stored yet
    int rok = 0;
    int cislo = 0;
    QString nazev;
    std::array<QStringList, 12> fondy; // per month its 31 day values, day 1 first
};

// The 31 values of a stored FOND text; days the text does not reach read as "0:00" and values
// past the 31st are dropped, so an older or shorter text still opens.
QStringList rozloz_fond(const QString& text);
QString spoj_fond(const QStringList& hodnoty);
// A schedule whose every day is "0:00".
Rpd prazdny_rpd(int rok, int cislo);

// What a day row of the editor shows for day `den` of the month.
struct DenRpd {
    enum class Druh { Pracovni, Vikend, Svatek, Neexistuje };
    Druh druh = Druh::Neexistuje;
    QString popisek; // "pondělí" ... or "======" for a day the month does not have
};
// The public holidays of a year: the dates of the holiday codebook (SVATKY) together with the
// fixed list the program knows.
Vysledek<QSet<QDate>> svatky_roku(const QSqlDatabase& db, int rok);
DenRpd den_rpd(int rok, int mesic, int den, const QSet<QDate>& svatky);

// The Enter rule: whether the next day takes the value last edited. The day must exist; a
// weekend or holiday only when `i_volne` (overwrite Saturdays, Sundays and holidays), a filled
// day only when `i_vyplnene` (overwrite filled fields).
bool prepsat_den(const DenRpd& den, const QString& hodnota, bool i_volne, bool i_vyplnene);

// The complaint about one day's value, none when it is a duration "h:mm".
std::optional<QString> chyba_hodnoty(int mesic, int den, const QString& hodnota);
// Minutes of a month, and of the whole year; the first malformed value's complaint.
Vysledek<int> minuty_mesice(const Rpd& rpd, int mesic);
Vysledek<int> minuty_roku(const Rpd& rpd);
// The editor's blocking messages: the name, the number, then each malformed day.
QStringList chyby_rpd(const Rpd& rpd, const QString& text_cisla);

// The list of "Pracovní kalendář" filtered by name (contains, case-insensitive) and year.
SqlPrikaz prikaz_rpd(const QString& nazev, std::optional<int> rok);
// The highest schedule number + 1.
Vysledek<int> dalsi_cislo_rpd(const QSqlDatabase& db);
Vysledek<Rpd> nacti_rpd(const QSqlDatabase& db, int id);
// The schedule of the number for the year (the lowest ID when there are several).
Vysledek<Rpd> najdi_rpd(const QSqlDatabase& db, int cislo, int rok);
// Inserts a new schedule or updates a stored one after checking it; its ID.
Vysledek<int> uloz_rpd(const QSqlDatabase& db, const Rpd& rpd);
// One line per day of the year, "d.m.yyyy=h:mm", days the months do not have left out.
QStringList dny_rpd(const Rpd& rpd);
