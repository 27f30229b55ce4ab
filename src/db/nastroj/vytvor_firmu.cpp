// Creates the company databases the build ships: the empty model the tests copy and the
// sample company a first start copies. It links only the data layer, so nothing the tests
// need waits for the command-line tool or the forms.
#include "core/datovy_paket.h"
#include "db/firebird_koren.h"
#include "db/firma_db.h"
#include "db/prostredi.h"
#include "db/vychozi_pristup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <functional>

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    QTextStream chyby(stderr);
    const QStringList argumenty = QCoreApplication::arguments().mid(1);
    if (argumenty.size() != 1 && argumenty.size() != 2) {
        chyby << "Použití: tarvel-vytvor-firmu SOUBOR [VZOROVA_OSNOVA.xml]\n";
        return 2;
    }
    if (const Stav koren = priprav_firebird(Prostredi::vychozi().koren_firebirdu()); !koren) {
        chyby << koren.chyba() << "\n";
        return 1;
    }
    std::function<Stav(QSqlDatabase&)> naplneni;
    if (argumenty.size() == 2) {
        auto osnova = DatovyPaket::nacti(argumenty.at(1));
        if (!osnova) {
            chyby << osnova.chyba() << "\n";
            return 1;
        }
        naplneni = [osnova = *osnova](QSqlDatabase& db) { return napln_vzorovou_firmu(db, osnova); };
    }
    UmisteniDatabaze kde;
    kde.soubor = QFileInfo(argumenty.first()).absoluteFilePath();
    kde.uzivatel = vychozi_pristup::uzivatel;
    if (const Stav stav = vytvor_databazi_firmy(kde, naplneni); !stav) {
        chyby << "Databázi se nepodařilo vytvořit: " << stav.chyba() << "\n";
        return 1;
    }
    return 0;
}
