// The payroll outputs over a company of 500 workers with a year of gross wages (ten entries a
// worker and month, 60 000 rows): one filter keystroke in "Hrubé mzdy" (the list with a worker
// condition and its first screen painted again); and the earnings statistics of 500 reported
// workers with a half-year of payslips (six months of twenty columns each): the half-year built
// from the installed element definitions, every value evaluated and the XML file written.
#include "mereni.h"
#include "db/transakce.h"
#include "db/zaznam.h"
#include "payroll/isp.h"
#include "payroll/prohlizeni_mezd.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>

namespace {

// 500 workers × 12 months × 10 entries gives 60 000 HRUBE rows.
const int pocet_pracovniku = 500;
const int polozek_za_mesic = 10;

// The entries of a month as the previous version's payroll writes them: the pay columns of the
// worker's wage, each with its days, hours and amounts, on the worker's cost centre.
bool vloz_hrube_mzdy(const QSqlDatabase& db)
{
    // All 60 000 rows go into one transaction and are committed once at the end.
    Transakce transakce(db);
    VkladaniZaznamu vkladani(db, QStringLiteral("HRUBE"),
                             {QStringLiteral("MESIC"), QStringLiteral("CISLO_PRACOVNIKA"), QStringLiteral("PRIJMENI"),
                              QStringLiteral("JMENO"), QStringLiteral("MODUL"), QStringLiteral("SLOUPEC"),
                              QStringLiteral("SLOUPEC_SLOVY"), QStringLiteral("DNY_OD"), QStringLiteral("HOD_OD"),
                              QStringLiteral("DATUM"), QStringLiteral("STREDISKO"), QStringLiteral("VYKON"),
                              QStringLiteral("KC1"), QStringLiteral("KC_CEL"), QStringLiteral("TEXT")});
    for (int mesic = 1; mesic <= 12; ++mesic) {
        // The last day of the month: April gives 1 May − 1 day = 30 April, and February 2023 ends
        // on the 28th.
        const QDate konec = QDate(2023, mesic, 1).addMonths(1).addDays(-1);
        for (int cislo = 1; cislo <= pocet_pracovniku; ++cislo)
            for (int sloupec = 1; sloupec <= polozek_za_mesic; ++sloupec) {
                // Because % and * bind before +, worker 40 in column 3 gets 1000 + (40 % 37) × 100
                // + 3 × 12.5 = 1337.5.
                const double kc = 1000 + cislo % 37 * 100 + sloupec * 12.5;
                // Surnames repeat every 97 workers, and the cost centre runs from 1 to 5.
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

const int prvni_cislo = 1001; // after the sample company's own workers

// Cards 1001..1500, each with 6 months × 20 columns = 120 LISTIN rows, 60 000 in all, in one
// transaction.
bool vloz_pracovniky_isp(const QSqlDatabase& db)
{
    Transakce transakce(db);
    VkladaniZaznamu karty(db, QStringLiteral("OS_KARTY"),
                          {QStringLiteral("CISLO"), QStringLiteral("PRIJMENI"), QStringLiteral("JMENO"),
                           QStringLiteral("RODNE_CISLO"), QStringLiteral("DATUM_NAROZENI"), QStringLiteral("STALY_PLAT"),
                           QStringLiteral("TPD"), QStringLiteral("OS_OH1"), QStringLiteral("OS_OH2"),
                           QStringLiteral("KOD_STATU"), QStringLiteral("SLEDOVAT_ISP")});
    VkladaniZaznamu listiny(db, QStringLiteral("LISTIN"),
                            {QStringLiteral("MESIC"), QStringLiteral("CISLO_PRACOVNIKA"), QStringLiteral("MODUL"),
                             QStringLiteral("SLOUPEC"), QStringLiteral("HODNOTA")});
    for (int i = 0; i < pocet_pracovniku; ++i) {
        const int cislo = prvni_cislo + i;
        const QDate narozeni = QDate(1960, 1, 1).addDays(i * 29);
        // Odd i adds 50 to the month in the birth number. For example, i=0 gives 1960-01-01 and
        // "600101/0000", while i=1 gives 1960-01-30 and "605130/0000".
        const int mesic = narozeni.month() + (i % 2 ? 50 : 0);
        const QString rc = narozeni.toString(QStringLiteral("yy")) + QString::number(mesic).rightJustified(2, u'0') +
                           narozeni.toString(QStringLiteral("dd")) + QStringLiteral("/0000");
        auto vlozeno = karty.vloz({cislo, QStringLiteral("Pracovník%1").arg(i), QStringLiteral("Jan"), rc, narozeni,
                                   18000 + i * 10, i % 5 ? 40.0 : 37.5, 1 + i % 7, 1000 + i % 90, QStringLiteral("CZ"), 1});
        // The loop conditions stop at the first failed insert, and a failed card insert skips that
        // worker's LISTIN rows entirely.
        for (int m = 1; m <= 6 && vlozeno; ++m)
            for (int sloupec = 1; sloupec <= 20 && vlozeno; ++sloupec)
                vlozeno = listiny.vloz({m, cislo, 1, sloupec, 100.0 * sloupec + i % 100 + 0.25 * m});
        if (!vlozeno) {
            std::fprintf(stderr, "%s\n", qPrintable(vlozeno.chyba()));
            return false;
        }
    }
    const Stav potvrzeno = transakce.potvrd();
    if (!potvrzeno)
        std::fprintf(stderr, "%s\n", qPrintable(potvrzeno.chyba()));
    return potvrzeno.ok();
}

// Times of the whole job, from the half-year deleted to the file written; empty on a failure.
std::vector<double> mer_soubor_isp(const QSqlDatabase& db, const QList<PrvekIsp>& prvky, const QString& soubor, int opakovani)
{
    std::vector<double> casy;
    for (int i = 0; i < opakovani; ++i) {
        // Half-year 1 is deleted before the stopwatch starts, so the deletion is not part of the
        // figure and every run starts from the same empty state.
        if (const Stav smazano = smaz_isp(db, 1); !smazano) {
            std::fprintf(stderr, "%s\n", qPrintable(smazano.chyba()));
            return {};
        }
        QElapsedTimer cas;
        cas.start();
        const auto vytvoreno = vytvor_isp(db, 1, prvky);
        // A failed earlier step is rewrapped as a failed result of the next type, so the error
        // reaches the single check below and is printed once.
        const auto spocteno = vytvoreno ? prepocitej_isp(db, 1) : Vysledek<int>(Chyba{vytvoreno.chyba()});
        const auto zapsano = spocteno ? zapis_isp(db, 1, soubor) : Vysledek<SouborIsp>(Chyba{spocteno.chyba()});
        // More workers than 500 in the file is accepted; fewer counts as a failure, like a failed
        // step, and any failure returns an empty list.
        if (!zapsano || zapsano->pracovniku < pocet_pracovniku) {
            std::fprintf(stderr, "%s\n", qPrintable(zapsano ? QStringLiteral("Málo pracovníků v souboru.") : zapsano.chyba()));
            return {};
        }
        casy.push_back(cas.nsecsElapsed() / 1e6);
    }
    return casy;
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
    // Unlike the name filters, this call passes a digit string as a fourth argument, matching this
    // filter on worker number.
    vypis_casy("úhoz do filtru Číslo pracovníka v Hrubých mzdách (500 pracovníků × 12 měsíců × 10 položek) po "
               "překreslení mřížky, cíl 50 ms",
               mer_uhozy(hrube.filtr(QStringLiteral("scfCisloPracovnika")), hrube.mrizka(), 30, QStringLiteral("123456789")));

    // The payroll form is closed before the ISP workers are added.
    hrube.close();

    if (!vloz_pracovniky_isp(domov.dm.dbData()))
        return 1;
    // The element definitions come from a file in the template folder; if loading fails, the error
    // is printed and the run ends.
    const auto prvky = nacti_prvky_isp(QDir(domov.dm.slozka_sablon).filePath(soubor_prvku_isp));
    if (!prvky) {
        std::fprintf(stderr, "%s\n", qPrintable(prvky.chyba()));
        return 1;
    }
    // Five runs, each writing isp.xml into the temporary folder over the previous one.
    const auto casy = mer_soubor_isp(domov.dm.dbData(), *prvky, QDir(domov.dm.dir_docasne).filePath(QStringLiteral("isp.xml")), 5);
    // An empty list means a step failed and its message has already been printed.
    if (casy.empty())
        return 1;
    vypis_casy("soubor ISP pro 500 pracovníků (vytvořit, přepočítat vše, zapsat XML), cíl 5 s", casy);
    return 0;
}
