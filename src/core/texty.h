#pragma once
// Small text helpers for fixed-width files and fields split by a slash.
#include <QChar>
#include <QString>

// The text padded with `znak` to `sirka` characters, on the left or the right; never cut.
QString doplnit_znakem(const QString& text, int sirka, QChar znak, bool zleva);
// `pocet` blanks (none for 0 or less).
QString mezery(int pocet);
// True when the text holds more than blanks.
bool neprazdny(const QString& text);

// The trimmed parts before and after the first "/" ("123456/0800" gives the account and the
// bank code). Without a slash the whole text is the part before and the part after is empty.
QString pred_lomitkem(const QString& text);
QString za_lomitkem(const QString& text);

// A count with its noun in the Czech plural form it takes: "1 záznam", "2 záznamy",
// "5 záznamů", "0 záznamů", thousands separated by a no-break space ("1 250 záznamů").
QString pocet_slovy(qint64 pocet, const QString& jeden, const QString& dva_az_ctyri, const QString& pet_a_vic);

// Yes or no as every grid and print shows it: "Ano", "Ne".
QString ano_ne(bool ano);
