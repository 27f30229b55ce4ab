#include "db/transakce.h"

#include <QHash>
#include <QMutex>
#include <QSqlError>

namespace {

// The driver cannot say whether a transaction is open, so the units keep count themselves,
// per connection name (a connection is used by one thread, but names are process-wide).
struct OtevrenaJednotka {
    int hloubka = 0;
    bool zkazena = false; // a joined part went without potvrd()
};

QMutex zamek_jednotek;
QHash<QString, OtevrenaJednotka> jednotky;

} // namespace

Transakce::Transakce(QSqlDatabase db) : db_(std::move(db))
{
    QMutexLocker zamek(&zamek_jednotek);
    OtevrenaJednotka& jednotka = jednotky[db_.connectionName()];
    if (jednotka.hloubka > 0) {
        vnorena_ = true;
        otevrena_ = true;
        ++jednotka.hloubka;
        return;
    }
    if (!db_.isOpen())
        chyba_zahajeni_ = QStringLiteral("Databáze není otevřená.");
    else if (!db_.transaction())
        chyba_zahajeni_ = db_.lastError().text();
    if (!chyba_zahajeni_.isEmpty()) {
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
    if (vnorena_) {
        --jednotky[db_.connectionName()].hloubka;
        return hotovo();
    }
    const bool zkazena = jednotky.take(db_.connectionName()).zkazena;
    if (zkazena) {
        db_.rollback();
        return Chyba{QStringLiteral("Část změn se nepodařilo zapsat, nic z nich nebylo uloženo.")};
    }
    if (!db_.commit()) {
        const QString chyba = db_.lastError().text();
        db_.rollback();
        return Chyba{chyba};
    }
    return hotovo();
}

void Transakce::zrus()
{
    if (!otevrena_)
        return;
    QMutexLocker zamek(&zamek_jednotek);
    otevrena_ = false;
    if (vnorena_) {
        OtevrenaJednotka& jednotka = jednotky[db_.connectionName()];
        --jednotka.hloubka;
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
