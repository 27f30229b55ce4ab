/*
 * Groups database work into units that commit or roll back together. A Transakce opens a
 * transaction on a Qt connection. A second Transakce made on the same connection name while the
 * first is open joins it, counted in a mutex-guarded table keyed by connection name. Only the
 * outermost unit commits, and if any joined part ended without potvrd() the whole is rolled back.
 * TransakceJenProCteni goes around the Qt driver: it takes the driver's engine attachment, starts
 * its own read-only transaction, runs one query through the engine's dynamic SQL calls and decodes
 * each column into a QVariant of a matching Qt type.
 */
#include "db/transakce.h"

#include "db/chyba_db.h"
#include <ibase.h>

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// The driver cannot say whether a transaction is open, so the units keep count themselves,
// per connection name (a connection is used by one thread, but names are process-wide).
struct OtevrenaJednotka {
    // Live units on this connection: the outermost counts as 1 and each joined part adds one.
    int hloubka = 0;
    bool zkazena = false; // a joined part went without potvrd()
};

// Guards every read and write of jednotky; an entry exists only while an outermost unit is open on
// that name.
QMutex zamek_jednotek;
QHash<QString, OtevrenaJednotka> jednotky;

} // namespace

Transakce::Transakce(QSqlDatabase db) : db_(std::move(db))
{
    QMutexLocker zamek(&zamek_jednotek);
    OtevrenaJednotka& jednotka = jednotky[db_.connectionName()];
    // A unit is already open on this connection name, so this one joins it without starting a
    // transaction and leaves the commit to the caller's unit.
    if (jednotka.hloubka > 0) {
        vnorena_ = true;
        otevrena_ = true;
        ++jednotka.hloubka;
        return;
    }
    if (!db_.isOpen())
        chyba_zahajeni_ = QStringLiteral("Databáze není otevřená.");
    else if (!db_.transaction())
        chyba_zahajeni_ = text_chyby_db(db_.lastError());
    if (!chyba_zahajeni_.isEmpty()) {
        // The operator[] above created the entry; removing it keeps later units from joining a
        // transaction that never started.
        jednotky.remove(db_.connectionName());
        return;
    }
    jednotka = OtevrenaJednotka{1, false};
    otevrena_ = true;
}

Transakce::~Transakce()
{
    zrus();
}

Stav Transakce::potvrd()
{
    if (!chyba_zahajeni_.isEmpty())
        return Chyba{chyba_zahajeni_};
    if (!otevrena_)
        return Chyba{QStringLiteral("Transakce už byla ukončena.")};
    QMutexLocker zamek(&zamek_jednotek);
    otevrena_ = false;
    // A joined part only gives back its count; committing is left to the outermost unit.
    if (vnorena_) {
        --jednotky[db_.connectionName()].hloubka;
        return hotovo();
    }
    // take() drops the entry before the commit, so any unit begun afterwards, even after a failure
    // here, starts a fresh transaction.
    const bool zkazena = jednotky.take(db_.connectionName()).zkazena;
    if (zkazena) {
        db_.rollback();
        return Chyba{QStringLiteral("Část změn se nepodařilo zapsat, nic z nich nebylo uloženo.")};
    }
    // The error text is read before the rollback, which would replace lastError().
    if (!db_.commit()) {
        const QString chyba = text_chyby_db(db_.lastError());
        db_.rollback();
        return Chyba{chyba};
    }
    return hotovo();
}

void Transakce::zrus()
{
    // Already committed or never started: nothing to undo, which lets the destructor call this
    // after potvrd().
    if (!otevrena_)
        return;
    QMutexLocker zamek(&zamek_jednotek);
    otevrena_ = false;
    if (vnorena_) {
        OtevrenaJednotka& jednotka = jednotky[db_.connectionName()];
        --jednotka.hloubka;
        // Marks the shared unit so the outermost potvrd() rolls everything back instead of
        // committing partial changes.
        jednotka.zkazena = true;
        return;
    }
    jednotky.remove(db_.connectionName());
    db_.rollback();
}

SpolecneCteni::~SpolecneCteni()
{
    if (otevrena())
        (void)potvrd(); // a read keeps nothing; a failed commit of it loses nothing either
}

// --- the read-only unit, on the engine's own interface ---

struct TransakceJenProCteni::Spojeni {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    QString chyba_zahajeni;
};

