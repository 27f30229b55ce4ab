#pragma once
// The VAT control statement (form DPHKH1) of a month or a quarter from the company journal:
// the journal lines that carry a section of the statement, and the XML file built from them
// with a real XML writer and checked against the tax administration's schema before it is
// written. A statement the schema would refuse is not written; the message says why.
#include "accounting/podani_dph.h"

#include <QList>

struct RadekKontrolnihoHlaseni {
    int id = 0;
    QString sekce; // "A.4."
    QString text;
    int predmet = 0; // KH_PREDMET
    int rezim = 0;   // KH_REZIM
    bool pomer = false;
    bool zdph_44 = false;
    QDate zuctovano, plneni, prijato;
    QString doklad_dph;
    QString dic;
    double zaklad[3] = {0, 0, 0};
    double dan[3] = {0, 0, 0};
};

// The lines of sections A. and B. of the period, by section, taxable-supply date and entry.
Vysledek<QList<RadekKontrolnihoHlaseni>> radky_kontrolniho_hlaseni(const QSqlDatabase& db, const ObdobiDph& obdobi);

// The forms: "B - řádné", "O - opravné", "N - následné", "E - následné/opravné".
QStringList formy_kontrolniho_hlaseni();

// The file's content (UTF-8 with a byte-order mark). `forma` is B, O, N or E.
Vysledek<QByteArray> kontrolni_hlaseni_xml(const Podatel& podatel, const ObdobiDph& obdobi, QChar forma,
                                           const QList<RadekKontrolnihoHlaseni>& radky, const QDate& dnes);

// "Kontrolní hlášení - Leden 2023.xml"
QString nazev_souboru_kontrolniho_hlaseni(const ObdobiDph& obdobi);

// The statement of the period read from the journal, built and written into the folder; the
// file's path.
Vysledek<QString> vytvor_kontrolni_hlaseni(const QSqlDatabase& db, const DatovyPaket& definice, const ObdobiDph& obdobi,
                                           QChar forma, const QString& slozka, const QDate& dnes);
