#pragma once
// Lists kept in one text field: items joined by a separator ("1,5,7"), lists of numbers and
// ranges ("1,3-5,7"), and account prescriptions "SU/AU,NJ".
#include <QChar>
#include <QString>
#include <QStringList>

// True when the number is one of the list's numbers or lies in one of its ranges "a-b" (both
// ends included). Runs of digits and "-" are the tokens; any other character separates them.
// A token starting or ending with "-" is neither a number nor a range and matches nothing.
bool cislo_v_rozsazich(int cislo, const QString& seznam);

// The items between the separators, each trimmed; an empty last item is dropped, so "" and
// "1,2," have no empty item at the end.
QStringList rozdel_text(const QString& text, QChar oddelovac);

// True when an item of the list equals `polozka` exactly.
bool je_v_seznamu(const QString& seznam, const QString& polozka, QChar oddelovac);
// The list with the item appended after a separator; unchanged when the item is already in it.
QString pridej_do_seznamu(const QString& seznam, const QString& polozka, QChar oddelovac);
// The list rebuilt from its items without any item equal to `polozka`.
QString odeber_ze_seznamu(const QString& seznam, const QString& polozka, QChar oddelovac);
// The first item as an integer; 0 for an empty list or an item that is not a number.
int prvni_polozka_cislem(const QString& seznam, QChar oddelovac);
int pocet_polozek(const QString& seznam, QChar oddelovac);

// True for an empty text or a list of whole numbers of at least 1; false when the text ends
// with the separator.
bool seznam_cisel_plati(const QString& seznam, QChar oddelovac);

// An account prescription "SU/AU,NJ": synthetic account of three digits, optionally "/" and
// the analytic account, optionally "," and the unit number 1 or 2. Characters other than
// digits, "/" and "," are skipped.
struct PredpisUctu {
    bool plati = false;
    int su = 0;
    int au = 0;
    int nj = 0;
};

// All numbers are 0 when the text is not a valid prescription. A "," makes the text invalid
// unless `carka_povolena` is set.
PredpisUctu predpis_na_cisla(const QString& predpis, bool carka_povolena);
