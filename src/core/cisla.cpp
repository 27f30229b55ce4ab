#include "core/cisla.h"

#include "core/zaokrouhleni.h"

#include <optional>

namespace {

bool je_cislice(QChar znak)
{
    return znak >= u'0' && znak <= u'9';
}

// The number in C notation ("-1234.5"), or none when the text is not a decimal-comma number.
std::optional<QString> normalizuj(const QString& text)
{
    QString c;
    for (QChar znak : text)
        if (!znak.isSpace() && znak != oddelovac_tisicu)
            c += znak;
    qsizetype i = 0;
    if (i < c.size() && (c[i] == u'-' || c[i] == u'+'))
        ++i;
    bool cislice = false;
    bool carka = false;
    for (; i < c.size(); ++i) {
        if (je_cislice(c[i]))
            cislice = true;
        else if (c[i] == u',' && !carka)
            carka = true;
        else
            return std::nullopt;
    }
    if (!cislice)
        return std::nullopt;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    return c;
}

std::optional<double> na_float(const QString& text)
{
    const auto c = normalizuj(text);
    if (!c)
        return std::nullopt;
    bool ok = false;
    const double hodnota = c->toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return hodnota;
}

QString s_carkou(double cislo, bool tisice)
{
    QString text = QString::number(zaokrouhli_na(2, false, cislo), 'f', 2);
    text[text.size() - 3] = u',';
    if (tisice) {
        const qsizetype zacatek = text.startsWith(u'-') ? 1 : 0;
        for (qsizetype i = text.size() - 6; i > zacatek; i -= 3)
            text.insert(i, oddelovac_tisicu);
    }
    return text;
}

} // namespace

QString jen_cislice(const QString& text)
{
    QString cislice;
    for (QChar znak : text)
        if (je_cislice(znak))
            cislice += znak;
    return cislice;
}

int cislo_z_cislic(const QString& text)
{
    return jen_cislice(text).toInt();
}

bool je_float(const QString& text)
{
    return na_float(text).has_value();
}

double text_na_float(const QString& text)
{
    return na_float(text).value_or(0.0);
}

double text_na_float_nebo_minus_1(const QString& text)
{
    return na_float(text).value_or(-1.0);
}

QString carka_na_tecku(const QString& text)
{
    return normalizuj(text).value_or(QStringLiteral("0"));
}

int text_na_int(const QString& text)
{
    bool ok = false;
    const int hodnota = text.trimmed().toInt(&ok);
    return ok ? hodnota : -1;
}

int text_na_int_nebo_0(const QString& text)
{
    return text.trimmed().toInt();
}

qint64 text_na_int64(const QString& text)
{
    return text.trimmed().toLongLong();
}

QString format_castka(double castka)
{
    return s_carkou(castka, true);
}

QString format_cislo(double cislo)
{
    return s_carkou(cislo, false);
}

QString jedno_desetinne_s_teckou(double cislo)
{
    return QString::number(zaokrouhli_na(1, false, cislo), 'f', 1);
}

QString doplnit_nulami(qint64 cislo, int sirka)
{
    const QString text = QString::number(cislo);
    if (cislo < 0)
        return u'-' + text.mid(1).rightJustified(sirka - 1, QLatin1Char('0'));
    return text.rightJustified(sirka, QLatin1Char('0'));
}

QString s_nulami(const QString& kod, int cislic)
{
    bool ok = false;
    const qint64 cislo = kod.trimmed().toLongLong(&ok);
    return ok ? doplnit_nulami(cislo, cislic) : kod;
}

int stovky_bez_jedne(const QString& text)
{
    const qint64 hodnota = text.trimmed().toInt();
    return static_cast<int>((hodnota + 50) / 100 * 100 - 1);
}

QString text_cisla(double cislo, int desetin, bool tisice)
{
    if (desetin == 2)
        return tisice ? format_castka(cislo) : format_cislo(cislo);
    QString text = desetin < 0 ? QString::number(cislo, 'g', 15) : QString::number(zaokrouhli_na(desetin, false, cislo), 'f', desetin);
    if (text.contains(QLatin1Char('e')))
        text = QString::number(cislo, 'f', 6);
    const qsizetype tecka = text.indexOf(QLatin1Char('.'));
    if (tecka >= 0)
        text[tecka] = QLatin1Char(',');
    if (tisice) {
        const qsizetype zacatek = text.startsWith(QLatin1Char('-')) ? 1 : 0;
        for (qsizetype i = (tecka >= 0 ? tecka : text.size()) - 3; i > zacatek; i -= 3)
            text.insert(i, oddelovac_tisicu);
    }
    return text;
}

QString text_sazby(double sazba)
{
    return QString::number(sazba, 'g', 4).replace(QLatin1Char('.'), QLatin1Char(','));
}
