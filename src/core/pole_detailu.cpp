#include "core/pole_detailu.h"

#include "core/cisla.h"

#include <QRegularExpression>

QString vzor_pole(const PoleDetailu& p)
{
    using D = PoleDetailu::Druh;
    switch (p.druh) {
    case D::Cele:
        return QStringLiteral("-?\\d{0,%1}").arg(p.delka > 0 ? p.delka : 9);
    case D::Desetinne:
        return QStringLiteral("-?[\\d ]{0,%1}([,.]\\d{0,%2})?").arg(p.delka > 0 ? p.delka : 13).arg(p.desetinnych);
    case D::Rozsahy:
        return QStringLiteral("[\\d,\\-]{0,50}");
    case D::Cisla:
        return QStringLiteral("[\\d,]*");
    case D::Datum:
        return QStringLiteral("\\d{0,2}(\\.\\d{0,2}(\\.\\d{0,4})?)?");
    default:
        return p.znaky.isEmpty() ? QString() : QStringLiteral("(?:%1)*").arg(p.znaky);
    }
}

QString desetinna_carka(const QString& text)
{
    QString s = text;
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QDate datum_pole(const QString& text)
{
    static const QRegularExpression vzor(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    const auto shoda = vzor.match(text.trimmed());
    if (!shoda.hasMatch())
        return {};
    int rok = shoda.captured(3).toInt();
    if (shoda.captured(3).size() == 2)
        rok += 2000;
    return QDate(rok, shoda.captured(2).toInt(), shoda.captured(1).toInt());
}

QVariant ulozena_hodnota(const PoleDetailu& p, const QString& text)
{
    using D = PoleDetailu::Druh;
    using P = PoleDetailu::Prazdne;
    if (p.druh == D::Memo)
        return text; // a memo keeps its lines as typed, leading blanks too
    const QString t = text.trimmed();
    const bool prazdne = t.isEmpty() || (p.prazdne == P::NulaJeNull && t == QLatin1String("0"));
    switch (p.druh) {
    case D::Cele:
        if (prazdne)
            return p.prazdne == P::Nula ? QVariant(0) : QVariant();
        return t.toInt();
    case D::Desetinne:
        if (prazdne)
            return p.prazdne == P::Nula ? QVariant(0.0) : QVariant();
        return QString::number(text_na_float(desetinna_carka(t)), 'f', 4).toDouble();
    case D::Zaskrtavatko:
        return t == QLatin1String("1") ? 1 : 0;
    case D::Datum: {
        const QDate datum = datum_pole(t);
        return datum.isValid() ? QVariant(datum) : QVariant(QMetaType::fromType<QDate>());
    }
    default:
        if (prazdne && p.prazdne == P::Null)
            return QVariant(QMetaType::fromType<QString>());
        return p.velka_pismena ? t.toUpper() : t;
    }
}

QString text_hodnoty(const PoleDetailu& p, const QVariant& hodnota)
{
    using D = PoleDetailu::Druh;
    if (hodnota.isNull())
        return QString();
    // An empty coordinate is stored as NULL; an older 0 or below means none as well.
    if (p.druh == D::Cele && p.prazdne == PoleDetailu::Prazdne::NulaJeNull && hodnota.toInt() < 1)
        return QString();
    if (p.druh == D::Datum)
        return hodnota.toDate().toString(QLatin1String(format_data_pole));
    if (p.druh == D::Memo)
        return hodnota.toString();
    // A code of 0 stays "0": a new record's default is typed over, not padded.
    if (p.druh == D::Cele && p.nuly && hodnota.toInt() != 0)
        return s_nulami(hodnota.toString(), p.delka);
    if (p.druh == D::Desetinne)
        return QString::number(hodnota.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    return hodnota.toString().trimmed();
}