namespace {

// fb_interpret moves the pointer past one message per call; the messages are joined with spaces.
QString text_stavu(const ISC_STATUS* stav)
{
    QString text;
    char radek[512];
    const ISC_STATUS* cteni = stav;
    while (fb_interpret(radek, sizeof radek, &cteni))
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + QString::fromUtf8(radek);
    return text;
}

bool selhalo(const ISC_STATUS* stav)
{
    // A status vector starts with argument kind 1 followed by the error code, and a zero code
    // means success.
    return stav[0] == 1 && stav[1] != 0;
}

// The output descriptor with a buffer for every column and its NULL flag.
struct Vystup {
    // popis holds the raw descriptor bytes, data one buffer per column, and nuly the NULL
    // indicators that each sqlind points to.
    std::vector<char> popis;
    std::vector<std::vector<char>> data;
    std::vector<short> nuly;

    XSQLDA* sqlda() { return reinterpret_cast<XSQLDA*>(popis.data()); }
    void rezervuj(short pocet)
    {
        // At least one slot is reserved, so a statement with no columns or parameters still gets a
        // valid descriptor. sqln is the capacity the engine may fill, and sqld is the count it
        // reports.
        popis.assign(XSQLDA_LENGTH(std::max<short>(pocet, 1)), 0);
        sqlda()->version = SQLDA_VERSION1;
        sqlda()->sqln = std::max<short>(pocet, 1);
    }
};

QMetaType typ_sloupce(const XSQLVAR& v)
{
    // The low bit of sqltype only marks a nullable column, so it is masked off before choosing the
    // Qt type.
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
    case SQL_LONG: return QMetaType::fromType<int>();
    case SQL_INT64: return v.sqlscale < 0 ? QMetaType::fromType<double>() : QMetaType::fromType<qlonglong>();
    case SQL_FLOAT:
    case SQL_DOUBLE: return QMetaType::fromType<double>();
    case SQL_TIMESTAMP: return QMetaType::fromType<QDateTime>();
    case SQL_TYPE_DATE: return QMetaType::fromType<QDate>();
    case SQL_TYPE_TIME: return QMetaType::fromType<QTime>();
    case SQL_BOOLEAN: return QMetaType::fromType<bool>();
    case SQL_BLOB: return QMetaType::fromType<QByteArray>();
    default: return QMetaType::fromType<QString>();
    }
}

QVariant cele_se_stupnem(qint64 cislo, short stupen, QMetaType typ)
{
    if (stupen >= 0)
        return typ == QMetaType::fromType<int>() ? QVariant(int(cislo)) : QVariant(qlonglong(cislo));
    // A negative scale shifts the decimal point: 12345 at scale -2 gives 12345 / 10^2 = 123.45.
    return double(cislo) / std::pow(10.0, -stupen);
}

QTime cas(ISC_TIME hodnota)
{
    tm t{};
    isc_decode_sql_time(&hodnota, &t);
    // The engine keeps the part below a second in ten-thousandths, so 1234 becomes 123 ms.
    return QTime(t.tm_hour, t.tm_min, t.tm_sec, int(hodnota % 10000) / 10);
}

} // namespace

TransakceJenProCteni::TransakceJenProCteni(const QSqlDatabase& db) : d_(std::make_unique<Spojeni>())
{
    // Without an open connection or a driver the variant is invalid and fails the type check
    // below.
    const QVariant handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    // The driver gives its attachment as the engine's handle type (a plain integer here).
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>() || !*static_cast<const isc_db_handle*>(handle.constData())) {
        d_->chyba_zahajeni = QStringLiteral("Databáze není otevřená.");
        return;
    }
    d_->db = *static_cast<const isc_db_handle*>(handle.constData());
    // Read-only and read committed with record versions, without waiting: the unit sees committed
    // rows and fails at once rather than wait on a lock.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    ISC_STATUS_ARRAY stav;
    if (isc_start_transaction(stav, &d_->tr, 1, &d_->db, short(sizeof tpb), tpb) || selhalo(stav)) {
        d_->chyba_zahajeni = text_stavu(stav);
        // Zeroed so that the destructor does not roll back a transaction that never started.
        d_->tr = 0;
    }
}

TransakceJenProCteni::~TransakceJenProCteni()
{
    // The unit only reads, so rolling it back loses nothing.
    if (d_->tr) {
        ISC_STATUS_ARRAY stav;
        isc_rollback_transaction(stav, &d_->tr);
    }
}

