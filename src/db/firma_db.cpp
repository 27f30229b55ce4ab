#include "db/firma_db.h"

#include "db/skripty.h"
#include "db/transakce.h"

#include <QSqlError>
#include <QSqlQuery>

Vysledek<QSqlDatabase> pripoj_databazi(const QString& jmeno_spojeni, const UmisteniDatabaze& kde)
{
    odpoj_databazi(jmeno_spojeni);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), jmeno_spojeni);
    if (!kde.server.trimmed().isEmpty()) {
        db.setHostName(kde.server.trimmed());
        bool ok = false;
        const int port = kde.port.trimmed().toInt(&ok);
        db.setPort(ok ? port : 3050);
    }
    db.setDatabaseName(kde.soubor);
    db.setUserName(kde.uzivatel);
    db.setPassword(kde.heslo);
    if (!db.open()) {
        const QString chyba = db.lastError().text();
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
        QSqlDatabase db = QSqlDatabase::database(jmeno_spojeni, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(jmeno_spojeni);
}

Stav vytvor_databazi_firmy(const UmisteniDatabaze& kde)
{
    if (const Stav vytvoreno = vytvor_databazi(kde); !vytvoreno)
        return vytvoreno;
    const QString spojeni = QStringLiteral("tarvel_nova_databaze");
    Stav vysledek = hotovo();
    {
        auto db = pripoj_databazi(spojeni, kde);
        if (!db)
            return Chyba{db.chyba()};
        vysledek = spust_skript(*db, text_skriptu(QStringLiteral("model")));
    }
    odpoj_databazi(spojeni);
    return vysledek;
}

Stav napln_vzorovou_firmu(QSqlDatabase& db, const DatovyPaket& vzorova_osnova)
{
    if (const Stav skript = spust_skript(db, text_skriptu(QStringLiteral("vzorova_firma"))); !skript)
        return skript;
    Transakce transakce(db);
    QSqlQuery vloz(db);
    vloz.prepare(QStringLiteral("INSERT INTO OSNOVA (ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI, STREDISKA) "
                                "VALUES (GEN_ID(GEN1,1), ?, 0, ?, ?, ?, ?)"));
    for (qsizetype i = 0; i < vzorova_osnova.pocet(); ++i) {
        vloz.addBindValue(vzorova_osnova.hodnota(i, QStringLiteral("SU")).toInt());
        vloz.addBindValue(vzorova_osnova.hodnota(i, QStringLiteral("Nazev")).toString());
        vloz.addBindValue(vzorova_osnova.hodnota(i, QStringLiteral("Aktivni")).toString());
        vloz.addBindValue(vzorova_osnova.hodnota(i, QStringLiteral("Priznani")).toBool() ? 1 : 0);
        vloz.addBindValue(QString());
        if (!vloz.exec())
            return Chyba{vloz.lastError().text()};
    }
    vloz.finish();
    return transakce.potvrd();
}

int precti_verzi(const QSqlDatabase& db)
{
    QSqlQuery dotaz(db);
    if (!dotaz.exec(QStringLiteral("SELECT MAX(VERZE) AS VYSLEDEK FROM VERZE")) || !dotaz.next())
        return 0;
    return dotaz.value(0).toInt();
}

VysledekUpdatu update_database(QSqlDatabase& db, int cilova_verze)
{
    VysledekUpdatu vysledek;
    vysledek.verze = precti_verzi(db);
    while (vysledek.verze < cilova_verze) {
        const QString nazev = QStringLiteral("update%1").arg(vysledek.verze + 1);
        const QString text = vysledek.verze >= 2 ? text_skriptu(nazev) : QString();
        if (text.isEmpty()) {
            vysledek.druh = VysledekUpdatu::Druh::ChybiSkript;
            return vysledek;
        }
        vysledek.spustene << nazev;
        if (const Stav stav = spust_skript(db, text); !stav) {
            vysledek.druh = VysledekUpdatu::Druh::Chyba;
            vysledek.chyba = stav.chyba();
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
