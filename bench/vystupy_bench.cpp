// Time and peak memory to print a long list to PDF: 20 000 accounts of a copy of the sample
// company through the chart-of-accounts template, from the query to the written file.
// Arguments: the number of rows (20 000) and where to keep the PDF (nowhere).
#include "db/firebird_koren.h"
#include "db/firma_db.h"
#include "db/prostredi.h"
#include "db/vychozi_pristup.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

long spicka_pameti_mb()
{
    QFile stav(QStringLiteral("/proc/self/status"));
    if (!stav.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& radek : stav.readAll().split('\n'))
        if (radek.startsWith("VmHWM:"))
            return radek.mid(6).trimmed().split(' ').first().toLong() / 1024;
    return -1;
}

bool napln_osnovu(const QSqlDatabase& db, int pocet)
{
    QSqlDatabase spojeni = db;
    if (!spojeni.transaction())
        return false;
    QSqlQuery vloz(db);
    vloz.prepare(QStringLiteral("INSERT INTO OSNOVA (ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI, STREDISKA) "
                                "VALUES (GEN_ID(GEN1, 1), ?, ?, ?, ?, ?, ?)"));
    const QStringList aktivni{QStringLiteral("AKT"), QStringLiteral("PAS"), QStringLiteral("ZUS")};
    for (int i = 0; i < pocet; ++i) {
        vloz.addBindValue(100 + i / 1000);
        vloz.addBindValue(i % 1000);
        vloz.addBindValue(QStringLiteral("Analytika %1 – příjmy a výdaje").arg(i));
        vloz.addBindValue(aktivni[i % 3]);
        vloz.addBindValue(i % 2);
        vloz.addBindValue(i % 7 == 0 ? QStringLiteral("0,1-10,25,28,30-40") : QString());
        if (!vloz.exec())
            return false;
    }
    return spojeni.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplikace(argc, argv);
    const int radku = argc > 1 ? std::atoi(argv[1]) : 20000;
    QTemporaryDir domov;
    QDir().mkpath(domov.path() + QStringLiteral("/bin"));
    const Prostredi prostredi = Prostredi::pod(domov.path(), domov.path() + QStringLiteral("/bin/tarvel"));
    if (!priprav_firebird(prostredi.koren_firebirdu())) {
        std::fprintf(stderr, "Databázový stroj se nepodařilo připravit.\n");
        return 1;
    }
    UmisteniDatabaze kde;
    kde.soubor = domov.filePath(QStringLiteral("firma.fdb"));
    kde.uzivatel = vychozi_pristup::uzivatel;
    kde.heslo = vychozi_pristup::heslo;
    QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"), kde.soubor);
    QFile::setPermissions(kde.soubor, QFile::ReadOwner | QFile::WriteOwner);
    {
        auto db = pripoj_databazi(QStringLiteral("bench"), kde);
        if (!db || !napln_osnovu(*db, radku)) {
            std::fprintf(stderr, "Vzorovou firmu se nepodařilo naplnit. %s\n", qPrintable(db.chyba()));
            return 1;
        }
        const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : domov.filePath(QStringLiteral("rozvrh.pdf"));
        const long pamet_pred = spicka_pameti_mb();

        QElapsedTimer stopky;
        stopky.start();
        auto sestava = Sestava::nacti(QStringLiteral(TARVEL_BIN "/Templates"), QStringLiteral("uc_uctovy_rozvrh"));
        auto osnova = nacti_sadu(*db, QStringLiteral("Osnova"),
                                 QStringLiteral("SELECT ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI,STREDISKA, CASE PRIZNANI WHEN 1 "
                                                "THEN 'ANO' ELSE 'ne' END AS CASE_PRIZNANI, CASE AKTIVNI WHEN 'AKT' THEN "
                                                "'Aktivní' WHEN 'PAS' THEN 'Pasivní' ELSE 'Podle zůstatku' END AS "
                                                "CASE_AKTIVNI FROM OSNOVA ORDER BY SU, AU"));
        auto firma = nacti_firmu(*db);
        if (!sestava || !osnova || !firma) {
            std::fprintf(stderr, "%s\n", qPrintable(sestava ? (osnova ? firma.chyba() : osnova.chyba()) : sestava.chyba()));
            return 1;
        }
        const double dotaz_ms = stopky.nsecsElapsed() / 1e6;
        sestava->pridej_sadu(*firma);
        sestava->pridej_sadu(std::move(*osnova));
        nastav_spolecne_promenne(*sestava, 2023, QString());
        const auto vysazeni = sestava->vysazej();
        const double sablona_ms = stopky.nsecsElapsed() / 1e6 - dotaz_ms;
        const Stav ulozeno = vysazeni ? uloz_pdf(*vysazeni, pdf) : Stav(Chyba{vysazeni.chyba()});
        const double celkem_ms = stopky.nsecsElapsed() / 1e6;
        if (!ulozeno) {
            std::fprintf(stderr, "%s\n", qPrintable(ulozeno.chyba()));
            return 1;
        }
        std::printf("sestava %d řádků do PDF: %.2f s (dotaz %.2f s, šablona %.2f s, stránky a PDF %.2f s), "
                    "%lld kB, špička paměti %ld MB (před tiskem %ld MB)\n",
                    radku, celkem_ms / 1000, dotaz_ms / 1000, sablona_ms / 1000, (celkem_ms - dotaz_ms - sablona_ms) / 1000,
                    QFileInfo(pdf).size() / 1024, spicka_pameti_mb(), pamet_pred);
    }
    odpoj_databazi(QStringLiteral("bench"));
    return 0;
}
