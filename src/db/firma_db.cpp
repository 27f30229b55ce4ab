/*
 * Creates, opens, checks and upgrades company databases through Qt's QIBASE driver, keeping each
 * connection registered under a name. pripoj_databazi always drops an earlier connection of the
 * same name before adding its own, and odpoj_databazi closes and unregisters one.
 * vytvor_databazi_firmy builds a local database under a temporary name, runs the model script and
 * an optional filler on one connection, disconnects, and only then renames the file into place.
 * update_database reads the version again after every script, so each update script must raise
 * MAX(VERZE) in table VERZE.
 */
#include "db/firma_db.h"

#include "db/chyba_db.h"
#include "db/skripty.h"
#include "db/transakce.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

Vysledek<QSqlDatabase> pripoj_databazi(const QString& jmeno_spojeni, const UmisteniDatabaze& kde)
{
    // The location is checked before any existing connection of this name is touched, so a bad
    // location leaves that connection as it was.
    ZKUS(kde.over_cestu());
    odpoj_databazi(jmeno_spojeni);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), jmeno_spojeni);
    if (!kde.server.trimmed().isEmpty()) {
        db.setHostName(kde.server.trimmed());
        bool ok = false;
        const int port = kde.port.trimmed().toInt(&ok);
        // A port that is empty or not a number falls back to 3050. For example, "abc" fails toInt
        // and gives 3050.
        db.setPort(ok ? port : 3050);
    }
    db.setDatabaseName(kde.soubor);
    db.setUserName(kde.uzivatel);
    db.setPassword(kde.heslo);
    if (!db.open()) {
        const QString chyba = text_chyby_db(db.lastError());
        // This handle is dropped before removeDatabase, because Qt warns and invalidates queries
        // when a connection is removed while a QSqlDatabase copy of it is still alive.
        db = QSqlDatabase();
        odpoj_databazi(jmeno_spojeni);
        return Chyba{chyba};
    }
    return db;
}

