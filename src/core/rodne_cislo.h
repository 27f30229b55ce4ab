#pragma once
// Czech birth numbers (rodné číslo) written "YYMMDD/XXXX": the form check, the sex, the
// date of birth they start with, and what the whole number says: the day it encodes and its
// check digit, one computation for every form that takes a birth number.
#include <QDate>
#include <QString>
#include <QStringList>

// True for 10 or 11 characters with "/" as the seventh, and YY, MM, DD in digits before it,
// the month 1-12 or 21-32 (men), 51-62 or 71-82 (women), the day 1-31. The characters after
// the slash are not checked.
bool rodne_cislo_plati(const QString& text);

// 1 (man) when the third character is "0" or "1", 2 (woman) for "5" or "6", otherwise 0.
int pohlavi_z_rc(const QString& rodne_cislo);

// Only the slash and the digits of the text, in order.
QString ocisti_rodne_cislo(const QString& text);

// "DD.MM.YYYY" from text starting "DDMMYY"; YY up to 30 is 20YY, later ones 19YY. Empty for a
// blank text and for one that does not start with six digits.
QString datum_ze_sesti_cislic(const QString& text);

// The day a birth number of the right form encodes and whether its number agrees. Ten digits:
// YY 54-99 is 19YY, 00-53 is 20YY, and the remainder of the first nine digits divided by 11
// (10 counting as 0) is the last digit. Nine digits (no check digit) were issued only before
// 1954. The month carries 50 for women and, from 2004 on, 20 or 70 when a day ran out of numbers.
struct RozborRodnehoCisla {
    bool struktura = false;         // rodne_cislo_plati
    QDate narozeni;                 // invalid when the day does not exist or cannot be meant
    bool kontrolni_cislice = false; // the check digit agrees (a nine-digit number: it was issued then)
    int pohlavi = 0;                // 1 man, 2 woman (the month plus 50 or 70), 0 for the wrong form
};
RozborRodnehoCisla rozbor_rodneho_cisla(const QString& text);

// Warnings about a number of the right form: a check digit or length that does not agree, a
// day that does not exist, a day other than the date of birth given (none when invalid).
// Nothing for a number of the wrong form: its form is the caller's message.
QStringList varovani_rodneho_cisla(const QString& text, const QDate& narozeni = {});
