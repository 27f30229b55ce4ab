#pragma once
// The electronic data file of a batch of postal orders that the post office takes over, and
// its accompanying note: fixed 273-character lines ended by CR LF, the Czech letters of the
// orders' texts in code page 852 and everything else in Windows-1250. Before anything is
// written the typed header values are checked, the typed totals must match the orders, the
// note can never take the data file's name, and an existing file is replaced only when asked.
#include "core/vysledek.h"
#include "office/posta.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// The values of the data file's header as the user typed them.
struct HlavickaSouboru {
    QString vytvoreni;  // ddmmrrrr
    QString splatnost;  // ddmmrrrr or empty
    QString podavatel;  // up to 6 digits
    QString suma;       // the orders' total, "12345,50"
    QString postovne;   // the postage's total
    QString banka1, predcisli1, ucet1, ks1 = QStringLiteral("0358"), ss;
    QString banka2, predcisli2, ucet2, ks2; // all four or none
};

// A date typed as ddmmrrrr, invalid unless it names a day after the year 2000.
QDate datum_ddmmrrrr(const QString& text);
// The sender's number cut or padded to four digits, month and day of the creation date, "01".
QString variabilni_symbol(const QString& podavatel, const QDate& vytvoreni);
// "BP000123.txt" for the sender 123.
QString nazev_datoveho_souboru(const QString& podavatel);
// The note's name: the data file's with its first two characters replaced by "PR".
QString nazev_pruvodky(const QString& soubor_dat);
// A total as typed ("1 234,5"): in haléře, none when it is no amount of at most two decimals.
std::optional<qint64> halere_z_textu(const QString& text);

// What is wrong with the header, in the order the dialog lists it; empty when nothing is.
QStringList chyby_hlavicky(const HlavickaSouboru& h);

// The orders' sums the typed totals are checked against: the orders written (a zero amount is
// not), their amounts and their postage; an order whose postage is not known is named.
struct SouctySouboru {
    int pocet = 0;
    qint64 suma = 0, postovne = 0; // haléře
    QStringList bez_postovneho;
};
SouctySouboru soucty(const QList<Slozenka>& slozenky, const QList<Postovne>& postovne);
// Typed totals that differ from the orders' sums, and orders without postage.
QStringList chyby_souctu(const HlavickaSouboru& h, const SouctySouboru& s);

// The data file's bytes: the header and one line per order with an amount; the position of
// each line is the order's place in the list, counting the zero ones left out.
QByteArray data_souboru(const HlavickaSouboru& h, const QList<Slozenka>& slozenky);
QByteArray data_pruvodky(const HlavickaSouboru& h, const QString& nazev_pruvodky, int pocet);

// Writes both files into the data file's folder, which must exist. The header and totals are
// checked first; an existing file is left alone unless `prepsat`. Both names, as written.
struct ZapsaneSoubory {
    QString data, pruvodka;
    SouctySouboru soucty;
};
Vysledek<ZapsaneSoubory> zapis_soubory(const QString& cesta_dat, const HlavickaSouboru& h, const QList<Slozenka>& slozenky,
                                       const QList<Postovne>& postovne, bool prepsat);
