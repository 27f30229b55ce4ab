// One filter keystroke in the property registers, measured from the key to the first screen of
// the grid painted again: the name filter of 50 000 items of small property and of 10 000
// asset cards. Goal: 50 ms each.
#include "mereni.h"
#include "db/transakce.h"
#include "db/zaznam.h"
#include "property/tform121.h"
#include "property/tform26.h"

#include <QApplication>
#include <QTableView>

namespace {

// The rows cycle through these six names by i % 6 and append their own number, which makes every
// name unique: i=8 gives 8 % 6 = 2, so "Monitor 8".
const QStringList nazvy{QStringLiteral("Kancelářská židle"), QStringLiteral("Psací stůl"), QStringLiteral("Monitor"),
                        QStringLiteral("Skříň policová"), QStringLiteral("Tiskárna laserová"), QStringLiteral("Vrtačka")};

// The rows of one table in one unit, each made by the function from its number.
bool napln_tabulku(const QSqlDatabase& db, const QString& tabulka, const QStringList& sloupce, int pocet,
                   const std::function<QVariantList(int)>& radek)
{
    // All rows go into one transaction. The first failed insert prints its error and returns false
    // before the commit.
    Transakce transakce(db);
    VkladaniZaznamu vkladani(db, tabulka, sloupce);
    for (int i = 0; i < pocet; ++i)
        if (const auto id = vkladani.vloz(radek(i)); !id) {
            std::fprintf(stderr, "%s\n", qPrintable(id.chyba()));
            return false;
        }
    // A failed commit also returns false, but unlike a failed insert it prints nothing.
    return transakce.potvrd().ok();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikace(argc, argv);
    DomovMereni domov;
    Tdm& dm = domov.dm;
    if (!domov.vyber_vzorovou_firmu() || !dm.otevri_databazi())
        return 1;
    const QSqlDatabase db = dm.dbData();
    // The 200 rooms are inserted first, so every MISTNOST value the later tables use, i % 200 + 1,
    // lies in 1..200. The || chain stops at the first table that fails.
    if (!napln_tabulku(db, QStringLiteral("MISTNOST"), {QStringLiteral("CISLO"), QStringLiteral("NAZEV")}, 200,
                       [](int i) { return QVariantList{i + 1, QStringLiteral("Místnost %1").arg(i + 1)}; })
        || !napln_tabulku(db, QStringLiteral("DHIM"),
                          {QStringLiteral("STRED"), QStringLiteral("MISTNOST"), QStringLiteral("OSOBA"), QStringLiteral("SKUPINA"),
                           QStringLiteral("CISLO"), QStringLiteral("NAZEV"), QStringLiteral("KUSY"), QStringLiteral("CENA"),
                           QStringLiteral("CELKEM"), QStringLiteral("MES_ZAR"), QStringLiteral("ROK_ZAR")},
                          50000,
                          [](int i) {
                              // Traced for i=7: STRED 7, MISTNOST 8, OSOBA 7, SKUPINA 7, CISLO
                              // "DDM-000007", KUSY 3, CELKEM 3 × 1500.5 = 4501.5, month 8, year
                              // 2007.
                              return QVariantList{i % 10, i % 200 + 1, i % 30, i % 12, QStringLiteral("DDM-%1").arg(i, 6, 10, QLatin1Char('0')),
                                                  nazvy[i % nazvy.size()] + QStringLiteral(" %1").arg(i), 1 + i % 5, 1500.5,
                                                  (1 + i % 5) * 1500.5, 1 + i % 12, 2000 + i % 24};
                          })
        || !napln_tabulku(db, QStringLiteral("HIM"),
                          {QStringLiteral("INV_CISLO"), QStringLiteral("NAZEV"), QStringLiteral("VSTUPNI_CENA_UCETNI_11"),
                           QStringLiteral("OPRAVKY_UCETNI_11"), QStringLiteral("ZBYTKOVA_HODNOTA"), QStringLiteral("MESIC_ZARAZENI"),
                           QStringLiteral("ROK_ZARAZENI"), QStringLiteral("STREDISKO"), QStringLiteral("MISTNOST"),
                           QStringLiteral("UCETNI_SKUPINA"), QStringLiteral("ODPISOVA_SKUPINA")},
                          10000, [](int i) {
                              // Traced for i=7: "HIM-000007", residual value 0, month 8, year
                              // 1997, cost centre 7, room 8, UCETNI_SKUPINA 1 + 7 % 5 = 3,
                              // ODPISOVA_SKUPINA 1 + 7 % 6 = 2.
                              return QVariantList{QStringLiteral("HIM-%1").arg(i, 6, 10, QLatin1Char('0')),
                                                  nazvy[i % nazvy.size()] + QStringLiteral(" %1").arg(i), 250000, 50000, 0,
                                                  1 + i % 12, 1990 + i % 34, i % 10, i % 200 + 1, 1 + i % 5, 1 + i % 6};
                          }))
        return 1;

    TForm26 drobny;
    drobny.resize(1200, 700);
    drobny.show();
    // Lets the initial load settle before the 30 timed keystrokes.
    QApplication::processEvents();
    vypis_casy("úhoz do filtru názvu drobného majetku (50 000 položek) po překreslení mřížky",
               mer_uhozy(drobny.filtr(QStringLiteral("scNazevFiltr")), drobny.mrizka(), 30));
    // This form is closed before the long-term property form opens, so only one grid is live while
    // the second is measured.
    drobny.close();

    TForm121 dlouhodoby;
    dlouhodoby.resize(1200, 700);
    dlouhodoby.show();
    // As above, the first load finishes before timing starts.
    QApplication::processEvents();
    vypis_casy("úhoz do filtru názvu dlouhodobého majetku (10 000 karet) po překreslení mřížky",
               mer_uhozy(dlouhodoby.filtr(QStringLiteral("scNazevFiltr")), dlouhodoby.mrizka(), 30));
    return 0;
}
