/*
 * Writes many rows on a Firebird attachment of its own through the engine's object interface
 * instead of Qt's driver. HromadnyZapis::pripoj attaches with the name and credentials of an open
 * QSqlDatabase. zahaj starts the one transaction that proved, priprav and every prepared statement
 * then use. potvrd commits it, and zrus rolls it back. PripravenyPrikaz reads the statement's
 * input metadata once into offsets; nastav encodes each value directly into the input message
 * buffer, proved sends it, and proved_vrat_cislo reads back one integer. Every engine call reports
 * through the ThrowStatusWrapper of HromadnyZapis::Vnitrek. A PripravenyPrikaz keeps a raw pointer
 * to that Vnitrek and uses its status on destruction, so it must be destroyed before its
 * HromadnyZapis.
 */
#include "db/hromadny_zapis.h"

#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"

#include <firebird/Interface.h>

#include <QSqlDatabase>
#include <QStringEncoder>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Firebird;

namespace {

IMaster* master()
{
    return fb_get_master_interface();
}

QString text_chyby(const FbException& e)
{
    // The engine formats its status vector as text, which then goes through the same text_chyby_db
    // wording as Qt's database errors.
    char buffer[1024];
    master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, e.getStatus());
    return text_chyby_db(QString::fromUtf8(buffer));
}

} // namespace

struct HromadnyZapis::Vnitrek {
    // One status object serves every call on this attachment and its statements. Errors surface as
    // FbException, which each method turns into a Chyba.
    ThrowStatusWrapper status{master()->getStatus()};
    IProvider* provider = master()->getDispatcher();
    IAttachment* spojeni = nullptr;
    ITransaction* transakce = nullptr;

    // The transaction is rolled back before the detach, because Firebird refuses to detach an
    // attachment that still has open transactions.
    ~Vnitrek()
    {
        try {
            if (transakce)
                transakce->rollback(&status);
        } catch (const FbException&) {
            // the transaction's end is what matters; a failed rollback leaves nothing committed
        }
        transakce = nullptr;
        try {
            if (spojeni)
                spojeni->detach(&status);
        } catch (const FbException&) {
            // When the detach fails, release only drops the interface object.
            spojeni->release();
        }
        // The provider and status are released last because the steps above still use them.
        provider->release();
        status.dispose();
    }
};

struct PripravenyPrikaz::Vnitrek {
    // One input parameter: its SQL type with the nullable bit cleared, its byte length, its scale
    // (negative for decimals), and the offsets of its data and of its null indicator within the
    // message.
    struct Parametr {
        unsigned typ = 0;
        unsigned delka = 0;
        int stupen = 0;
        double nasobek = 1; // 10 to the column's decimals
        unsigned posun = 0;
        unsigned posun_null = 0;
    };
    HromadnyZapis::Vnitrek* zapis = nullptr;
    IStatement* prikaz = nullptr;
    IMessageMetadata* popis = nullptr;
    IMessageMetadata* popis_vystupu = nullptr;
    // Buffer for the output message, sized from the output metadata. It is used only by
    // proved_vrat_cislo.
    std::vector<unsigned char> vystup;
    std::vector<Parametr> parametry;
    // The whole input message. nastav writes each value at its parameter's offsets, and the buffer
    // keeps those values between executions until they are overwritten.
    std::vector<unsigned char> zprava;
    QStringList nazvy;
    // Used for non-ASCII text. The attachment declares WIN1250 as its character set, so the
    // encoded bytes are what the engine expects.
    QStringEncoder kodovani{"windows-1250"};

    ~Vnitrek()
    {
        if (popis)
            popis->release();
        if (popis_vystupu)
            popis_vystupu->release();
        try {
            if (prikaz)
                prikaz->free(&zapis->status);
        } catch (const FbException&) {
            prikaz->release();
        }
    }

    // Column name used in messages, falling back to the 1-based position. For example, i = 0 with
    // no names gives "1".
    QString nazev(int i) const { return i < nazvy.size() ? nazvy[i] : QString::number(i + 1); }
};

HromadnyZapis::HromadnyZapis(std::unique_ptr<Vnitrek> d) : d_(std::move(d)) {}
HromadnyZapis::~HromadnyZapis() = default;

