// The payroll outputs over a company of 500 workers with a year of gross wages (ten entries a
// worker and month, 60 000 rows): one filter keystroke in "Hrubé mzdy" (the list with a worker
// condition and its first screen painted again).
#include "mereni.h"
#include "db/transakce.h"
#include "db/zaznam.h"
#include "payroll/prohlizeni_mezd.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTableView>

namespace {

const int pocet_pracovniku = 500;
const int polozek_za_mesic = 10;

// The entries of a month as the previous version's payroll writes them: the pay columns of the
// worker's wage, each with its days, hours and amounts, on the worker's cost centre.
bool vloz_hrube_mzdy(const QSqlDatabase& db)
{
    Transakce transakce(db);
    VkladaniZaznamu vkladani(db, QStringLiteral("HRUBE"),
                             {QStringLiteral("MESIC"), QStringLiteral("CISLO_PRACOVNIKA"), QStringLiteral("PRIJMENI"),
                              QStringLiteral("JMENO"), QStringLiteral("MODUL"), QStringLiteral("SLOUPEC"),
                              QStringLiteral("SLOUPEC_SLOVY"), QStringLiteral("DNY_OD"), QStringLiteral("HOD_OD"),
                              QStringLiteral("DATUM"), QStringLiteral("STREDISKO"), QStringLiteral("VYKON"),
                              QStringLiteral("KC1"), QStringLiteral("KC_CEL"), QStringLiteral("TEXT")});
    for (int mesic = 1; mesic <= 12; ++mesic) {
        const QDate konec = QDate(2023, mesic, 1).addMonths(1).addDays(-1);
        for (int cislo = 1; cislo <= pocet_pracovniku; ++cislo)
            for (int sloupec = 1; sloupec <= polozek_za_mesic; ++sloupec) {
                const double kc = 1000 + cislo % 37 * 100 + sloupec * 12.5;
                const auto vlozeno = vkladani.vloz({mesic, cislo, QStringLiteral("Novák%1").arg(cislo % 97),
                                                    QStringLiteral("Jan"), 1, sloupec,
                                                    QStringLiteral("Sloupec %1").arg(sloupec), 2, 16, konec,
                                                    cislo % 5 + 1, 100 + sloupec, kc, kc, QStringLiteral("Výroba")});
                if (!vlozeno) {
                    std::fprintf(stderr, "%s\n", qPrintable(vlozeno.chyba()));
                    return false;
                }
            }
    }
    const Stav potvrzeno = transakce.potvrd();
    if (!potvrzeno)
        std::fprintf(stderr, "%s\n", qPrintable(potvrzeno.chyba()));
    return potvrzeno.ok();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikace(argc, argv);
    DomovMereni domov;
    if (!domov.vyber_vzorovou_firmu() || !domov.dm.otevri_databazi() || !vloz_hrube_mzdy(domov.dm.dbData()))
        return 1;

    AgendaForm hrube(hrube_mzdy());
    hrube.resize(1200, 700);
    hrube.show();
    QApplication::processEvents();
    vypis_casy("úhoz do filtru Číslo pracovníka v Hrubých mzdách (500 pracovníků × 12 měsíců × 10 položek) po "
               "překreslení mřížky, cíl 50 ms",
               mer_uhozy(hrube.filtr(QStringLiteral("scfCisloPracovnika")), hrube.mrizka(), 30, QStringLiteral("123456789")));

    // Further figures of the payroll outputs over the same company follow here.
    return 0;
}
