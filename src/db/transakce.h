#pragma once
// A unit of work on a connection. It begins when made, or joins the unit already open on
// the same connection (the outer one then decides); potvrd() commits, and whatever was not
// committed is rolled back when the object goes. A joined part that goes without potvrd()
// spoils the whole unit: the outer potvrd() rolls everything back and says so, so a failure
// deep inside never leaves half of a unit written.
#include "core/vysledek.h"

#include <QSqlDatabase>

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
