/*
 * Serves the developer's raw view of a Firebird database. It lists the user tables from
 * RDB$RELATIONS, renders a table's columns as aligned text, runs a typed SELECT into a DatovaSada,
 * and writes such a set to a CSV file. ModelSady shows a set read-only. ModelUpravTabulky wraps
 * QSqlTableModel's row writes: before each update or delete it reads the stored row and the key,
 * and after a successful write it passes one descriptive line to the log callback.
 */
#include "service/tabulky.h"

#include "core/cesty.h"
#include "core/soubory.h"
#include "db/chyba_db.h"
#include "db/transakce.h"
#include "report/sady_databaze.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

// A system flag of 0 or NULL together with no view BLR keeps only user tables, not views. TRIM
// strips the padding from the stored names.
Vysledek<QStringList> seznam_tabulek(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1")))
        return Chyba{text_chyby_db(q.lastError())};
    QStringList tabulky;
    while (q.next())
        tabulky << q.value(0).toString();
    return tabulky;
}

namespace {

struct TypSloupce {
    QString trida;
    int velikost = 0;
    int presnost = 0;
};

// The field class a dataset over the column would make, with its size and precision.
TypSloupce typ_sloupce(int typ, int podtyp, int meritko, int presnost, int delka)
{
    // Integer storage with subtype 1 or 2, or with a negative scale, is reported as BCD with size
    // -scale. For example, type 8 with scale -2 and precision 15 gives TBCDField 2/15, while
    // precision 20 would give TFMTBCDField.
    const bool bcd = (typ == 7 || typ == 8 || typ == 16) && (podtyp == 1 || podtyp == 2 || meritko < 0);
    if (bcd)
        return {presnost > 18 ? QStringLiteral("TFMTBCDField") : QStringLiteral("TBCDField"), -meritko, presnost};
    switch (typ) {
    case 7: return {QStringLiteral("TSmallintField")};
    case 8: return {QStringLiteral("TIntegerField")};
    case 16: return {QStringLiteral("TLargeintField")};
    case 10: return {QStringLiteral("TSingleField")};
    case 27: return {QStringLiteral("TFloatField")};
    case 12: return {QStringLiteral("TDateField")};
    case 13: return {QStringLiteral("TTimeField")};
    case 35: return {QStringLiteral("TSQLTimeStampField")};
    case 23: return {QStringLiteral("TBooleanField")};
    case 14:
    // Only these string types carry a size, the character length. Every other class leaves size
    // and precision 0.
    case 37: return {QStringLiteral("TStringField"), delka};
    // Subtype 1 is shown as a memo; any other subtype of this type is shown as a blob.
    case 261: return {podtyp == 1 ? QStringLiteral("TMemoField") : QStringLiteral("TBlobField")};
    default: return {QStringLiteral("TField")};
    }
}

QString radek_struktury(const QString& nazev, const QString& typ, const QString& velikost, const QString& presnost)
{
    // Pads to 25/15/5/5 and separates with tabs. leftJustified does not truncate, so a longer name
    // pushes the rest of its row to the right.
    return nazev.leftJustified(25) + QLatin1Char('\t') + typ.leftJustified(15) + QLatin1Char('\t')
        + velikost.leftJustified(5) + QLatin1Char('\t') + presnost.leftJustified(5);
}

} // namespace

Vysledek<QString> struktura_tabulky(const QSqlDatabase& db, const QString& tabulka)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The table name is bound exactly as given, so it must match the stored spelling. Only the
    // heading line upper-cases it.
    q.prepare(QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, COALESCE(f.RDB$FIELD_SUB_TYPE, 0), "
        "COALESCE(f.RDB$FIELD_SCALE, 0), COALESCE(f.RDB$FIELD_PRECISION, 0), COALESCE(f.RDB$CHARACTER_LENGTH, 0) "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = ? ORDER BY rf.RDB$FIELD_POSITION"));
    q.addBindValue(tabulka);
    if (!q.exec())
        return Chyba{text_chyby_db(q.lastError())};
    QStringList radky{QStringLiteral("TARVEL 8 - ") + tabulka.toUpper(), QString(),
                      radek_struktury(QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Size"),
                                      QStringLiteral("Prec")),
                      QString(61, QLatin1Char('-'))};
    while (q.next()) {
        const TypSloupce t = typ_sloupce(q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                                         q.value(4).toInt(), q.value(5).toInt());
        radky << radek_struktury(q.value(0).toString(), t.trida, QString::number(t.velikost),
                                 QString::number(t.presnost));
    }
    return radky.join(QLatin1Char('\n'));
}

