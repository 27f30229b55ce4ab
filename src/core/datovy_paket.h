#pragma once
// Reader and writer of client-dataset XML data packets (DATAPACKET / METADATA / ROWDATA),
// the format of the company list and of the reference data files. Values are typed by
// the field's fieldtype; a missing attribute is a NULL value.
#include "core/vysledek.h"

#include <QList>
#include <QString>
#include <QVariant>

struct PolePaketu {
    QString nazev;
    QString typ;  // "string", "i4", "i2", "boolean", "date", "dateTime", "r8", "fixed"...
    int sirka = 0; // WIDTH of a string field, 0 for other types
};

// One key of an ordering: field name and direction (text compared case-insensitively).
struct KlicRazeni {
    QString pole;
    bool sestupne = false;
};

class DatovyPaket {
public:
    DatovyPaket() = default;
    explicit DatovyPaket(QList<PolePaketu> pole) : pole_(std::move(pole)) {}

    static Vysledek<DatovyPaket> nacti(const QString& cesta);
    static Vysledek<DatovyPaket> z_xml(const QByteArray& xml);
    QByteArray xml() const;
    Stav uloz(const QString& cesta) const;

    const QList<PolePaketu>& pole() const { return pole_; }
    int index_pole(const QString& nazev) const; // -1 when missing; case-insensitive
    qsizetype pocet() const { return radky_.size(); }
    QVariant hodnota(qsizetype radek, const QString& pole) const;
    void nastav(qsizetype radek, const QString& pole, const QVariant& hodnota);
    qsizetype pridej_radek(); // returns its index; all values NULL
    void smaz_radek(qsizetype radek);
    // Stable sort by the keys, as an index of the dataset would order the rows.
    void serad(const QList<KlicRazeni>& klice);

private:
    QList<PolePaketu> pole_;
    QList<QVariantList> radky_;
};
