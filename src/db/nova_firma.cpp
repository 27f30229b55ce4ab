#include "db/nova_firma.h"

#include "core/znaky_cp1250.h"
#include "db/firma_db.h"
#include "db/hodnoty.h"
#include "db/transakce.h"

#include <QRegularExpression>
#include <QSqlDatabase>

QString bezpecny_nazev_souboru(const QString& text)
{
    // Decomposed, so "Č" keeps its "C" when the mark goes.
    const QString rozlozeny = text.normalized(QString::NormalizationForm_KD);
    QString holy;
    for (const QChar znak : rozlozeny) {
        if (znak.category() == QChar::Mark_NonSpacing)
            continue;
        const bool povoleny = (znak >= u'a' && znak <= u'z') || (znak >= u'A' && znak <= u'Z')
                              || (znak >= u'0' && znak <= u'9') || znak == u'-';
        holy += povoleny ? znak : QChar(u'_');
    }
    holy.replace(QRegularExpression(QStringLiteral("_+")), QStringLiteral("_"));
    holy = holy.left(40);
    while (holy.startsWith(u'_'))
        holy.remove(0, 1);
    while (holy.endsWith(u'_'))
        holy.chop(1);
    if (holy.isEmpty() || holy == QLatin1String("-"))
        holy = QStringLiteral("firma");
    return holy;
}

QString nazev_souboru_firmy(const QString& nazev, int rok)
{
    return QStringLiteral("%1_%2").arg(bezpecny_nazev_souboru(nazev)).arg(rok);
}

QStringList chyby_nove_firmy(const NovaFirma& firma)
{
    QStringList chyby;
    static const QRegularExpression osm_cislic(QStringLiteral("^\\d{1,8}$"));
    if (!osm_cislic.match(firma.ico.trimmed()).hasMatch())
        chyby << QStringLiteral("IČO musí mít nejvýše 8 číslic.");
    if (firma.rok < 1990 || firma.rok > 2100)
        chyby << QStringLiteral("Účetní rok musí být mezi 1990 a 2100.");
    if (firma.kde.soubor.trimmed().isEmpty())
        chyby << QStringLiteral("Není zadán soubor databáze.");
    else if (const Stav cesta = firma.kde.over_cestu(); !cesta)
        chyby << cesta.chyba();
    const std::pair<const char*, QString> texty[] = {{"Název", firma.nazev}, {"Ulice", firma.ulice},
                                                     {"Obec", firma.obec},   {"PSČ", firma.psc},
                                                     {"DIČ", firma.dic}};
    for (const auto& [pole, text] : texty)
        if (const QString chyba = kontrola_cp1250(QString::fromUtf8(pole), text); !chyba.isEmpty())
            chyby << chyba;
    return chyby;
}

Stav vytvor_novou_firmu(const NovaFirma& firma, const DatovyPaket& definice, const DatovyPaket& vzorova_osnova)
{
    if (const QStringList chyby = chyby_nove_firmy(firma); !chyby.isEmpty())
        return Chyba{chyby.join(QLatin1Char('\n'))};
    // Undated rows: the company's identity holds until a dated value says otherwise.
    const QList<std::pair<QString, QString>> hodnoty = {
        {QStringLiteral("fir_nazev1"), firma.nazev.trimmed()},
        {QStringLiteral("fir_ulice"), firma.ulice.trimmed()},
        {QStringLiteral("fir_obec"), firma.obec.trimmed()},
        {QStringLiteral("fir_psc"), firma.psc.trimmed()},
        {QStringLiteral("fir_ic"), firma.ico.trimmed().rightJustified(8, u'0')},
        {QStringLiteral("fir_dic"), firma.dic.trimmed()},
        {QStringLiteral("fir_ucetni_rok"), QString::number(firma.rok)},
        {QStringLiteral("platce_dph"), firma.platce_dph ? QStringLiteral("1") : QStringLiteral("0")},
    };
    return vytvor_databazi_firmy(firma.kde, [&](QSqlDatabase& db) -> Stav {
        if (firma.osnova)
            if (const Stav osnova = napln_osnovu(db, vzorova_osnova); !osnova)
                return osnova;
        Transakce transakce(db);
        // An empty value is the definitions' default already; the column holds no NULL.
        for (const auto& [nazev, text] : hodnoty)
            if (!text.isEmpty())
                if (const auto zapsano = zapis_hodnotu(db, definice, nazev, nejnovejsi_datum(), text); !zapsano)
                    return Chyba{zapsano.chyba()};
        return transakce.potvrd();
    });
}