Vysledek<RadkyDotazu> TransakceJenProCteni::nacti(const QString& sql, const QVariantList& hodnoty)
{
    if (!d_->chyba_zahajeni.isEmpty())
        return Chyba{d_->chyba_zahajeni};
    ISC_STATUS_ARRAY stav;
    isc_stmt_handle prikaz = 0;
    // Drops the statement on every return below, error paths included.
    const auto uvolni = qScopeGuard([&] {
        if (prikaz) {
            ISC_STATUS_ARRAY s;
            isc_dsql_free_statement(s, &prikaz, DSQL_drop);
        }
    });
    if (isc_dsql_allocate_statement(stav, &d_->db, &prikaz))
        return Chyba{text_stavu(stav)};

    Vystup vystup;
    // Prepared with room for 20 columns; when the statement has more, the descriptor is enlarged
    // and described again.
    vystup.rezervuj(20);
    const QByteArray text = sql.toUtf8();
    if (isc_dsql_prepare(stav, &d_->tr, &prikaz, 0, text.constData(), SQL_DIALECT_V6, vystup.sqlda()))
        return Chyba{text_stavu(stav)};
    if (vystup.sqlda()->sqld > vystup.sqlda()->sqln) {
        vystup.rezervuj(vystup.sqlda()->sqld);
        if (isc_dsql_describe(stav, &prikaz, SQLDA_VERSION1, vystup.sqlda()))
            return Chyba{text_stavu(stav)};
    }

    // Every value as text: the engine converts it to the parameter's own type.
    Vystup vstup;
    vstup.rezervuj(short(hodnoty.size()));
    if (isc_dsql_describe_bind(stav, &prikaz, SQLDA_VERSION1, vstup.sqlda()))
        return Chyba{text_stavu(stav)};
    // The statement's placeholders must match the given values one to one.
    if (vstup.sqlda()->sqld != hodnoty.size())
        return Chyba{QStringLiteral("Dotaz čeká %1 hodnot, dostal %2.").arg(vstup.sqlda()->sqld).arg(hodnoty.size())};
    QList<QByteArray> texty;
    texty.reserve(hodnoty.size());
    vstup.nuly.assign(hodnoty.size(), 0);
    for (qsizetype i = 0; i < hodnoty.size(); ++i) {
        const QVariant& h = hodnoty[i];
        // Dates go in ISO form and doubles with 17 significant digits, so the engine parses back
        // exactly the same value.
        texty << (h.typeId() == QMetaType::QDate       ? h.toDate().toString(Qt::ISODate).toUtf8()
                  : h.typeId() == QMetaType::QDateTime ? h.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toUtf8()
                  : h.typeId() == QMetaType::Double    ? QByteArray::number(h.toDouble(), 'g', 17)
                                                       : h.toString().toUtf8());
        XSQLVAR& v = vstup.sqlda()->sqlvar[i];
        // Text type plus the nullable bit, so the engine reads the indicator in nuly: -1 passes
        // NULL.
        v.sqltype = SQL_TEXT + 1;
        v.sqlsubtype = 0;
        v.sqlscale = 0;
        v.sqllen = short(texty.last().size());
        // sqldata points into texty, which keeps each byte array alive until the execute call
        // below reads it.
        v.sqldata = texty.last().data();
        vstup.nuly[i] = h.isNull() ? -1 : 0;
        v.sqlind = &vstup.nuly[i];
    }

    XSQLDA* out = vystup.sqlda();
    RadkyDotazu vysledek;
    vystup.data.resize(out->sqld);
    vystup.nuly.assign(out->sqld, 0);
    for (short i = 0; i < out->sqld; ++i) {
        XSQLVAR& v = out->sqlvar[i];
        const int typ = v.sqltype & ~1;
        // A varying column has a 2-byte length ahead of its characters; each buffer also gets 8
        // spare bytes.
        vystup.data[i].assign(size_t(typ == SQL_VARYING ? v.sqllen + 2 : v.sqllen) + 8, 0);
        v.sqldata = vystup.data[i].data();
        v.sqlind = &vystup.nuly[i];
        QSqlField pole(QString::fromUtf8(v.aliasname, v.aliasname_length), typ_sloupce(v));
        pole.setPrecision(v.sqlscale < 0 ? -v.sqlscale : 0);
        vysledek.sloupce.append(pole);
    }
    if (isc_dsql_execute(stav, &d_->tr, &prikaz, SQLDA_VERSION1, hodnoty.isEmpty() ? nullptr : vstup.sqlda()))
        return Chyba{text_stavu(stav)};
    // A statement without result columns returns only the empty column list, with nothing fetched.
    if (out->sqld == 0)
        return vysledek;

    ISC_STATUS konec;
    // fetch gives 0 for each row and 100 at the end of the cursor; any other code is reported
    // after the loop.
    while ((konec = isc_dsql_fetch(stav, &prikaz, SQLDA_VERSION1, out)) == 0) {
        QVariantList radek;
        for (short i = 0; i < out->sqld; ++i) {
            const XSQLVAR& v = out->sqlvar[i];
            const QMetaType typ = vysledek.sloupce.field(i).metaType();
            // A NULL becomes an invalid variant of the column's type, so every row keeps the same
            // column count.
            if ((v.sqltype & 1) && *v.sqlind < 0) {
                radek << QVariant(typ);
                continue;
            }
            const char* data = v.sqldata;
            switch (v.sqltype & ~1) {
            case SQL_TEXT: {
                QString t = QString::fromUtf8(data, v.sqllen);
                // CHAR values arrive padded with spaces to the declared length, so trailing spaces
                // are removed.
                while (t.endsWith(QLatin1Char(' ')))
                    t.chop(1);
                radek << t;
                break;
            }
            case SQL_VARYING: {
                short delka;
                std::memcpy(&delka, data, sizeof delka);
                radek << QString::fromUtf8(data + 2, delka);
                break;
            }
            case SQL_SHORT: radek << cele_se_stupnem(*reinterpret_cast<const short*>(data), v.sqlscale, typ); break;
            case SQL_LONG: radek << cele_se_stupnem(*reinterpret_cast<const ISC_LONG*>(data), v.sqlscale, typ); break;
            case SQL_INT64: radek << cele_se_stupnem(*reinterpret_cast<const ISC_INT64*>(data), v.sqlscale, typ); break;
            case SQL_FLOAT: radek << double(*reinterpret_cast<const float*>(data)); break;
            case SQL_DOUBLE: radek << *reinterpret_cast<const double*>(data); break;
            case SQL_BOOLEAN: radek << (*reinterpret_cast<const FB_BOOLEAN*>(data) != 0); break;
            case SQL_TYPE_TIME: radek << cas(*reinterpret_cast<const ISC_TIME*>(data)); break;
            case SQL_TYPE_DATE: {
                tm t{};
                isc_decode_sql_date(reinterpret_cast<const ISC_DATE*>(data), &t);
                radek << QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
                break;
            }
            case SQL_TIMESTAMP: {
                const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(data);
                tm t{};
                isc_decode_sql_date(&ts->timestamp_date, &t);
                radek << QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), cas(ts->timestamp_time));
                break;
            }
            case SQL_BLOB: {
                isc_blob_handle blob = 0;
                ISC_QUAD id = *reinterpret_cast<const ISC_QUAD*>(data);
                if (isc_open_blob2(stav, &d_->db, &d_->tr, &blob, &id, 0, nullptr))
                    return Chyba{text_stavu(stav)};
                QByteArray obsah;
                char kus[8192];
                unsigned short precteno = 0;
                for (;;) {
                    // isc_segment means the segment was longer than kus and more of it follows, so
                    // reading goes on; isc_segstr_eof marks the end of the blob.
                    isc_get_segment(stav, &blob, &precteno, sizeof kus, kus);
                    if (stav[1] != 0 && stav[1] != isc_segment)
                        break;
                    obsah.append(kus, precteno);
                }
                const bool chyba = stav[1] != isc_segstr_eof;
                // The message is taken before closing, because isc_close_blob writes into the same
                // status vector.
                const QString text_chyby = chyba ? text_stavu(stav) : QString();
                isc_close_blob(stav, &blob);
                if (chyba)
                    return Chyba{text_chyby};
                radek << obsah;
                break;
            }
            default:
                // An unknown column type ends the whole read; the rows already fetched are not
                // returned.
                return Chyba{QStringLiteral("Sloupec %1 má typ, který nelze přečíst.").arg(vysledek.sloupce.fieldName(i))};
            }
        }
        vysledek.radky << radek;
    }
    if (konec != 100)
        return Chyba{text_stavu(stav)};
    return vysledek;
}
