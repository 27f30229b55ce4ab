#include "core/datovy_paket.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {

QVariant z_textu(const QString& typ, const QString& text)
{
    if (typ == QLatin1String("i4") || typ == QLatin1String("i2") || typ == QLatin1String("i1")
        || typ == QLatin1String("ui4") || typ == QLatin1String("ui2") || typ == QLatin1String("i8"))
        return text.toLongLong();
    if (typ == QLatin1String("boolean"))
        return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    if (typ == QLatin1String("date"))
        return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    if (typ == QLatin1String("dateTime")) {
        const QString bez_ms = text.left(17);
        return QDateTime::fromString(bez_ms, QStringLiteral("yyyyMMdd'T'HH:mm:ss"));
    }
    if (typ == QLatin1String("r8") || typ == QLatin1String("fixed") || typ == QLatin1String("fixedFMT"))
        return text.toDouble();
    return text;
}

QString na_text(const QString& typ, const QVariant& hodnota)
{
    if (typ == QLatin1String("boolean"))
        return hodnota.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (typ == QLatin1String("date"))
        return hodnota.toDate().toString(QStringLiteral("yyyyMMdd"));
    if (typ == QLatin1String("dateTime"))
        return hodnota.toDateTime().toString(QStringLiteral("yyyyMMdd'T'HH:mm:ss")) + QStringLiteral("000");
    if (typ == QLatin1String("r8") || typ == QLatin1String("fixed"))
        return QString::number(hodnota.toDouble(), 'g', 15);
    return hodnota.toString();
}

int porovnej(const QVariant& a, const QVariant& b)
{
    if (a.isNull() != b.isNull())
        return a.isNull() ? -1 : 1;
    if (a.isNull())
        return 0;
    if (a.typeId() == QMetaType::QString)
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    const auto poradi = QVariant::compare(a, b);
    return poradi == QPartialOrdering::Less ? -1 : poradi == QPartialOrdering::Greater ? 1 : 0;
}

} // namespace

Vysledek<DatovyPaket> DatovyPaket::nacti(const QString& cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        return Chyba{QStringLiteral("Soubor %1 nelze otevřít.").arg(cesta)};
    auto paket = z_xml(soubor.readAll());
    if (!paket)
        return Chyba{QStringLiteral("Soubor %1 nelze načíst: %2").arg(cesta, paket.chyba())};
    return paket;
}