Vysledek<DatovaSada> precti_dotaz(const QSqlDatabase& db, const QString& sql)
{
    // A statement that is not a single SELECT is refused before any transaction is opened.
    ZKUS(je_jediny_select(sql));
    TransakceJenProCteni cteni(db);
    ZKUS_PRIRAD(RadkyDotazu radky, cteni.nacti(sql));
    return DatovaSada::z_radku(QStringLiteral("Data"), radky.sloupce, std::move(radky.radky));
}

QString soubor_exportu(const QString& slozka, const QString& tabulka)
{
    QString nazev;
    // Only ASCII letters and digits plus _, $ and - survive. For example, "A/B č" becomes "A_B__",
    // since the slash, the space and č each turn into _.
    for (const QChar z : tabulka)
        nazev += (z.isLetterOrNumber() && z.unicode() < 128) || z == u'_' || z == u'$' || z == u'-' ? z : QChar(u'_');
    // An empty table name, the only way the name can end up empty, gives "tabulka.csv".
    if (nazev.isEmpty())
        nazev = QStringLiteral("tabulka");
    return spoj_cestu(slozka, nazev + QStringLiteral(".csv"));
}

QByteArray csv_sady(const DatovaSada& sada, const std::function<void(qsizetype, qsizetype)>& prubeh)
{
    const QString konec = QStringLiteral("\r\n");
    QStringList hlavicka;
    for (const PoleSady& p : sada.pole())
        hlavicka << p.nazev;
    // Column names go into the header unquoted; only text values are quoted below.
    QString text = hlavicka.join(QLatin1Char(';')) + konec;
    for (qsizetype r = 0; r < sada.pocet(); ++r) {
        QStringList hodnoty;
        for (int p = 0; p < sada.pole().size(); ++p) {
            const QString hodnota = sada.text(r, p);
            // Because inner double quotes become apostrophes, a text never needs doubled quotes:
            // Ab"c is written as "Ab'c". Non-text values are written bare.
            hodnoty << (sada.pole()[p].druh == DruhPole::Text
                            ? QLatin1Char('"') + QString(hodnota).replace(QLatin1Char('"'), QLatin1Char('\''))
                                  + QLatin1Char('"')
                            : hodnota);
        }
        text += hodnoty.join(QLatin1Char(';')) + konec;
        // Progress is reported after each row as (rows done, total), e.g. (1, 500) up to (500,
        // 500). It is never reported for an empty set.
        if (prubeh)
            prubeh(r + 1, sada.pocet());
    }
    // The UTF-8 byte-order mark is prepended to the encoded text.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

Vysledek<QString> exportuj_sadu(const DatovaSada& sada, const QString& slozka, const QString& tabulka,
                                const std::function<void(qsizetype, qsizetype)>& prubeh)
{
    // A blank path or one that is not a directory fails before any file is touched.
    if (slozka.trimmed().isEmpty() || !QFileInfo(slozka).isDir())
        return Chyba{QStringLiteral("Cílová složka neexistuje.")};
    const QString cesta = soubor_exportu(slozka, tabulka);
    const QFileInfo soubor(cesta);
    // A missing file is fine. An existing path that is a directory or is not writable stops the
    // export.
    if (soubor.exists() && (!soubor.isFile() || !soubor.isWritable()))
        return Chyba{QStringLiteral("Soubor ") + QDir::toNativeSeparators(cesta) + QStringLiteral(" je pravděpodobně používán.")};
    ZKUS(uloz_soubor(cesta, csv_sady(sada, prubeh)));
    return cesta;
}

QString hodnota_do_logu(const QString& sloupec, const QVariant& hodnota)
{
    // Matched case-insensitively anywhere in the name, so a column such as ID_HESLO is hidden too.
    // The check comes before NULL, so even a NULL secret shows only "(skryto)".
    if (sloupec.contains(QLatin1String("HESLO"), Qt::CaseInsensitive)
        || sloupec.contains(QLatin1String("PASSWORD"), Qt::CaseInsensitive))
        return QStringLiteral("(skryto)");
    if (hodnota.isNull())
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + hodnota.toString() + QLatin1Char('\'');
}

ModelUpravTabulky::ModelUpravTabulky(const QSqlDatabase& db, Log log, QObject* rodic)
    : QSqlTableModel(rodic, db), log_(std::move(log))
{
    // With OnRowChange, the base model writes a row once the user leaves it, and each write
    // reaches the overrides below.
    setEditStrategy(QSqlTableModel::OnRowChange);
}

QSqlRecord ModelUpravTabulky::ulozeny_radek(int radek) const
{
    // primaryValues gives the key as the model holds it for the row. A NULL key part is matched
    // with IS NULL, because "= ?" never matches NULL.
    const QSqlRecord klic = primaryValues(radek);
    const QSqlDriver* ovladac = database().driver();
    QStringList podminky;
    QVariantList hodnoty;
    for (int i = 0; i < klic.count(); ++i) {
        const QString sloupec = ovladac->escapeIdentifier(klic.fieldName(i), QSqlDriver::FieldName);
        if (klic.isNull(i)) {
            podminky << sloupec + QStringLiteral(" IS NULL");
        } else {
            podminky << sloupec + QStringLiteral(" = ?");
            hodnoty << klic.value(i);
        }
    }
    // With no key there is no condition, so an empty record is returned and every old value is
    // then logged as NULL.
    if (podminky.isEmpty())
        return {};
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2")
                  .arg(ovladac->escapeIdentifier(tableName(), QSqlDriver::TableName),
                       podminky.join(QStringLiteral(" AND "))));
    for (const QVariant& h : hodnoty)
        q.addBindValue(h);
    // A failed query or a row that is already gone also gives an empty record.
    if (!q.exec() || !q.next())
        return {};
    return q.record();
}