Vysledek<std::unique_ptr<HromadnyZapis>> HromadnyZapis::pripoj(const QSqlDatabase& db)
{
    if (!db.isOpen())
        return Chyba{QStringLiteral("Databáze není otevřená.")};
    // A server database is addressed as host/port:path, with 3050 for a port of 0 or less. For
    // example, server srv with file /data/a.fdb becomes "srv/3050:/data/a.fdb".
    QString jmeno = db.databaseName();
    if (!db.hostName().isEmpty())
        jmeno = db.hostName() + QLatin1Char('/') + QString::number(db.port() > 0 ? db.port() : 3050) + QLatin1Char(':')
            + jmeno;
    auto d = std::make_unique<Vnitrek>();
    IXpbBuilder* dpb = nullptr;
    try {
        // The parameter block is disposed of on both the success and the failure path.
        dpb = master()->getUtilInterface()->getXpbBuilder(&d->status, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&d->status, isc_dpb_user_name, db.userName().toUtf8().constData());
        dpb->insertString(&d->status, isc_dpb_password, db.password().toUtf8().constData());
        dpb->insertString(&d->status, isc_dpb_lc_ctype, "WIN1250");
        // A cache of its own large enough that pages filled row by row go to disk once, at
        // the commit, instead of each time a small cache lets them go.
        dpb->insertInt(&d->status, isc_dpb_num_buffers, 4096);
        d->spojeni = d->provider->attachDatabase(&d->status, jmeno.toUtf8().constData(),
                                                 dpb->getBufferLength(&d->status), dpb->getBuffer(&d->status));
        dpb->dispose();
    } catch (const FbException& e) {
        if (dpb)
            dpb->dispose();
        return Chyba{text_chyby(e)};
    }
    return std::unique_ptr<HromadnyZapis>(new HromadnyZapis(std::move(d)));
}

Stav HromadnyZapis::zahaj()
{
    if (d_->transakce)
        return Chyba{QStringLiteral("Zápis už je zahájen.")};
    // A whole table's rows in one transaction: without the undo log of every statement, which
    // would keep them all in memory; a failure rolls the transaction back all the same.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_write, isc_tpb_wait,
                                        isc_tpb_no_auto_undo};
    try {
        // A concurrency (snapshot) read-write transaction that waits on lock conflicts instead of
        // failing at once.
        d_->transakce = d_->spojeni->startTransaction(&d_->status, sizeof tpb, tpb);
    } catch (const FbException& e) {
        return Chyba{text_chyby(e)};
    }
    return hotovo();
}

Stav HromadnyZapis::proved(const QString& sql)
{
    if (!d_->transakce)
        return Chyba{QStringLiteral("Zápis není zahájen.")};
    try {
        // The statement runs in SQL dialect 3 (SQL_DIALECT_V6) with no parameters and no result.
        d_->spojeni->execute(&d_->status, d_->transakce, 0, sql.toUtf8().constData(), SQL_DIALECT_V6, nullptr,
                             nullptr, nullptr, nullptr);
    } catch (const FbException& e) {
        return Chyba{text_chyby(e)};
    }
    return hotovo();
}