Vysledek<DatovyPaket> DatovyPaket::z_xml(const QByteArray& xml)
{
    DatovyPaket paket;
    QXmlStreamReader cteni(xml);
    bool je_paket = false;
    while (!cteni.atEnd()) {
        if (cteni.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto jmeno = cteni.name();
        const auto atributy = cteni.attributes();
        if (jmeno == QLatin1String("DATAPACKET")) {
            je_paket = true;
        } else if (jmeno == QLatin1String("FIELD")) {
            if (!paket.radky_.isEmpty())
                return Chyba{QStringLiteral("popis polí je až za řádky dat (řádek %1)").arg(cteni.lineNumber())};
            const QString nazev = atributy.value(QLatin1String("attrname")).toString();
            // Each field becomes an attribute of every row written back: a name that cannot be
            // one, or one given twice, would make the next save unreadable.
            static const QRegularExpression jmeno_atributu(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_.-]*$"));
            if (!jmeno_atributu.match(nazev).hasMatch())
                return Chyba{QStringLiteral("pole s neplatným jménem „%1“ (řádek %2)").arg(nazev).arg(cteni.lineNumber())};
            if (paket.index_pole(nazev) >= 0)
                return Chyba{QStringLiteral("pole %1 je popsáno dvakrát (řádek %2)").arg(nazev).arg(cteni.lineNumber())};
            paket.pole_.append({nazev, atributy.value(QLatin1String("fieldtype")).toString(),
                                atributy.value(QLatin1String("WIDTH")).toInt()});
        } else if (jmeno == QLatin1String("ROW")) {
            // A saved change log marks deleted rows and carries changed values in a
            // following row; files are normally saved merged, but both read correctly.
            const int stav = atributy.value(QLatin1String("RowState")).toInt();
            if (stav & 2)
                continue;
            qsizetype radek = (stav & 8) && !paket.radky_.isEmpty() ? paket.radky_.size() - 1 : paket.pridej_radek();
            QVariantList& hodnoty = paket.radky_[radek];
            for (qsizetype i = 0; i < paket.pole_.size(); ++i)
                if (atributy.hasAttribute(paket.pole_[i].nazev))
                    hodnoty[i] = z_textu(paket.pole_[i].typ, atributy.value(paket.pole_[i].nazev).toString());
        }
    }
    if (cteni.hasError())
        return Chyba{QStringLiteral("chybný XML (řádek %1: %2)").arg(cteni.lineNumber()).arg(cteni.errorString())};
    if (!je_paket)
        return Chyba{QStringLiteral("chybí element DATAPACKET")};
    return paket;
}

QByteArray DatovyPaket::xml() const
{
    QByteArray vystup;
    QXmlStreamWriter zapis(&vystup);
    zapis.writeStartDocument(QStringLiteral("1.0"), true);
    zapis.writeStartElement(QStringLiteral("DATAPACKET"));
    zapis.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    zapis.writeStartElement(QStringLiteral("METADATA"));
    zapis.writeStartElement(QStringLiteral("FIELDS"));
    for (const auto& pole : pole_) {
        zapis.writeEmptyElement(QStringLiteral("FIELD"));
        zapis.writeAttribute(QStringLiteral("attrname"), pole.nazev);
        zapis.writeAttribute(QStringLiteral("fieldtype"), pole.typ);
        if (pole.sirka > 0)
            zapis.writeAttribute(QStringLiteral("WIDTH"), QString::number(pole.sirka));
    }
    zapis.writeEndElement();
    zapis.writeEmptyElement(QStringLiteral("PARAMS"));
    zapis.writeEndElement();
    zapis.writeStartElement(QStringLiteral("ROWDATA"));
    for (const auto& radek : radky_) {
        zapis.writeEmptyElement(QStringLiteral("ROW"));
        for (int i = 0; i < pole_.size(); ++i)
            if (!radek.value(i).isNull())
                zapis.writeAttribute(pole_[i].nazev, na_text(pole_[i].typ, radek.value(i)));
    }
    zapis.writeEndElement();
    zapis.writeEndElement();
    zapis.writeEndDocument();
    return vystup;
}

Stav DatovyPaket::uloz(const QString& cesta) const
{
    QSaveFile soubor(cesta);
    if (!soubor.open(QIODevice::WriteOnly) || soubor.write(xml()) < 0 || !soubor.commit())
        return Chyba{QStringLiteral("Soubor %1 nelze uložit.").arg(cesta)};
    return hotovo();
}

int DatovyPaket::index_pole(const QString& nazev) const
{
    for (int i = 0; i < pole_.size(); ++i)
        if (pole_[i].nazev.compare(nazev, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DatovyPaket::hodnota(qsizetype radek, const QString& pole) const
{
    const int i = index_pole(pole);
    return i < 0 || radek < 0 || radek >= radky_.size() ? QVariant() : radky_[radek].value(i);
}

void DatovyPaket::nastav(qsizetype radek, const QString& pole, const QVariant& hodnota)
{
    const int i = index_pole(pole);
    if (i >= 0 && radek >= 0 && radek < radky_.size() && i < radky_[radek].size())
        radky_[radek][i] = hodnota;
}

qsizetype DatovyPaket::pridej_radek()
{
    radky_.append(QVariantList(pole_.size()));
    return radky_.size() - 1;
}

void DatovyPaket::smaz_radek(qsizetype radek)
{
    if (radek >= 0 && radek < radky_.size())
        radky_.removeAt(radek);
}

void DatovyPaket::serad(const QList<KlicRazeni>& klice)
{
    QList<QPair<int, bool>> indexy;
    for (const auto& klic : klice)
        if (const int i = index_pole(klic.pole); i >= 0)
            indexy.append({i, klic.sestupne});
    std::stable_sort(radky_.begin(), radky_.end(), [&](const QVariantList& a, const QVariantList& b) {
        for (const auto& [i, sestupne] : indexy) {
            const int c = porovnej(a.value(i), b.value(i));
            if (c != 0)
                return sestupne ? c > 0 : c < 0;
        }
        return false;
    });
}
