#include "core/schema_xml.h"

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace {

template <class T, void (*uvolni)(T*)>
struct Uvolneni {
    void operator()(T* p) const { uvolni(p); }
};
template <class T, void (*uvolni)(T*)>
using Drzak = std::unique_ptr<T, Uvolneni<T, uvolni>>;

void zapis_chybu(void* chyby, xmlErrorPtr chyba)
{
    if (chyba && chyba->level >= XML_ERR_ERROR)
        static_cast<QStringList*>(chyby)->append(
            QStringLiteral("řádek %1: %2")
                .arg(chyba->line)
                .arg(zprava_schematu_cesky(QString::fromUtf8(chyba->message).trimmed())));
}

// "{http://isdoc.cz/namespace/2013}Invoice" reads "Invoice".
QString bez_prostoru(QString nazev)
{
    return nazev.remove(QRegularExpression(QStringLiteral("\\{[^}]*\\}")));
}

} // namespace

struct SchemaXml::Data {
    Drzak<xmlSchema, xmlSchemaFree> schema;
    QString chyba;
};

SchemaXml::SchemaXml(QString soubor, QString nazev) : soubor_(std::move(soubor)), nazev_(std::move(nazev)) {}

SchemaXml::~SchemaXml()
{
    delete data_;
}

const SchemaXml::Data& SchemaXml::data() const
{
    static QMutex zamek;
    const QMutexLocker drzeni(&zamek);
    if (data_)
        return *data_;
    data_ = new Data;
    QFile soubor(soubor_);
    if (!soubor.open(QIODevice::ReadOnly)) {
        data_->chyba = QStringLiteral("Schéma %1 chybí v programu.").arg(nazev_);
        return *data_;
    }
    const QByteArray xsd = soubor.readAll();
    QStringList chyby;
    Drzak<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt> cteni(xmlSchemaNewMemParserCtxt(xsd.constData(), int(xsd.size())));
    if (!cteni) {
        data_->chyba = QStringLiteral("Schéma %1 nelze načíst.").arg(nazev_);
        return *data_;
    }
    xmlSchemaSetParserStructuredErrors(cteni.get(), zapis_chybu, &chyby);
    data_->schema.reset(xmlSchemaParse(cteni.get()));
    if (!data_->schema)
        data_->chyba = QStringLiteral("Schéma %1 nelze načíst: %2").arg(nazev_, chyby.join(QStringLiteral("; ")));
    return *data_;
}

