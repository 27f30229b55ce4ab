// The payroll agendas over a company of 5 000 workers: one filter keystroke in "Pracovníci"
// (the list with a surname condition and its first screen painted again).
#include "mereni.h"
#include "db/transakce.h"
#include "db/zaznam.h"
#include "payroll/tform93.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTableView>

namespace {

const int pocet_pracovniku = 5000;

// Workers numbered 1 .. 5 000 with surnames that share their starts, as a real register does.
bool vloz_pracovniky(const QSqlDatabase& db)
{
    const QStringList prijmeni = {QStringLiteral("Novák"), QStringLiteral("Svoboda"), QStringLiteral("Novotný"),
                                  QStringLiteral("Dvořák"), QStringLiteral("Černý"), QStringLiteral("Procházka")};
    Transakce transakce(db);
    VkladaniZaznamu vkladani(db, QStringLiteral("OS_KARTY"),
                             {QStringLiteral("CISLO"), QStringLiteral("PRIJMENI"), QStringLiteral("JMENO"),
                              QStringLiteral("RODNE_CISLO"), QStringLiteral("DATUM_NAROZENI"), QStringLiteral("OBEC")});
    for (int i = 1; i <= pocet_pracovniku; ++i) {
        const QDate narozeni = QDate(1960, 1, 1).addDays(i * 3);
        const auto vlozeno = vkladani.vloz({i, prijmeni[i % prijmeni.size()] + QString::number(i % 97), QStringLiteral("Jan"),
                                            narozeni.toString(QStringLiteral("yyMMdd")) + QStringLiteral("/0000"), narozeni,
                                            QStringLiteral("Lhota")});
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikace(argc, argv);
    DomovMereni domov;
    if (!domov.vyber_vzorovou_firmu() || !domov.dm.otevri_databazi() || !vloz_pracovniky(domov.dm.dbData()))
        return 1;

    TForm93 pracovnici;
    pracovnici.resize(1200, 700);
    pracovnici.show();
    QApplication::processEvents();
    vypis_casy("úhoz do filtru Příjmení v Pracovnících (5 000 pracovníků) po překreslení mřížky, cíl 50 ms",
               mer_uhozy(pracovnici.filtr(QStringLiteral("scPrijmeni")), pracovnici.mrizka(), 30));

    // Further figures of the payroll agendas over the same company follow here.
    return 0;
}
