#pragma once
// The VAT return (form DPHDP3) of a month or a quarter from the company journal: each journal
// line's VAT codes (K1..K3, one per rate) name the return's line its base and tax belong to;
// the bases and taxes are summed per line in the database, rounded to whole crowns as the form
// wants, and the result (tax due or excess deduction) follows. The file is checked against the
// tax administration's schema before it is written.
#include "accounting/podani_dph.h"

#include <QMap>

struct RadekPriznani {
    double zaklad = 0;
    double dan = 0;
};

// The journal code of a VAT posting as the return's line: the codes follow the line numbers,
// the codes of the former second reduced rate fall on today's reduced-rate lines (35 on 2,
// 30 on 11, 39 on 41); 0 for a code the return has no line for.
int radek_priznani(int kod);

// The period's bases and taxes by journal code.
Vysledek<QMap<int, RadekPriznani>> soucty_kodu_dph(const QSqlDatabase& db, const ObdobiDph& obdobi);

// The filled lines of the form in whole crowns, and its result.
struct Priznani {
    struct Radek {
        int radek = 0;
        qint64 zaklad = 0;
        qint64 dan = 0;
        bool ma_dan = false; // the line has a tax column
    };
    QList<Radek> radky;     // by line number
    qint64 dan_vystup = 0;  // line 62
    qint64 odpocet = 0;     // lines 46 and 63
    // Tax due (positive) or excess deduction (negative).
    qint64 vysledek() const { return dan_vystup - odpocet; }
};
// The codes' sums on the lines of the form; a code the form has no line for is named.
Vysledek<Priznani> sestav_priznani(const QMap<int, RadekPriznani>& kody);

// The forms: "B - řádné", "O - řádné opravné", "D - dodatečné", "E - dodatečné opravné".
QStringList formy_priznani_dph();

// The file's content (UTF-8 with a byte-order mark); `forma` is B, O, D or E.
Vysledek<QByteArray> priznani_dph_xml(const Podatel& podatel, const ObdobiDph& obdobi, QChar forma,
                                      const QMap<int, RadekPriznani>& kody, const QDate& dnes);

// The return of the period read from the journal, built and written into the folder; its path.
Vysledek<QString> vytvor_priznani_dph(const QSqlDatabase& db, const DatovyPaket& definice, const ObdobiDph& obdobi,
                                      QChar forma, const QString& slozka, const QDate& dnes);

// "Přiznání k DPH - Leden 2023.xml"
QString nazev_souboru_priznani_dph(const ObdobiDph& obdobi);
