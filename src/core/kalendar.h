#pragma once
// Days and durations as the payroll records write them: Czech weekday and month names, the
// fixed list of public holidays the working-time schedules know, and durations "h:mm".
#include <QDate>
#include <QString>
#include <optional>

// "leden" .. "prosinec" for 1..12; empty for any other number.
QString nazev_mesice(int mesic);
// "Neděle", "Pondělí", ... "Sobota"; empty for an invalid date.
QString nazev_dne(const QDate& datum);
// The same name for a day number 1 (Monday) to 7 (Sunday); empty for any other number.
QString nazev_dne_v_tydnu(int den);

// True for the public holidays that fell on weekdays in 2009 to 2014, 28.10.2018 and
// 31.12.2999. Holidays of other years are kept in the SVATKY table, not here.
bool je_svatek(const QDate& datum);

// Minutes of a duration "h:mm" or "hh:mm" (one to four digits of hours, two of minutes below
// 60, surrounding blanks allowed); none for a text that is not one, so a caller can fail.
std::optional<int> minuty_z_textu(const QString& text);
// The duration back as text: whole hours, a colon and two digits of minutes ("176:00", "7:30");
// a negative duration gets its sign in front.
QString text_z_minut(int minuty);
