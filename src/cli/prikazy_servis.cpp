/*
 * Runs service pass 1: loads the system value definitions, reads the company journal through
 * denik_firmy, hands it to servisni_chod1 and prints the message zprava_chodu1 makes from the
 * result; any failing step ends the command with its error.
 */
#include "cli/prikazy_servis.h"

#include "cli/prikaz.h"
#include "cli/prikazy_zauctovani.h"
#include "db/prostredi.h"
#include "service/servisni_chod.h"

int prikaz_servis_chod1(Volani& volani)
{
    QSqlDatabase& db = volani.spojeni().db();
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto denik = denik_firmy(db, *definice);
    if (!denik)
        return volani.selhani(denik.chyba());
    const auto opraveno = servisni_chod1(db, *denik);
    if (!opraveno)
        return volani.selhani(opraveno.chyba());
    volani.hotovo(zprava_chodu1(*opraveno));
    return 0;
}