QString ModelUpravTabulky::popis_klice(int radek) const
{
    const QSqlRecord klic = primaryValues(radek);
    QStringList casti;
    for (int i = 0; i < klic.count(); ++i)
        casti << klic.fieldName(i) + QLatin1Char('=') + hodnota_do_logu(klic.fieldName(i), klic.value(i));
    return casti.join(QStringLiteral(", "));
}

bool ModelUpravTabulky::updateRowInTable(int radek, const QSqlRecord& hodnoty)
{
    // The stored row and the key description must be read before the base class writes; afterwards
    // the new values would be read back.
    const QSqlRecord stary = ulozeny_radek(radek);
    const QString klic = popis_klice(radek);
    if (!QSqlTableModel::updateRowInTable(radek, hodnoty))
        return false;
    QStringList zmeny;
    // Only fields marked generated, the ones the write includes, are listed.
    for (int i = 0; i < hodnoty.count(); ++i)
        if (hodnoty.isGenerated(i)) {
            const QString sloupec = hodnoty.fieldName(i);
            zmeny << sloupec + QLatin1Char(' ') + hodnota_do_logu(sloupec, stary.value(sloupec)) + QStringLiteral(" -> ")
                    + hodnota_do_logu(sloupec, hodnoty.value(i));
        }
    // A line is produced only after a successful write; a failure returns false and logs nothing.
    log_(QStringLiteral("Oprava %1 (%2): %3").arg(tableName(), klic, zmeny.join(QStringLiteral("; "))));
    return true;
}

bool ModelUpravTabulky::insertRowIntoTable(const QSqlRecord& hodnoty)
{
    if (!QSqlTableModel::insertRowIntoTable(hodnoty))
        return false;
    QStringList pole;
    for (int i = 0; i < hodnoty.count(); ++i)
        if (hodnoty.isGenerated(i))
            pole << hodnoty.fieldName(i) + QLatin1Char(' ') + hodnota_do_logu(hodnoty.fieldName(i), hodnoty.value(i));
    log_(QStringLiteral("Vložení do %1: %2").arg(tableName(), pole.join(QStringLiteral("; "))));
    return true;
}

bool ModelUpravTabulky::deleteRowFromTable(int radek)
{
    const QSqlRecord stary = ulozeny_radek(radek);
    const QString klic = popis_klice(radek);
    if (!QSqlTableModel::deleteRowFromTable(radek))
        return false;
    QStringList pole;
    // Every stored column of the deleted row is listed. If the row could not be read, only the key
    // description remains.
    for (int i = 0; i < stary.count(); ++i)
        pole << stary.fieldName(i) + QLatin1Char(' ') + hodnota_do_logu(stary.fieldName(i), stary.value(i));
    log_(QStringLiteral("Smazání z %1 (%2): %3").arg(tableName(), klic, pole.join(QStringLiteral("; "))));
    return true;
}

void ModelSady::nastav(DatovaSada sada)
{
    beginResetModel();
    sada_ = std::move(sada);
    endResetModel();
}

int ModelSady::rowCount(const QModelIndex& rodic) const
{
    // The table is flat: a valid parent has no rows or columns.
    return rodic.isValid() ? 0 : static_cast<int>(sada_.pocet());
}

int ModelSady::columnCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : static_cast<int>(sada_.pole().size());
}

QVariant ModelSady::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return sada_.text(index.row(), index.column());
}

QVariant ModelSady::headerData(int sekce, Qt::Orientation orientace, int role) const
{
    // Vertical headers, other roles and columns out of range fall back to the base class.
    if (role != Qt::DisplayRole || orientace != Qt::Horizontal || sekce >= sada_.pole().size())
        return QAbstractTableModel::headerData(sekce, orientace, role);
    return sada_.pole().at(sekce).nazev;
}