Vysledek<std::unique_ptr<PripravenyPrikaz>> HromadnyZapis::priprav(const QString& sql, const QStringList& nazvy)
{
    if (!d_->transakce)
        return Chyba{QStringLiteral("Zápis není zahájen.")};
    auto p = std::make_unique<PripravenyPrikaz::Vnitrek>();
    p->zapis = d_.get();
    p->nazvy = nazvy;
    try {
        p->prikaz = d_->spojeni->prepare(&d_->status, d_->transakce, 0, sql.toUtf8().constData(), SQL_DIALECT_V6,
                                         IStatement::PREPARE_PREFETCH_METADATA);
        p->popis = p->prikaz->getInputMetadata(&d_->status);
        const unsigned pocet = p->popis->getCount(&d_->status);
        // The message buffer is zero-filled to the length the engine reports for the whole input
        // message.
        p->zprava.assign(p->popis->getMessageLength(&d_->status), 0);
        for (unsigned i = 0; i < pocet; ++i) {
            PripravenyPrikaz::Vnitrek::Parametr par;
            // The low bit of a Firebird type code marks a nullable column. Clearing it lets the
            // switch in nastav match, for example 497 becomes SQL_LONG 496.
            par.typ = p->popis->getType(&d_->status, i) & ~1u;
            par.delka = p->popis->getLength(&d_->status, i);
            par.stupen = p->popis->getScale(&d_->status, i);
            // The multiplier is 10 raised to minus the scale. For example, scale -2 gives 100.
            par.nasobek = std::pow(10.0, -par.stupen);
            par.posun = p->popis->getOffset(&d_->status, i);
            par.posun_null = p->popis->getNullOffset(&d_->status, i);
            p->parametry.push_back(par);
        }
        p->popis_vystupu = p->prikaz->getOutputMetadata(&d_->status);
        // The output buffer is sized even for statements without output, where its length can be
        // 0.
        p->vystup.assign(p->popis_vystupu->getMessageLength(&d_->status), 0);
    } catch (const FbException& e) {
        return Chyba{text_chyby(e)};
    }
    return std::unique_ptr<PripravenyPrikaz>(new PripravenyPrikaz(std::move(p)));
}

Stav HromadnyZapis::potvrd()
{
    if (!d_->transakce)
        return Chyba{QStringLiteral("Zápis není zahájen.")};
    try {
        d_->transakce->commit(&d_->status);
        // The handle is cleared only after a successful commit. On failure zrus rolls back what is
        // left.
        d_->transakce = nullptr;
    } catch (const FbException& e) {
        const QString chyba = text_chyby(e);
        zrus();
        return Chyba{chyba};
    }
    return hotovo();
}

void HromadnyZapis::zrus()
{
    if (!d_->transakce)
        return;
    try {
        d_->transakce->rollback(&d_->status);
        d_->transakce = nullptr;
    } catch (const FbException&) {
        d_->transakce->release(); // the engine drops what was not committed with the attachment
        d_->transakce = nullptr;
    }
}

PripravenyPrikaz::PripravenyPrikaz(std::unique_ptr<Vnitrek> d) : d_(std::move(d)) {}
PripravenyPrikaz::~PripravenyPrikaz() = default;

int PripravenyPrikaz::pocet() const
{
    return int(d_->parametry.size());
}

// Gives the declared byte length of a CHAR or VARCHAR parameter, which is where nastav truncates
// text, and 0 for any other type.
int PripravenyPrikaz::sirka_textu(int i) const
{
    const auto& p = d_->parametry[size_t(i)];
    return p.typ == SQL_VARYING || p.typ == SQL_TEXT ? int(p.delka) : 0;
}

namespace {

template <typename T>
bool vloz_cele(unsigned char* kam, qint64 hodnota)
{
    // The value is range-checked before narrowing. For example, 40000 does not fit qint16 and is
    // reported instead of wrapping.
    if (hodnota < std::numeric_limits<T>::min() || hodnota > std::numeric_limits<T>::max())
        return false;
    const T v = T(hodnota);
    std::memcpy(kam, &v, sizeof v);
    return true;
}

ISC_DATE datum_stroje(const QDate& d)
{
    // encodeDate converts the calendar date into the engine's day number.
    return master()->getUtilInterface()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

ISC_TIME cas_stroje(const QTime& t)
{
    // The engine's time fraction counts ten-thousandths of a second, hence msec times 10. For
    // example, 250 ms becomes 2500.
    return master()->getUtilInterface()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                                                    unsigned(t.msec()) * 10);
}

} // namespace