void odpoj_databazi(const QString& jmeno_spojeni)
{
    if (!QSqlDatabase::contains(jmeno_spojeni))
        return;
    {
        // The inner block ends this copy's life before removeDatabase runs, for the same reason.
        // Passing false looks the connection up without opening it.
        QSqlDatabase db = QSqlDatabase::database(jmeno_spojeni, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(jmeno_spojeni);
}

Stav vytvor_databazi_firmy(const UmisteniDatabaze& kde, const std::function<Stav(QSqlDatabase&)>& naplneni)
{
    ZKUS(kde.over_cestu());
    const bool mistni = kde.server.trimmed().isEmpty();
    UmisteniDatabaze stavba = kde;
    if (mistni) {
        if (QFileInfo::exists(kde.soubor))
            return Chyba{QStringLiteral("Soubor již existuje: %1").arg(kde.soubor)};
        // Named by the process: a file of this name left behind belongs to a process that died.
        stavba.soubor = kde.soubor + QStringLiteral(".%1.rozpracovana").arg(QCoreApplication::applicationPid());
        // A file with this process's id could only come from an earlier process that had the same
        // id, so it is discarded and creation starts fresh.
        QFile::remove(stavba.soubor);
    }
    if (const Stav vytvoreno = vytvor_databazi(stavba); !vytvoreno)
        return vytvoreno;
    const QString spojeni = QStringLiteral("tarvel_nova_databaze");
    Stav vysledek = hotovo();
    {
        auto db = pripoj_databazi(spojeni, stavba);
        // If the connection failed, its error becomes the result and naplneni is skipped.
        vysledek = db ? spust_skript(*db, text_skriptu(QStringLiteral("model"))) : Stav(Chyba{db.chyba()});
        if (vysledek && naplneni)
            vysledek = naplneni(*db);
    }
    odpoj_databazi(spojeni);
    // The rename comes after the disconnect, so the file is closed when it moves. QFile::rename
    // refuses an existing target, so a file that appeared under the name meanwhile is not
    // overwritten.
    if (vysledek && mistni && !QFile::rename(stavba.soubor, kde.soubor))
        vysledek = Chyba{QStringLiteral("Hotovou databázi se nepodařilo uložit jako %1.").arg(kde.soubor)};
    if (!vysledek) {
        if (mistni)
            QFile::remove(stavba.soubor);
        else
            (void)smaz_databazi(stavba); // the error of the creation is the one to report
    }
    return vysledek;
}

Stav over_databazi_firmy(const QSqlDatabase& db)
{
    QSqlQuery dotaz(db);
    // Counting VERZE in the system table RDB$RELATIONS does not fail when the table is missing,
    // unlike reading it. This tells "not a company database" apart from "creation unfinished".
    if (!dotaz.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VERZE'"))
        || !dotaz.next())
        return Chyba{QStringLiteral("Databázi nelze přečíst: %1").arg(text_chyby_db(dotaz.lastError()))};
    if (dotaz.value(0).toInt() == 0)
        return Chyba{QStringLiteral("V databázi chybí tabulka VERZE: není to databáze účetní jednotky, "
                                    "nebo její vytvoření nebylo dokončeno.")};
    // precti_verzi also gives 0 for an empty or unreadable VERZE, so both count as unfinished.
    if (precti_verzi(db) <= 0)
        return Chyba{QStringLiteral("V databázi chybí verze datového modelu: její vytvoření nebylo dokončeno.")};
    return hotovo();
}

Stav napln_vzorovou_firmu(QSqlDatabase& db, const DatovyPaket& vzorova_osnova)
{
    if (const Stav skript = spust_skript(db, text_skriptu(QStringLiteral("vzorova_firma"))); !skript)
        return skript;
    return napln_osnovu(db, vzorova_osnova);
}

Stav napln_osnovu(QSqlDatabase& db, const DatovyPaket& vzorova_osnova)
{
    // All rows go in under one Transakce. An insert error returns before potvrd, so no rows are
    // confirmed.
    Transakce transakce(db);
    QSqlQuery vloz(db);
    // IDs come from generator GEN1, AU is always 0, and STREDISKA is bound to an empty string. The
    // five bound values follow the order of the placeholders.
    vloz.prepare(QStringLiteral("INSERT INTO OSNOVA (ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI, STREDISKA) "
                                "VALUES (GEN_ID(GEN1,1), ?, 0, ?, ?, ?, ?)"));
    for (qsizetype i = 0; i < vzorova_osnova.pocet(); ++i) {
        vloz.addBindValue(vzorova_osnova.hodnota(i, QStringLiteral("SU")).toInt());
        vloz.addBindValue(vzorova_osnova.hodnota(i, QStringLiteral("Nazev")).toString());
        vloz.addBindValue(vzorova_osnova.hodnota(i, QStringLiteral("Aktivni")).toString());
        vloz.addBindValue(vzorova_osnova.hodnota(i, QStringLiteral("Priznani")).toBool() ? 1 : 0);
        vloz.addBindValue(QString());
        if (!vloz.exec())
            return chyba_db(vloz.lastError());
    }
    vloz.finish();
    return transakce.potvrd();
}

int precti_verzi(const QSqlDatabase& db)
{
    QSqlQuery dotaz(db);
    // MAX over an empty table gives NULL, which toInt turns into 0, the same value as a failed
    // query.
    if (!dotaz.exec(QStringLiteral("SELECT MAX(VERZE) AS VYSLEDEK FROM VERZE")) || !dotaz.next())
        return 0;
    return dotaz.value(0).toInt();
}

VysledekUpdatu update_database(QSqlDatabase& db, int cilova_verze)
{
    VysledekUpdatu vysledek;
    vysledek.verze = precti_verzi(db);
    // Example: a database at version 5 with target 7 runs update6, reads 6, runs update7, reads 7
    // and ends as Hotovo.
    while (vysledek.verze < cilova_verze) {
        const QString nazev = QStringLiteral("update%1").arg(vysledek.verze + 1);
        // There are no update scripts below version 2. A database at version 0 or 1 gets empty
        // text and ends as ChybiSkript without running anything.
        const QString text = vysledek.verze >= 2 ? text_skriptu(nazev) : QString();
        if (text.isEmpty()) {
            vysledek.druh = VysledekUpdatu::Druh::ChybiSkript;
            return vysledek;
        }
        // The name is recorded before the script runs, so a failing script is listed as well.
        vysledek.spustene << nazev;
        if (const Stav stav = spust_skript(db, text); !stav) {
            vysledek.druh = VysledekUpdatu::Druh::Chyba;
            vysledek.chyba = stav.chyba();
            // The version is read again so that verze reports where the failed script left the
            // database, which may already be past the version before it.
            vysledek.verze = precti_verzi(db);
            return vysledek;
        }
        const int nova = precti_verzi(db);
        if (nova <= vysledek.verze) {
            // A script that does not advance the version would loop for ever.
            vysledek.druh = VysledekUpdatu::Druh::Chyba;
            vysledek.chyba = QStringLiteral("Skript %1 nezvýšil verzi databáze.").arg(nazev);
            return vysledek;
        }
        vysledek.verze = nova;
    }
    return vysledek;
}