Stav SchemaXml::over(const QByteArray& xml) const
{
    const Data& nactene = data();
    if (!nactene.schema)
        return Chyba{nactene.chyba};
    Drzak<xmlParserCtxt, xmlFreeParserCtxt> cteni(xmlNewParserCtxt());
    if (!cteni)
        return Chyba{QStringLiteral("Na kontrolu souboru %1 nezbývá paměť.").arg(nazev_)};
    Drzak<xmlDoc, xmlFreeDoc> dokument(xmlCtxtReadMemory(cteni.get(), xml.constData(), int(xml.size()), nullptr,
                                                         nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!dokument) {
        const xmlError* chyba = xmlCtxtGetLastError(cteni.get());
        return Chyba{QStringLiteral("Soubor není čitelné XML (řádek %1: %2).")
                         .arg(chyba ? chyba->line : 0)
                         .arg(chyba && chyba->message ? QString::fromUtf8(chyba->message).trimmed() : QString())};
    }
    Drzak<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt> kontrola(xmlSchemaNewValidCtxt(nactene.schema.get()));
    if (!kontrola)
        return Chyba{QStringLiteral("Na kontrolu souboru %1 nezbývá paměť.").arg(nazev_)};
    QStringList chyby;
    xmlSchemaSetValidStructuredErrors(kontrola.get(), zapis_chybu, &chyby);
    if (xmlSchemaValidateDoc(kontrola.get(), dokument.get()) != 0)
        return Chyba{QStringLiteral("Soubor neodpovídá schématu %1: %2")
                         .arg(nazev_, chyby.isEmpty() ? QStringLiteral("neznámá chyba") : chyby.join(QStringLiteral("; ")))};
    return hotovo();
}

QString zprava_schematu_cesky(const QString& zprava)
{
    // What the checker says is "Element 'X'[, attribute 'Y']: the complaint".
    static const QRegularExpression uvod(QStringLiteral("^Element '([^']*)'(?:, attribute '([^']*)')?: (.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const auto m = uvod.match(zprava);
    if (!m.hasMatch())
        return zprava;
    QString kde = QStringLiteral("Prvek „%1“").arg(bez_prostoru(m.captured(1)));
    if (!m.captured(2).isEmpty())
        kde += QStringLiteral(", atribut „%1“").arg(m.captured(2));
    const QString stiznost = m.captured(3);

    const struct {
        const char* vzor;
        const char* cesky; // %1.. the captures
    } stiznosti[] = {
        {"^The attribute '([^']*)' is required but missing\\.$", "chybí povinný atribut „%1“."},
        {"^The attribute '([^']*)' is not allowed\\.$", "atribut „%1“ zde není dovolen."},
        {"^\\[facet 'maxLength'\\] The value '(.*)' has a length of '(\\d+)'; this exceeds the allowed maximum "
         "length of '(\\d+)'\\.$",
         "hodnota „%1“ má %2 znaků, dovoleno je nejvýše %3."},
        {"^\\[facet 'minLength'\\] The value '(.*)' has a length of '(\\d+)'; this underruns the allowed minimum "
         "length of '(\\d+)'\\.$",
         "hodnota „%1“ má %2 znaků, předepsáno je nejméně %3."},
        {"^\\[facet 'pattern'\\] The value '(.*)' is not accepted by the pattern '(.*)'\\.$",
         "hodnota „%1“ nemá předepsaný tvar."},
        {"^\\[facet 'totalDigits'\\] The value '(.*)' has more digits than are allowed \\('(\\d+)'\\)\\.$",
         "hodnota „%1“ má víc číslic, než je dovoleno (%2)."},
        {"^\\[facet 'fractionDigits'\\] The value '(.*)' has more fractional digits than are allowed \\('(\\d+)'\\)\\.$",
         "hodnota „%1“ má víc desetinných míst, než je dovoleno (%2)."},
        {"^\\[facet 'enumeration'\\] The value '(.*)' is not an element of the set \\{(.*)\\}\\.$",
         "hodnota „%1“ není mezi dovolenými hodnotami (%2)."},
        {"^'(.*)' is not a valid value of the (?:local )?(?:atomic|list|union) type(?: '[^']*')?\\.$",
         "hodnota „%1“ nemá tvar, který schéma předepisuje."},
        {"^This element is not expected\\. Expected is (?:one of )?\\( (.*) \\)\\.$",
         "prvek zde není očekáván; očekává se %1."},
        {"^This element is not expected\\.$", "prvek zde není očekáván."},
        {"^Missing child element\\(s\\)\\. Expected is (?:one of )?\\( (.*) \\)\\.$", "chybí vnořený prvek %1."},
    };
    for (const auto& s : stiznosti) {
        const QRegularExpression vzor(QString::fromUtf8(s.vzor), QRegularExpression::DotMatchesEverythingOption);
        const auto shoda = vzor.match(stiznost);
        if (!shoda.hasMatch())
            continue;
        // Filled in one pass, so a value that itself holds "%2" stays as it is.
        const QString vzor_cesky = QString::fromUtf8(s.cesky);
        QString cesky;
        for (qsizetype i = 0; i < vzor_cesky.size(); ++i) {
            if (vzor_cesky[i] == u'%' && i + 1 < vzor_cesky.size() && vzor_cesky[i + 1].isDigit()) {
                cesky += bez_prostoru(shoda.captured(vzor_cesky[++i].digitValue()));
                continue;
            }
            cesky += vzor_cesky[i];
        }
        return kde + QStringLiteral(": ") + cesky;
    }
    return kde + QStringLiteral(": ") + bez_prostoru(stiznost);
}