Stav PripravenyPrikaz::nastav(int i, const HodnotaSloupce& hodnota)
{
    if (i < 0 || size_t(i) >= d_->parametry.size())
        return Chyba{QStringLiteral("Příkaz nemá parametr %1.").arg(i + 1)};
    const auto& p = d_->parametry[size_t(i)];
    unsigned char* kam = d_->zprava.data() + p.posun;
    // The null indicator is cleared first, so a value replaces an earlier NULL left in the reused
    // buffer.
    auto* null = reinterpret_cast<short*>(d_->zprava.data() + p.posun_null);
    *null = 0;
    const auto nejde = [&](const QString& jak) {
        return Chyba{QStringLiteral("Do sloupce %1 nelze zapsat %2.").arg(d_->nazev(i), jak)};
    };
    // An empty variant only sets the indicator to -1, leaving the data bytes as they were.
    if (std::holds_alternative<std::monostate>(hodnota)) {
        *null = -1;
        return hotovo();
    }
    switch (p.typ) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        qint64 cele = 0;
        if (const auto* c = std::get_if<qint64>(&hodnota)) {
            cele = *c;
            // Whole numbers are scaled to the column's decimals. For example, 12 into a column of
            // scale -2 is stored as 1200.
            for (int s = 0; s < -p.stupen; ++s)
                cele *= 10;
        } else if (const auto* f = std::get_if<double>(&hodnota)) {
            const double v = *f * p.nasobek;
            // 9.2e18 stays below the qint64 limit of about 9.22e18, so llround cannot overflow.
            if (!std::isfinite(v) || std::fabs(v) > 9.2e18)
                return nejde(QString::number(*f));
            // Far from a half the scaled double rounds as its decimal does; near one (1.005 is
            // 1.00499999...) the decimal-safe rounding decides. Below 1e12 the scaling errs by
            // far less than the margin.
            const double zlomek = std::fabs(v - std::trunc(v));
            // Example at scale -2: 2.3 * 100 is 229.99999999999997, far from a half, so llround
            // gives 230. 1.005 * 100 is 100.49999999999999, within 1e-3 of a half, so
            // zaokrouhli_na decides the rounding instead.
            cele = std::fabs(v) < 1e12 && std::fabs(zlomek - 0.5) > 1e-3
                ? std::llround(v)
                : std::llround(zaokrouhli_na(-p.stupen, false, *f) * p.nasobek);
        } else {
            return nejde(QStringLiteral("jinou hodnotu než číslo"));
        }
        const bool vejde = p.typ == SQL_SHORT ? vloz_cele<qint16>(kam, cele)
                           : p.typ == SQL_LONG ? vloz_cele<qint32>(kam, cele)
                                               : vloz_cele<qint64>(kam, cele);
        if (!vejde) {
            // Example: 400.00 into a SQL_SHORT column of scale -2 scales to 40000, which does not
            // fit, and the message shows 400.00.
            const double zobrazeno = double(cele) / p.nasobek;
            return nejde(QStringLiteral("číslo %1, je příliš velké").arg(zobrazeno, 0, 'f', -p.stupen));
        }
        return hotovo();
    }
    case SQL_FLOAT:
    case SQL_DOUBLE: {
        double v = 0;
        if (const auto* c = std::get_if<qint64>(&hodnota))
            v = double(*c);
        else if (const auto* f = std::get_if<double>(&hodnota))
            v = *f;
        else
            return nejde(QStringLiteral("jinou hodnotu než číslo"));
        if (p.typ == SQL_FLOAT) {
            // The value is narrowed to float only for SQL_FLOAT columns.
            const float f = float(v);
            std::memcpy(kam, &f, sizeof f);
        } else {
            std::memcpy(kam, &v, sizeof v);
        }
        return hotovo();
    }
    case SQL_BOOLEAN: {
        const auto* c = std::get_if<qint64>(&hodnota);
        if (!c)
            return nejde(QStringLiteral("jinou hodnotu než ano/ne"));
        *kam = *c != 0;
        return hotovo();
    }
    case SQL_TYPE_DATE: {
        QDate d;
        if (const auto* datum = std::get_if<QDate>(&hodnota))
            d = *datum;
        else if (const auto* cas = std::get_if<QDateTime>(&hodnota))
            d = cas->date();
        // Only a QDate or QDateTime yields a valid date. Every other alternative leaves d invalid
        // and is refused.
        if (!d.isValid())
            return nejde(QStringLiteral("jinou hodnotu než datum"));
        const ISC_DATE v = datum_stroje(d);
        std::memcpy(kam, &v, sizeof v);
        return hotovo();
    }
    case SQL_TIMESTAMP: {
        QDateTime t;
        if (const auto* datum = std::get_if<QDate>(&hodnota))
            t = QDateTime(*datum, QTime(0, 0));
        else if (const auto* cas = std::get_if<QDateTime>(&hodnota))
            t = *cas;
        if (!t.isValid())
            return nejde(QStringLiteral("jinou hodnotu než datum a čas"));
        ISC_TIMESTAMP v{datum_stroje(t.date()), cas_stroje(t.time())};
        std::memcpy(kam, &v, sizeof v);
        return hotovo();
    }
    case SQL_VARYING:
    case SQL_TEXT: {
        QString text;
        if (const auto* t = std::get_if<QString>(&hodnota))
            text = *t;
        else if (const auto* c = std::get_if<qint64>(&hodnota))
            text = QString::number(*c);
        else
            return nejde(QStringLiteral("jinou hodnotu než text"));
        QByteArray bajty;
        bool jen_ascii = true;
        // ASCII text has the same bytes in Latin-1 and windows-1250, so the encoder is needed only
        // when some character is at or above 0x80.
        for (QChar z : std::as_const(text))
            if (z.unicode() >= 0x80) {
                jen_ascii = false;
                break;
            }
        bajty = jen_ascii ? text.toLatin1() : QByteArray(d_->kodovani.encode(text));
        // Text longer than the column's byte length is cut to fit, without an error.
        if (bajty.size() > qsizetype(p.delka))
            bajty.truncate(p.delka);
        // VARCHAR data starts with a 2-byte length followed by the bytes. CHAR data is padded with
        // spaces to its full declared length.
        if (p.typ == SQL_VARYING) {
            const auto delka = quint16(bajty.size());
            std::memcpy(kam, &delka, sizeof delka);
            std::memcpy(kam + 2, bajty.constData(), size_t(bajty.size()));
        } else {
            std::memset(kam, ' ', p.delka);
            std::memcpy(kam, bajty.constData(), size_t(bajty.size()));
        }
        return hotovo();
    }
    default:
        return nejde(QStringLiteral("hodnotu (sloupec neznámého typu)"));
    }
}

