#include "db/rady.h"

#include "core/znaky_cp1250.h"
#include "db/chyba_db.h"
#include "db/transakce.h"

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

// Runs krok in a unit of its own, repeating it when another workstation changed the same
// series at the same time (the engine refuses our write; the step runs again on the new
// state). A part of a unit already open cannot be repeated alone, so there a conflict is an
// error for the outer unit to handle.
template <class T, class F>
Vysledek<T> v_transakci(QSqlDatabase& db, F krok)
{
    for (int pokus = 0;; ++pokus) {
        Transakce transakce(db);
        Vysledek<T> vysledek = krok();
        Stav potvrzeno = vysledek ? transakce.potvrd() : Stav(Chyba{vysledek.chyba()});
        if (potvrzeno)
            return vysledek;
        if (!je_konflikt_db(potvrzeno.chyba()) || transakce.vnorena() || pokus >= 200)
            return Chyba{potvrzeno.chyba()};
        transakce.zrus();
        QThread::msleep(1 + pokus % 5);
    }
}

// The series row as it is, locked for this unit by a write of its own, so that another
// workstation's draw conflicts and is repeated instead of reading the same state: true with
// the row current, false when the series does not exist.
Vysledek<bool> zamkni_radu(QSqlQuery& rada, const QString& klic)
{
    // No series has such a key, and the engine would refuse to compare it with the column
    // instead of finding none.
    if (klic.trimmed().size() > delka_klice_rady || !znaky_mimo_cp1250(klic).isEmpty())
        return false;
    rada.prepare(QStringLiteral(
        "UPDATE RADY SET DALSI = DALSI "
        "WHERE ID = (SELECT FIRST 1 ID FROM RADY WHERE UPPER(AGENDA) = UPPER(?) ORDER BY ID) "
        "RETURNING ID, PREFIX, DALSI, DELKA, SUFIX, VOLNE"));
    rada.addBindValue(klic.trimmed());
    if (!rada.exec())
        return chyba_db(rada.lastError());
    // An update that found no row still returns one, of NULLs.
    return rada.next() && !rada.value(0).isNull();
}

Stav zapis_volne(QSqlDatabase& db, int id, const QStringList& volne)
{
    QSqlQuery zapis(db);
    zapis.prepare(QStringLiteral("UPDATE RADY SET VOLNE = ? WHERE ID = ?"));
    zapis.addBindValue(volne.join(QLatin1Char(',')));
    zapis.addBindValue(id);
    if (!zapis.exec())
        return chyba_db(zapis.lastError());
    return hotovo();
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

bool cislo_se_vejde(int cislo, int delka)
{
    return QString::number(cislo).size() <= delka;
}

Vysledek<CisloRady> dalsi_cislo(QSqlDatabase& db, const QString& klic, int ucetni_rok, const QDate& ucetni_datum)
{
    return v_transakci<CisloRady>(db, [&]() -> Vysledek<CisloRady> {
        QSqlQuery rada(db);
        CisloRady vysledek;
        ZKUS_PRIRAD(vysledek.nalezena, zamkni_radu(rada, klic));
        if (!vysledek.nalezena)
            return vysledek;
        const int id = rada.value(0).toInt();
        const int delka = rada.value(3).toInt();
        QStringList volne = polozky(rada.value(5).toString());
        if (!volne.isEmpty()) {
            const QString prvni = volne.first();
            vysledek.cislo = prvni.toInt();
            volne.removeAll(prvni);
            ZKUS(zapis_volne(db, id, volne));
        } else {
            vysledek.cislo = rada.value(2).toInt();
            QSqlQuery zapis(db);
            zapis.prepare(QStringLiteral("UPDATE RADY SET DALSI = DALSI + 1 WHERE ID = ?"));
            zapis.addBindValue(id);
            if (!zapis.exec())
                return chyba_db(zapis.lastError());
        }
        // A longer number would break the documents' fixed width and could repeat one issued
        // before with a shorter prefix, so the series must be changed by hand.
        if (!cislo_se_vejde(vysledek.cislo, delka))
            return Chyba{QStringLiteral("Číselná řada %1 je vyčerpána: číslo %2 má víc číslic, než dovoluje "
                                        "délka %3. Upravte řadu v číselných řadách.")
                             .arg(klic.trimmed())
                             .arg(vysledek.cislo)
                             .arg(delka)};
        vysledek.text = formatuj_cislo_rady(rada.value(1).toString(), vysledek.cislo, delka,
                                            rada.value(4).toString(), ucetni_rok, ucetni_datum);
        return vysledek;
    });
}

Vysledek<bool> vrat_cislo(QSqlDatabase& db, const QString& klic, int cislo)
{
    if (cislo < 1)
        return Chyba{QStringLiteral("Vrátit lze jen číslo větší než 0, ne %1.").arg(cislo)};
    return v_transakci<bool>(db, [&]() -> Vysledek<bool> {
        QSqlQuery rada(db);
        ZKUS_PRIRAD(const bool nalezena, zamkni_radu(rada, klic));
        if (!nalezena)
            return false;
        // A number the series has not issued yet would be issued twice: once from VOLNE,
        // once when the series reaches it.
        if (cislo >= rada.value(2).toInt())
            return Chyba{QStringLiteral("Číslo %1 řada %2 ještě nevydala.").arg(cislo).arg(klic)};
        QStringList volne = polozky(rada.value(5).toString());
        for (const QString& p : volne)
            if (p.toInt() == cislo)
                return Chyba{QStringLiteral("Číslo %1 řady %2 už je vrácené.").arg(cislo).arg(klic)};
        volne << QString::number(cislo);
        ZKUS(zapis_volne(db, rada.value(0).toInt(), volne));
        return true;
    });
}
