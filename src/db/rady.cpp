#include "db/rady.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QVariant>

namespace {

QStringList polozky(const QString& volne)
{
    QStringList vysledek;
    for (const QString& p : volne.split(QLatin1Char(',')))
        if (!p.trimmed().isEmpty())
            vysledek << p.trimmed();
    return vysledek;
}

// Another workstation changed the same series between our read and our write: the
// engine refuses our write and the whole draw is repeated on the new state.
bool je_konflikt(const QSqlError& chyba)
{
    const QString text = chyba.text().toLower();
    return text.contains(QLatin1String("update conflict")) || text.contains(QLatin1String("deadlock"))
        || text.contains(QLatin1String("lock conflict"));
}

struct Zamek {
    QSqlDatabase& db;
    bool otevreno = false;
    ~Zamek()
    {
        if (otevreno)
            db.rollback();
    }
};

// Runs krok (read with lock, write) in its own transaction, repeating it on conflicts.
template <class T, class F>
Vysledek<T> v_transakci(QSqlDatabase& db, F krok)
{
    for (int pokus = 0;; ++pokus) {
        Zamek zamek{db};
        if (!db.transaction())
            return Chyba{db.lastError().text()};
        zamek.otevreno = true;
        QSqlError chyba;
        std::optional<T> vysledek = krok(chyba);
        if (vysledek && db.commit()) {
            zamek.otevreno = false;
            return *vysledek;
        }
        if (vysledek)
            chyba = db.lastError();
        if (!je_konflikt(chyba) || pokus >= 200)
            return Chyba{chyba.text()};
        db.rollback();
        zamek.otevreno = false;
        QThread::msleep(1 + pokus % 5);
    }
}

// The series row, locked for this transaction: true with the row current, false when the
// series does not exist, nullopt on an error (a lock conflict surfaces when the row is fetched).
std::optional<bool> zamkni_radu(QSqlQuery& cteni, const QString& klic, QSqlError& chyba)
{
    cteni.prepare(QStringLiteral(
        "SELECT ID, PREFIX, DALSI, DELKA, SUFIX, VOLNE FROM RADY WHERE UPPER(AGENDA) = UPPER(?) WITH LOCK"));
    cteni.addBindValue(klic.trimmed());
    if (cteni.exec() && cteni.next())
        return true;
    if (!cteni.lastError().isValid())
        return false;
    chyba = cteni.lastError();
    return std::nullopt;
}

} // namespace

QString dosad_zastupce(QString text, int ucetni_rok, const QDate& ucetni_datum)
{
    const QString rok = QStringLiteral("%1").arg(ucetni_rok, 4, 10, QLatin1Char('0'));
    text.replace(QStringLiteral("RRRR"), rok);
    text.replace(QStringLiteral("RR"), rok.mid(2, 2));
    text.replace(QStringLiteral("MM"), QStringLiteral("%1").arg(ucetni_datum.month(), 2, 10, QLatin1Char('0')));
    text.replace(QStringLiteral("mm"), QString::number(ucetni_datum.month()));
    return text;
}

QString formatuj_cislo_rady(const QString& prefix, int cislo, int delka, const QString& sufix, int ucetni_rok,
                            const QDate& ucetni_datum)
{
    return dosad_zastupce(prefix, ucetni_rok, ucetni_datum) + QStringLiteral("%1").arg(cislo, delka, 10, QLatin1Char('0'))
        + dosad_zastupce(sufix, ucetni_rok, ucetni_datum);
}

Vysledek<CisloRady> dalsi_cislo(QSqlDatabase& db, const QString& klic, int ucetni_rok, const QDate& ucetni_datum)
{
    return v_transakci<CisloRady>(db, [&](QSqlError& chyba) -> std::optional<CisloRady> {
        QSqlQuery cteni(db);
        CisloRady vysledek;
        const auto nalezena = zamkni_radu(cteni, klic, chyba);
        if (!nalezena)
            return std::nullopt;
        if (!*nalezena)
            return vysledek;
        vysledek.nalezena = true;
        const int id = cteni.value(0).toInt();
        QStringList volne = polozky(cteni.value(5).toString());
        QSqlQuery zapis(db);
        if (!volne.isEmpty()) {
            const QString prvni = volne.first();
            vysledek.cislo = prvni.toInt();
            volne.removeAll(prvni);
            zapis.prepare(QStringLiteral("UPDATE RADY SET VOLNE = ? WHERE ID = ?"));
            zapis.addBindValue(volne.join(QLatin1Char(',')));
        } else {
            vysledek.cislo = cteni.value(2).toInt();
            zapis.prepare(QStringLiteral("UPDATE RADY SET DALSI = DALSI + 1 WHERE ID = ?"));
        }
        zapis.addBindValue(id);
        if (!zapis.exec()) {
            chyba = zapis.lastError();
            return std::nullopt;
        }
        vysledek.text = formatuj_cislo_rady(cteni.value(1).toString(), vysledek.cislo, cteni.value(3).toInt(),
                                            cteni.value(4).toString(), ucetni_rok, ucetni_datum);
        return vysledek;
    });
}

Vysledek<bool> vrat_cislo(QSqlDatabase& db, const QString& klic, int cislo)
{
    return v_transakci<bool>(db, [&](QSqlError& chyba) -> std::optional<bool> {
        QSqlQuery cteni(db);
        const auto nalezena = zamkni_radu(cteni, klic, chyba);
        if (!nalezena || !*nalezena)
            return nalezena;
        const QString text = QString::number(cislo);
        QStringList volne = polozky(cteni.value(5).toString());
        if (volne.contains(text))
            return true;
        volne << text;
        QSqlQuery zapis(db);
        zapis.prepare(QStringLiteral("UPDATE RADY SET VOLNE = ? WHERE ID = ?"));
        zapis.addBindValue(volne.join(QLatin1Char(',')));
        zapis.addBindValue(cteni.value(0).toInt());
        if (!zapis.exec()) {
            chyba = zapis.lastError();
            return std::nullopt;
        }
        return true;
    });
}
