#pragma once
// A unit of work on a connection. It begins when made, or joins the unit already open on
// the same connection (the outer one then decides); potvrd() commits, and whatever was not
// committed is rolled back when the object goes. A joined part that goes without potvrd()
// spoils the whole unit: the outer potvrd() rolls everything back and says so, so a failure
// deep inside never leaves half of a unit written.
#include "core/vysledek.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariantList>
#include <memory>

class Transakce {
public:
    explicit Transakce(QSqlDatabase db);
    ~Transakce();
    Transakce(const Transakce&) = delete;
    Transakce& operator=(const Transakce&) = delete;

    // Commits when this object began the unit; a joined part only marks itself done.
    Stav potvrd();
    // Rolls back now what potvrd() would have kept (the same as letting the object go).
    void zrus();
    // Joined a unit already open on the connection.
    bool vnorena() const { return vnorena_; }
    // Still holds its part: neither confirmed nor rolled back.
    bool otevrena() const { return otevrena_; }

private:
    QSqlDatabase db_;
    bool otevrena_ = false;
    bool vnorena_ = false;
    QString chyba_zahajeni_;
};

// Reads that belong together (what hangs on a list's current row) share one unit: a
// statement of its own starts and commits one, and each commit waits for the disk. Inside a
// unit already open it only joins. A read has nothing to lose, so the unit is committed when
// the object goes, and a writer that joined it and confirmed its part is kept. The commit
// closes cursors, so a query made inside is read to its end before the object goes.
class SpolecneCteni : public Transakce {
public:
    using Transakce::Transakce;
    ~SpolecneCteni();
};

// What a statement read: its columns described as the SQL driver describes them (type, and
// the scale of a DECIMAL or NUMERIC column as precision), and every row.
struct RadkyDotazu {
    QSqlRecord sloupce;
    QList<QVariantList> radky;
};

// A read-only unit of its own on the connection, for statements from outside the program.
// The SQL driver starts only writable transactions, so this one is started and its statements
// are run through the engine's own interface on the driver's attachment. A write inside fails;
// a generator still moves (the engine keeps generators outside transactions), so a caller that
// must not move one refuses generator functions itself. Nothing outlives the object.
class TransakceJenProCteni {
public:
    explicit TransakceJenProCteni(const QSqlDatabase& db);
    ~TransakceJenProCteni();
    TransakceJenProCteni(const TransakceJenProCteni&) = delete;
    TransakceJenProCteni& operator=(const TransakceJenProCteni&) = delete;

    // Values are bound in order, handed to the engine as text it converts to each parameter.
    Vysledek<RadkyDotazu> nacti(const QString& sql, const QVariantList& hodnoty = {});

private:
    struct Spojeni;
    std::unique_ptr<Spojeni> d_;
};
