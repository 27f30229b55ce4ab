// A bank statement of 10 000 transactions read from its GPC file, imported into the sample
// company's own account and paired against 50 000 open issued invoices. Nine lines in ten pay
// an invoice exactly; the rest miss it by a haléř or are expenses with no received invoice.
// The company lives in the temporary folder: its disk's synchronous writes at commit are part
// of the figure (TMPDIR=/dev/shm leaves them out).
#include "mereni.h"
#include "accounting/parovani.h"
#include "accounting/vypisy.h"
#include "core/soubory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int faktur = 50000;
constexpr int radku = 10000;

int selhani(const QString& chyba)
{
    std::fprintf(stderr, "%s\n", qPrintable(chyba));
    return 1;
}

QByteArray cislice(qint64 cislo, int delka)
{
    return QByteArray::number(cislo).rightJustified(delka, '0');
}

// Invoice i: variable symbol 700000 + i, open for 1000.25 + i mod 997 crowns.
qint64 halere_faktury(int i)
{
    return 100025 + (i % 997) * 100;
}

QByteArray vypis()
{
    QByteArray obsah = (QByteArray("0740000000123456789Zemědělská a.s.").leftJustified(105, ' ') + "001311224\r\n");
    for (int j = 0; j < radku; ++j) {
        const int i = j * 5;
        const bool vydaj = j % 20 == 7;
        const qint64 halere = halere_faktury(i) + (j % 20 == 3 ? 1 : 0);
        obsah += "0750000000123456789000000" + cislice(2345678901, 10) + cislice(1000000 + j, 13) + cislice(halere, 12)
            + (vydaj ? '1' : '2') + cislice(700000 + i, 10) + "000100" + "0308" + cislice(0, 10) + "011224"
            + QByteArray("Platba").leftJustified(20, ' ') + "00203011224\r\n";
    }
    return obsah;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    DomovMereni domov;
    Tdm& dm = domov.dm;
    if (!domov.vyber_vzorovou_firmu() || !dm.otevri_databazi())
        return selhani(QStringLiteral("Vzorovou firmu nelze otevřít."));
    QSqlDatabase db = dm.dbData();
    {
        QSqlQuery plneni(db);
        if (!plneni.exec(QStringLiteral(
                "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                "INSERT INTO FAV (ID, KNIHA, CFA, VS, KS, D_VY, D_PL, D_SP, ZPUSOB_UHRADY, ADR_NAZEV, CELKEM, "
                "ZBYVA_UHRADIT, UCT_DOKLAD) VALUES (GEN_ID(GEN1, 1), 1, 'B' || :i, 700000 + :i, '0308', "
                "DATEADD(MOD(:i, 300) DAY TO DATE '2024-01-01'), DATEADD(MOD(:i, 300) DAY TO DATE '2024-01-01'), "
                "DATE '2024-12-31', 'Převodem', 'Odběratel ' || :i, (100025 + MOD(:i, 997) * 100) / 100.00, "
                "(100025 + MOD(:i, 997) * 100) / 100.00, 0); i = i + 1; END END")
                             .arg(faktur)))
            return selhani(plneni.lastError().text());
    }
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QStringLiteral("vypis.gpc"));
    if (const Stav ulozeno = uloz_soubor(cesta, vypis()); !ulozeno)
        return selhani(ulozeno.chyba());
    const auto ucet = najdi_vlastni_ucet(db, QStringLiteral("123456789/0800"));
    if (!ucet)
        return selhani(ucet.chyba());

    QElapsedTimer stopky;
    stopky.start();
    stopky.restart();
    const auto import = importuj_soubor_gpc(db, ucet->id, cesta);
    if (!import)
        return selhani(import.chyba());
    const double import_s = stopky.nsecsElapsed() / 1e9;
    stopky.restart();
    const auto sparovano = sparuj_vypisy(db);
    if (!sparovano)
        return selhani(sparovano.chyba());
    const double parovani_s = stopky.nsecsElapsed() / 1e9;
    std::printf("výpis GPC o %d řádcích proti %d otevřeným fakturám vydaným: import %.2f s (přidáno %d), "
                "párování %.2f s (spárováno %d), celkem %.2f s (databáze v %s)\n",
                radku, faktur, import_s, import->pridano, parovani_s, *sparovano, import_s + parovani_s,
                qPrintable(QDir::tempPath()));
    stopky.restart();
    const auto znovu = sparuj_vypisy(db);
    if (!znovu)
        return selhani(znovu.chyba());
    std::printf("párování znovu (nic nového): %.2f s (spárováno %d)\n", stopky.nsecsElapsed() / 1e9, *znovu);
    return 0;
}
