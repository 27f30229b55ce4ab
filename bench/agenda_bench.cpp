// One filter keystroke in the chart of accounts holding 100 000 accounts, measured from the
// key to the first screen of the grid painted again.
#include "mereni.h"
#include "accounting/ciselniky.h"
#include "db/firma_db.h"
#include "db/tdm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikace(argc, argv);
    DomovMereni domov;
    Tdm& dm = domov.dm;
    if (!domov.vyber_vzorovou_firmu())
        return 1;
    if (!dm.otevri_databazi())
        return 1;
    // SU cycles through 100..999 and AU is TRUNC(i/900), so each pair is unique. For example,
    // i=901 gives SU 101 and AU 1, and the 100 000 rows use AU values 0..111.
    if (!napln(dm.dbData(), QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 100000) DO BEGIN "
            "INSERT INTO OSNOVA (ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI) VALUES (GEN_ID(GEN1, 1), 100 + MOD(:i, 900), "
            "TRUNC(:i / 900), 'Účet ' || :i || ' ' || SUBSTRING('abcdefghijklmnopqrstuvwxyz' FROM MOD(:i, 26) + 1 FOR 3), "
            "'AKT', 0); i = i + 1; END END")))
        return 1;

    AgendaForm agenda(uctovy_rozvrh());
    agenda.resize(1200, 700);
    agenda.show();
    // Lets the first load and paint finish, so only the keystrokes are timed.
    QApplication::processEvents();
    // Thirty keystrokes in the filter named scNazev, each timed until the grid is repainted.
    const std::vector<double> casy = mer_uhozy(agenda.filtr(QStringLiteral("scNazev")), agenda.mrizka(), 30);
    vypis_casy("úhoz do filtru účtového rozvrhu (100 000 účtů) po překreslení mřížky", casy);
    return 0;
}
