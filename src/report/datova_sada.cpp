/*
 * Builds a DatovaSada from a query, or from a column record and rows read elsewhere, and formats
 * its values for display. At load time column metadata becomes field kinds, scaled decimals are
 * rounded and byte-array texts are decoded as UTF-8, so later reads return the stored values
 * unchanged. Field lookup by name is a case-insensitive linear scan, and text_hodnoty picks the
 * display form from the field's kind.
 */
#include "report/datova_sada.h"

#include "db/chyba_db.h"
#include "core/cisla.h"
#include "core/zaokrouhleni.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A DatumCas value on this day is shown empty whatever its time of day.
const QDate prazdne_datum(1900, 1, 1);

// Any type not listed here, strings and byte arrays included, stays Text with 0 decimals; only
// Double and Float fields get a number of decimals.
PoleSady pole_z_dotazu(const QSqlField& pole)
{
    PoleSady p{pole.name(), DruhPole::Text, 0};
    switch (pole.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        p.druh = DruhPole::CeleCislo;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        p.druh = DruhPole::Desetinne;
        // A DOUBLE PRECISION column has no scale: its values keep the decimals they need.
        p.desetin = pole.precision() > 0 ? pole.precision() : -1;
        break;
    case QMetaType::QDate:
        p.druh = DruhPole::Datum;
        break;
    case QMetaType::QDateTime:
        p.druh = DruhPole::DatumCas;
        break;
    case QMetaType::Bool:
        p.druh = DruhPole::Logicke;
        break;
    default:
        break;
    }
    return p;
}

} // namespace

DatovaSada::DatovaSada(QString nazev, QList<PoleSady> pole) : nazev_(std::move(nazev)), pole_(std::move(pole)) {}

// The record is taken before reading, so the fields exist even when there are no rows. An error
// still set after the loop, including one that ended next() early, drops every row read and
// returns a Chyba.
Vysledek<DatovaSada> DatovaSada::z_dotazu(const QString& nazev, QSqlQuery& dotaz)
{
    const QSqlRecord zaznam = dotaz.record();
    QList<QVariantList> radky;
    while (dotaz.next()) {
        QVariantList radek;
        radek.reserve(zaznam.count());
        for (int i = 0; i < zaznam.count(); ++i)
            radek.append(dotaz.value(i));
        radky.append(std::move(radek));
    }
    if (dotaz.lastError().isValid())
        return Chyba{QStringLiteral("Data sestavy se nepodařilo načíst: ") + text_chyby_db(dotaz.lastError())};
    return z_radku(nazev, zaznam, std::move(radky));
}

// Rows shorter than the field list stay short, and values past the last field are left untouched.
DatovaSada DatovaSada::z_radku(const QString& nazev, const QSqlRecord& sloupce, QList<QVariantList> radky)
{
    QList<PoleSady> pole;
    for (int i = 0; i < sloupce.count(); ++i)
        pole.append(pole_z_dotazu(sloupce.field(i)));
    DatovaSada sada(nazev, pole);
    for (QVariantList& radek : radky)
        for (int i = 0; i < pole.size() && i < radek.size(); ++i) {
            QVariant& hodnota = radek[i];
            // Only a known scale (desetin >= 0) rounds; the -1 of a DOUBLE column keeps the value
            // as read, and NULL stays NULL rather than becoming 0.
            if (pole[i].druh == DruhPole::Desetinne && pole[i].desetin >= 0 && !hodnota.isNull())
                hodnota = zaokrouhli_na(pole[i].desetin, false, hodnota.toDouble());
            else if (pole[i].druh == DruhPole::Text && hodnota.typeId() == QMetaType::QByteArray)
                hodnota = QString::fromUtf8(hodnota.toByteArray());
        }
    sada.radky_ = std::move(radky);
    return sada;
}

// With two names differing only in case, the first one wins.
int DatovaSada::index_pole(const QString& nazev) const
{
    for (int i = 0; i < pole_.size(); ++i)
        if (pole_[i].nazev.compare(nazev, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DatovaSada::hodnota(qsizetype radek, const QString& pole) const
{
    const int i = index_pole(pole);
    // An unknown field name or a row out of range gives an invalid QVariant instead of failing.
    return i < 0 || radek < 0 || radek >= radky_.size() ? QVariant() : radky_[radek][i];
}

QString DatovaSada::text(qsizetype radek, int pole) const
{
    // Unlike the by-name overload this checks nothing itself; at() asserts on a bad index.
    return text_hodnoty(radky_.at(radek).at(pole), pole_.at(pole));
}

void DatovaSada::pridej_radek(QVariantList hodnoty)
{
    hodnoty.resize(pole_.size());
    radky_.append(std::move(hodnoty));
}

DatovaSada DatovaSada::jen_radek(qsizetype radek) const
{
    // An out-of-range row gives an empty dataset that keeps the same name and fields.
    DatovaSada sada(nazev_, pole_);
    if (radek >= 0 && radek < radky_.size())
        sada.radky_.append(radky_[radek]);
    return sada;
}

QString text_hodnoty(const QVariant& hodnota, const PoleSady& pole)
{
    if (hodnota.isNull())
        return {};
    switch (pole.druh) {
    case DruhPole::Text:
        return hodnota.toString();
    case DruhPole::CeleCislo:
        return QString::number(hodnota.toLongLong());
    case DruhPole::Desetinne:
        return text_cisla(hodnota.toDouble(), pole.desetin, true);
    case DruhPole::Datum: {
        const QDate datum = hodnota.toDate();
        // Day and month are not zero-padded.
        return datum == prazdne_datum ? QString() : datum.toString(QStringLiteral("d.M.yyyy"));
    }
    case DruhPole::DatumCas: {
        const QDateTime cas = hodnota.toDateTime();
        return cas.date() == prazdne_datum ? QString() : cas.toString(QStringLiteral("d.M.yyyy H:mm"));
    }
    case DruhPole::Logicke:
        return hodnota.toBool() ? QStringLiteral("Ano") : QStringLiteral("Ne");
    }
    // Reached only for a druh outside the enum's values.
    return hodnota.toString();
}
