/*
 * Provides the card accessors of a filing and the ZapisCssz writer. ZapisCssz owns a
 * QXmlStreamWriter that writes into its text_ string, which starts with the declaration line;
 * zacni, prazdny and konec put a newline and indentation before each tag, and atribut checks every
 * value and collects messages in chyby_. text() refuses the whole file when any message was
 * collected and otherwise returns text_ with CR LF line ends. Calls must follow XML nesting, since
 * konec closes the innermost open element.
 */
#include "payroll/podani_cssz.h"

#include "core/znaky_cp1250.h"

#include <QXmlStreamWriter>

namespace {

// Characters XML 1.0 cannot carry in any encoding: the control characters but tab and line
// breaks, lone surrogates and the two non-characters at the end of the plane.
QString znaky_mimo_xml(const QString& text)
{
    QString vysledek;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar z = text[i];
        bool spatny = (z.unicode() < 0x20 && z != u'\t' && z != u'\n' && z != u'\r') || z.unicode() == 0xFFFE
                      || z.unicode() == 0xFFFF;
        // A valid high-low pair is stepped over as one character; any surrogate outside such a
        // pair is refused.
        if (z.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (z.isSurrogate())
            spatny = true;
        // Each bad character is listed once, in the order it first appears.
        if (spatny && !vysledek.contains(z))
            vysledek += z;
    }
    return vysledek;
}

QString popis_znaku(const QString& znaky)
{
    QStringList popisy;
    for (const QChar z : znaky)
        popisy << (z.isPrint() && !z.isSurrogate() ? QStringLiteral("„%1“").arg(z)
                                                   : QStringLiteral("U+%1").arg(z.unicode(), 4, 16, QLatin1Char('0')).toUpper());
    return popisy.join(QStringLiteral(", "));
}

} // namespace

QString PodaniCssz::text(const char* sloupec) const
{
    // A missing column gives an empty string; every value is trimmed.
    return pracovnik.value(QString::fromLatin1(sloupec)).toString().trimmed();
}

QDate PodaniCssz::datum(const char* sloupec) const
{
    return pracovnik.value(QString::fromLatin1(sloupec)).toDate();
}

QString PodaniCssz::popis() const
{
    // trimmed removes the space left by a blank first or last name; with both blank the text is
    // just "Pracovník 7".
    const QString jmeno = QStringList{text("JMENO"), text("PRIJMENI")}.join(u' ').trimmed();
    return jmeno.isEmpty() ? QStringLiteral("Pracovník %1").arg(cislo_pracovnika)
                           : QStringLiteral("Pracovník %1 %2").arg(cislo_pracovnika).arg(jmeno);
}

QString iso_datum(const QDate& datum)
{
    // 1.1.1900 itself and every earlier date give an empty string.
    if (!datum.isValid() || datum <= QDate(1900, 1, 1))
        return {};
    return datum.toString(QStringLiteral("yyyy-MM-dd"));
}

QString rodne_cislo_bez_lomitka(const QString& rodne_cislo)
{
    QString vysledek = rodne_cislo.trimmed();
    vysledek.remove(u'/');
    return vysledek;
}

// Members are initialised in declaration order, so text_ already holds the declaration line before
// the writer is pointed at it.
ZapisCssz::ZapisCssz(bool cp1250, const QString& hlavicka)
    : cp1250_(cp1250), text_(hlavicka), xml_(std::make_unique<QXmlStreamWriter>(&text_))
{
}

ZapisCssz::~ZapisCssz() = default;

void ZapisCssz::zacni(const QString& prvek, int odsazeni)
{
    // Writing characters also finishes any pending start tag, so an element's attributes must come
    // straight after its zacni or prazdny and before the next tag.
    xml_->writeCharacters(u'\n' + QString(odsazeni, u' '));
    xml_->writeStartElement(prvek);
}

void ZapisCssz::prazdny(const QString& prvek, int odsazeni)
{
    xml_->writeCharacters(u'\n' + QString(odsazeni, u' '));
    xml_->writeEmptyElement(prvek);
}

void ZapisCssz::konec(int odsazeni)
{
    xml_->writeCharacters(u'\n' + QString(odsazeni, u' '));
    xml_->writeEndElement();
}

// Writes no newline, so the closing tag follows the content on the same line.
void ZapisCssz::konec_na_radku()
{
    xml_->writeEndElement();
}

void ZapisCssz::jmenny_prostor(const QString& uri)
{
    xml_->writeDefaultNamespace(uri);
}

void ZapisCssz::atribut(const QString& nazev, const QString& hodnota, const QString& pole)
{
    QString spatne = znaky_mimo_xml(hodnota);
    // In windows-1250 mode, characters outside that code page are added to the XML-refused ones
    // without repeats.
    if (cp1250_)
        for (const QChar z : znaky_mimo_cp1250(hodnota))
            if (!spatne.contains(z))
                spatne += z;
    if (!spatne.isEmpty()) {
        const QString kdo = kdo_.isEmpty() ? QStringLiteral("Údaje firmy") : kdo_;
        const QString co = pole.isEmpty() ? nazev : pole;
        chyby_ << QStringLiteral("%1, pole %2: znak %3 nelze zapsat do souboru v kódování %4.")
                      .arg(kdo, co, popis_znaku(spatne),
                           cp1250_ ? QStringLiteral("windows-1250") : QStringLiteral("UTF-8"));
    }
    // The value is written even when refused; text() then discards the whole output.
    xml_->writeAttribute(nazev, hodnota);
}

Vysledek<QString> ZapisCssz::text()
{
    if (!chyby_.isEmpty())
        return Chyba{QStringLiteral("Soubor nelze vytvořit, nic se neoznačí jako odeslané:\n") + chyby_.join(u'\n')};
    xml_->writeCharacters(QStringLiteral("\n"));
    QString vysledek = text_;
    // Every LF in the text becomes CR LF.
    vysledek.replace(u'\n', QStringLiteral("\r\n"));
    return vysledek;
}