Stav PripravenyPrikaz::proved()
{
    // The transaction must still be open, since potvrd and zrus clear it.
    if (!d_->zapis->transakce)
        return Chyba{QStringLiteral("Zápis není zahájen.")};
    try {
        d_->prikaz->execute(&d_->zapis->status, d_->zapis->transakce, d_->popis, d_->zprava.data(), nullptr, nullptr);
    } catch (const FbException& e) {
        return Chyba{text_chyby(e)};
    }
    return hotovo();
}

Vysledek<qint64> PripravenyPrikaz::proved_vrat_cislo()
{
    if (!d_->zapis->transakce)
        return Chyba{QStringLiteral("Zápis není zahájen.")};
    try {
        auto& status = d_->zapis->status;
        IMessageMetadata* vystup = d_->popis_vystupu;
        // Exactly one output column is required, for example the single column of a RETURNING ID.
        if (vystup->getCount(&status) != 1)
            return Chyba{QStringLiteral("Příkaz nevrací jedno číslo.")};
        d_->prikaz->execute(&status, d_->zapis->transakce, d_->popis, d_->zprava.data(), vystup, d_->vystup.data());
        const unsigned char* hodnota = d_->vystup.data() + vystup->getOffset(&status, 0);
        short null = 0;
        // A set null indicator means the statement returned NULL instead of a number.
        std::memcpy(&null, d_->vystup.data() + vystup->getNullOffset(&status, 0), sizeof null);
        if (null)
            return Chyba{QStringLiteral("Příkaz nevrátil číslo.")};
        // The nullable bit is cleared as in priprav. Only 32- and 64-bit integer results are
        // accepted.
        switch (vystup->getType(&status, 0) & ~1u) {
        case SQL_LONG: {
            qint32 v = 0;
            std::memcpy(&v, hodnota, sizeof v);
            return qint64(v);
        }
        case SQL_INT64: {
            qint64 v = 0;
            std::memcpy(&v, hodnota, sizeof v);
            return v;
        }
        default:
            return Chyba{QStringLiteral("Příkaz nevrací celé číslo.")};
        }
    } catch (const FbException& e) {
        return Chyba{text_chyby(e)};
    }
}
