// The VAT control statement and the general ledger over a large company journal: 200 000 lines
// of 12 months on 500 accounts, a line in five carrying a section of the statement. (a) the
// DPHKH1 file of one month, (b) the general ledger of December to PDF, (c) the ledger again
// over a journal of 17 000 lines, with the process's peak memory.
#include "mereni.h"
#include "accounting/hlavni_kniha.h"
#include "accounting/kontrolni_hlaseni.h"
#include "report/sestava.h"
#include "report/ulozeni.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

int selhani(const QString& chyba)
{
    std::fprintf(stderr, "%s\n", qPrintable(chyba));
    return 1;
}

// The journal of `radku` lines, spread over the months and accounts; the previous one removed.
bool napln_denik(const QSqlDatabase& db, int radku)
{
    QSqlQuery plneni(db);
    const bool ok = plneni.exec(QStringLiteral("DELETE FROM UCTOVANO"))
        && plneni.exec(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE m INTEGER; BEGIN WHILE (i < %1) DO BEGIN "
            "m = MOD(i, 13); "
            "INSERT INTO UCTOVANO (ID, MESIC, ROK, DAVKA, ZUCTOVANO, ZAPSANO, PLNENI, DOKLAD, DOKLAD_DPH, DIC, SU, AU, "
            "KC_MD, KC_DAL, TEXT, KH_SEKCE, KH_PREDMET, KH_REZIM, Z1, D1, Z2, D2) VALUES (GEN_ID(GEN1, 1), :m, 2023, "
            "1 + MOD(:i, 20), DATEADD(MOD(:i, 28) DAY TO DATEADD(IIF(:m = 0, 0, :m - 1) MONTH TO DATE '2023-01-01')), "
            "CURRENT_TIMESTAMP, DATEADD(MOD(:i, 28) DAY TO DATEADD(IIF(:m = 0, 0, :m - 1) MONTH TO DATE '2023-01-01')), "
            ":i, 'FV' || :i, 'CZ' || (46000000 + MOD(:i, 5000)), 100 + MOD(:i, 500), MOD(:i, 3), "
            "IIF(MOD(:i, 2) = 0, 100 + MOD(:i, 997), 0), IIF(MOD(:i, 2) = 1, 100 + MOD(:i, 997), 0), "
            "'Zápis ' || :i, IIF(MOD(:i, 5) = 0, "
            "SUBSTRING('A.1.A.2.A.4.A.5.B.1.B.2.B.3.' FROM 1 + 4 * MOD(:i / 5, 7) FOR 4), NULL), 1, 0, "
            "1000 + MOD(:i, 997), 210 + MOD(:i, 97), MOD(:i, 3) * 10, MOD(:i, 3) * 1.2); "
            "i = i + 1; END END")
                           .arg(radku));
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(plneni.lastError().text()));
    return ok;
}

long spicka_pameti_mb()
{
    rusage pouziti{};
    getrusage(RUSAGE_SELF, &pouziti);
    return pouziti.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplikace(argc, argv);
    DomovMereni domov;
    Tdm& dm = domov.dm;
    if (!domov.vyber_vzorovou_firmu() || !dm.otevri_databazi())
        return selhani(QStringLiteral("Vzorovou firmu nelze otevřít."));
    QSqlDatabase db = dm.dbData();
    QTemporaryDir slozka;
    Podatel podatel;
    podatel.nazev = QStringLiteral("Zemědělské družstvo");
    podatel.dic = QStringLiteral("CZ12345679");
    podatel.c_ufo = QStringLiteral("451");

    const auto hlavni_kniha_pdf = [&](const char* co) -> int {
        QElapsedTimer stopky;
        stopky.start();
        const auto sestava = sestava_hlavni_knihy(db, dm.prostredi().slozka_sablon(), 2023, 12);
        if (!sestava)
            return selhani(sestava.chyba());
        const QString pdf = slozka.filePath(QStringLiteral("hlavni_kniha.pdf"));
        if (const Stav ulozeno = uloz_sestavu(*sestava, FormatSouboru::Pdf, pdf); !ulozeno)
            return selhani(ulozeno.chyba());
        std::printf("%s hlavní kniha prosince do PDF (%lld kB): %.2f s, špička paměti procesu %ld MB\n", co,
                    QFileInfo(pdf).size() / 1024, stopky.nsecsElapsed() / 1e9, spicka_pameti_mb());
        return 0;
    };

    // (c) first, so the peak memory is that of the small journal.
    if (!napln_denik(db, 17000))
        return 1;
    if (const int kod = hlavni_kniha_pdf("(c) deník 17 000 řádků:"))
        return kod;

    if (!napln_denik(db, 200000))
        return 1;
    QElapsedTimer stopky;
    stopky.start();
    const ObdobiDph cerven = obdobi_z_volby(2023, 5);
    const auto radky = radky_kontrolniho_hlaseni(db, cerven);
    if (!radky)
        return selhani(radky.chyba());
    const auto xml = kontrolni_hlaseni_xml(podatel, cerven, u'B', *radky, QDate(2023, 7, 20));
    if (!xml)
        return selhani(xml.chyba());
    std::printf("(a) deník 200 000 řádků: kontrolní hlášení června (%lld záznamů, %lld kB, ověřeno schématem): %.2f s\n",
                static_cast<long long>(radky->size()), static_cast<long long>(xml->size() / 1024),
                stopky.nsecsElapsed() / 1e9);
    return hlavni_kniha_pdf("(b) deník 200 000 řádků:");
}
