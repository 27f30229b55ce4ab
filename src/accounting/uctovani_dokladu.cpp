/*
 * Runs the three posting actions of a document agenda. Each action reloads the document by kind
 * and id, opens the company journal through denik_firmy, and reports any failure with ukaz_chybu
 * before returning. Posting opens a dialog before writing; un-posting asks twice; showing reads
 * the journal view before opening it. parametry_firmy fills the year, the three VAT rates and
 * today's date from dm().
 */
#include "accounting/uctovani_dokladu.h"

#include "accounting/tform160.h"
#include "accounting/tform200.h"
#include "db/hodnoty.h"
#include "db/tdm.h"
#include "legacy/slozka_dat.h"
#include "ui/okna.h"
#include "ui/tfdotaz.h"

#include <QInputDialog>
#include <QMessageBox>

Vysledek<DenikT7> denik_firmy()
{
    // The journal folder setting is read at the newest date on every call, so a changed setting
    // takes effect at the next action.
    const auto nastavena = dm().hodnota_text(QStringLiteral("fir_dir_dat_tarvel7"), nejnovejsi_datum());
    if (!nastavena)
        return Chyba{nastavena.chyba()};
    // The configured folder is resolved with the drive units from the program settings file; an
    // unresolvable folder returns its error.
    const auto slozka = slozka_dat(*nastavena, jednotky_z_nastaveni(dm().soubor_nastaveni()));
    if (!slozka)
        return Chyba{slozka.chyba()};
    return DenikT7(*slozka);
}

ParametryZauctovani parametry_firmy(int mesic, int doklad)
{
    ParametryZauctovani p;
    p.mesic = mesic;
    p.doklad = doklad;
    p.rok = dm().ucetni_rok;
    // The company's three VAT rates are passed in the order s1, s2, s3.
    p.sazby = {double(dm().s1), double(dm().s2), double(dm().s3)};
    p.dnes = QDate::currentDate();
    return p;
}

bool nove_zauctovani(QWidget* rodic, DruhDokladu druh, int id, const QList<PolozkaUctovani>& navrh, int mesic,
                     int doklad)
{
    const auto nacteny = nacti_doklad(dm().dbData(), druh, id);
    if (!nacteny) {
        ukaz_chybu(rodic, nacteny.chyba());
        return false;
    }
    // UCT_DOKLAD is 0 for a free document, positive once posted and negative when marked not to be
    // posted; posted and marked documents are refused before the dialog opens.
    if (nacteny->uct_doklad != 0) {
        ukaz_chybu(rodic, nacteny->uct_doklad > 0 ? QStringLiteral("Doklad je již zaúčtován.")
                                                  : QStringLiteral("Doklad je označen jako neúčtovaný."));
        return false;
    }
    TForm200 dialog(rodic);
    dialog.nastav(mesic, doklad, navrh);
    // Cancelling the dialog returns false and writes nothing.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const auto denik = denik_firmy();
    if (!denik) {
        ukaz_chybu(rodic, denik.chyba());
        return false;
    }
    // The month and document number come from the dialog rather than the proposal, because the
    // user can change them there.
    const auto zauctovano = zauctuj(dm().dbData(), *denik, *nacteny, dialog.polozky(),
                                    parametry_firmy(dialog.mesic(), dialog.doklad()));
    if (!zauctovano) {
        ukaz_chybu(rodic, zauctovano.chyba());
        return false;
    }
    return true;
}

bool odauctovat(QWidget* rodic, DruhDokladu druh, int id)
{
    const auto nacteny = nacti_doklad(dm().dbData(), druh, id);
    if (!nacteny) {
        ukaz_chybu(rodic, nacteny.chyba());
        return false;
    }
    if (!dotaz(QStringLiteral("Opravdu chcete smazat z Tarvel7 zaúčtování dokladu?"), rodic))
        return false;
    QInputDialog ochrana(rodic);
    ochrana.setObjectName(QStringLiteral("FOchrana"));
    ochrana.setWindowTitle(QStringLiteral("Ochrana před nechtěným smazáním."));
    ochrana.setLabelText(QStringLiteral("Napište: smazat"));
    ochrana.setInputMode(QInputDialog::TextInput);
    // The typed text must equal "smazat" exactly; "Smazat" or " smazat" cancels the un-posting.
    if (ochrana.exec() != QDialog::Accepted || ochrana.textValue() != QLatin1String("smazat"))
        return false;
    const auto denik = denik_firmy();
    if (!denik) {
        ukaz_chybu(rodic, denik.chyba());
        return false;
    }
    const Stav odauctovano = odauctuj(dm().dbData(), *denik, *nacteny);
    if (!odauctovano) {
        ukaz_chybu(rodic, odauctovano.chyba());
        return false;
    }
    return true;
}

void ukaz_zauctovani(QWidget* rodic, DruhDokladu druh, int id)
{
    const auto nacteny = nacti_doklad(dm().dbData(), druh, id);
    if (!nacteny) {
        ukaz_chybu(rodic, nacteny.chyba());
        return;
    }
    const auto denik = denik_firmy();
    if (!denik) {
        ukaz_chybu(rodic, denik.chyba());
        return;
    }
    // The view is opened on the document's batch and journal document number; obnov() reads the
    // view before it is shown, so a read failure shows an error and no view opens.
    TForm160 pohled(*denik, puvod_dokladu(druh), nacteny->uct_davka, nacteny->uct_doklad, rodic);
    if (const Stav precteno = pohled.obnov(); !precteno) {
        ukaz_chybu(rodic, precteno.chyba());
        return;
    }
    pohled.exec();
}
