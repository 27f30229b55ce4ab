#include "core/pole_detailu.h"

#include "core/cisla.h"

#include <QDate>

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
        return QString::number(text_na_float(t), 'f', 4).toDouble();
    case D::Zaskrtavatko:
        return t == QLatin1String("1") ? 1 : 0;
    case D::Datum: {
        const QDate datum = QDate::fromString(t, QLatin1String(format_data_pole));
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
    if (p.druh == D::Desetinne)
        return QString::number(hodnota.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    return hodnota.toString().trimmed();
}
