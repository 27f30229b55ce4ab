#pragma once
// Numbers read from and written to the texts the user sees: decimal comma, the no-break space
// as the thousands separator (what the Czech locale writes), and the fallback value each
// reader gives for a text that is not a number.
#include <QChar>
#include <QString>

inline constexpr QChar oddelovac_tisicu{0x00A0};

// The characters "0" to "9" of the text, in order.
QString jen_cislice(const QString& text);
// Those digits as an integer; 0 when there are none or they are too many.
int cislo_z_cislic(const QString& text);

// Decimal-comma numbers ("-1 234,5"): blanks of any kind and thousands separators are skipped;
// a decimal point is not accepted, so "1.5" is not a number.
bool je_float(const QString& text);
double text_na_float(const QString& text);                 // 0 when not a number
double text_na_float_nebo_minus_1(const QString& text);    // -1 when not a number
// The number as SQL writes it ("1 234,5" gives "1234.5"); "0" when the text is not a number,
// so the result can always stand in a statement.
QString carka_na_tecku(const QString& text);

// Whole numbers, surrounding blanks allowed.
int text_na_int(const QString& text);                      // -1 when not a number
int text_na_int_nebo_0(const QString& text);               // 0 when not a number
qint64 text_na_int64(const QString& text);                 // 0 when not a number

// The formats round halves away from zero on the decimal value, as amounts are rounded.
// "1 234 567,50": thousands separated, decimal comma, always two decimals.
QString format_castka(double castka);
// "1234567,50": decimal comma, always two decimals.
QString format_cislo(double cislo);
// A VAT rate as people write it: "21", "10,5" (no trailing zeros, decimal comma).
QString text_sazby(double sazba);
// A number with the given decimals (-1: as many as it has, up to 15 significant digits),
// decimal comma, halves away from zero; thousands separated by a no-break space when asked.
QString text_cisla(double cislo, int desetin, bool tisice);
// "12.5": one decimal with a point.
QString jedno_desetinne_s_teckou(double cislo);

// The number left-padded with "0" to at least `sirka` characters, the minus sign first
// ("-005"); never cut.
QString doplnit_nulami(qint64 cislo, int sirka);

// Digits of accounting codes as they are always shown: a synthetic account ("012") and an
// analytic one ("001") in three, a cost centre ("01") in two.
inline constexpr int cislic_uctu = 3;
inline constexpr int cislic_strediska = 2;
// A code of whole digits padded with zeros ("12" gives "012" for three digits); a text that is
// not a whole number, or an empty one, as it is.
QString s_nulami(const QString& kod, int cislic);

// ((value + 50) div 100) * 100 - 1 of an integer text: 149 gives 99, 150 gives 199; a text
// that is not a number counts as 0.
int stovky_bez_jedne(const QString& text);
