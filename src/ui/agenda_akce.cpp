// The standard actions of an agenda: adding, editing, copying and deleting through the detail
// dialog and the row functions of db/zaznam, the preview and the outputs, picking.
#include "ui/agenda.h"

#include "db/tdm.h"
#include "db/zaznam.h"
#include "ui/nahled.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/tfdotaz.h"
#include "ui/tfskupiny.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>

void AgendaForm::vytvor_akce()
{
    // vytvor_akci adds each action to this form, so its shortcuts work here; the key list is
    // optional.
    const auto akce = [this](const char* nazev, const char* text, const char* napoveda, QList<QKeySequence> klavesy = {}) {
        return vytvor_akci(this, QString::fromLatin1(nazev), QString::fromUtf8(text), QString::fromUtf8(napoveda),
                           std::move(klavesy));
    };
    acPridat = akce("acPridat", "Přidat", "Přidat nový záznam", {Qt::Key_Insert});
    acOpravit = akce("acOpravit", "Opravit", "Opravit existující záznam");
    acKopirovat = akce("acKopirovat", "Kopírovat", "", {QKeySequence(Qt::CTRL | Qt::Key_K)});
    acSmazat = akce("acSmazat", "Smazat", "Smazat záznam");
    acObnovit = akce("acObnovit", "Obnovit zobrazení", "Obnovit zobrazení v počítačové síti", {Qt::Key_F5});
    // The hint matches nahled(): with nahled_radku only the current record is previewed, otherwise
    // the whole shown list.
    acNahled = akce("acNahled", "Náhled",
                    popis_.nahled_radku ? "Náhled na aktuální záznam s možností tisku, exportu nebo sdílení."
                                        : "Náhled na zobrazený seznam s možností tisku, exportu nebo sdílení.");
    acVystupy = akce("acVystupy", "Výstupy", "Tiskové výstupy a exporty dat");
    acVybrat = akce("acVybrat", "Vybrat", "Přenést záznam do druhé agendy");
    acZpet = akce("acZpet", "Zpět", "", {Qt::Key_Escape});
    acVse = akce("acVse", "Vše", "Zrušení filtru, zobrazení všech záznamů");
    acKopirovat->setVisible(popis_.kopirovat);
    // Disabling as well as hiding means trigger() does nothing, so vyber_nebo_oprav and the Insert
    // key cannot add a record to an agenda that is only for editing.
    acPridat->setVisible(!popis_.jen_oprava);
    acPridat->setEnabled(!popis_.jen_oprava);
    // tlacitko_akce hides an action's button together with the action, so these lines also remove
    // the buttons.
    acNahled->setVisible(!popis_.sablona.isEmpty());
    acVystupy->setVisible(!popis_.skupina_vystupu.isEmpty());

    connect(acPridat, &QAction::triggered, this, [this] { otevri_detail(DetailDialog::Pridat); });
    connect(acOpravit, &QAction::triggered, this, [this] { otevri_detail(DetailDialog::Opravit); });
    connect(acKopirovat, &QAction::triggered, this, [this] { otevri_detail(DetailDialog::Kopirovat); });
    // The question text comes from the agenda's declaration.
    connect(acSmazat, &QAction::triggered, this, [this] { smaz_zaznam(popis_.otazka_smazani); });
    connect(acObnovit, &QAction::triggered, this, [this] { obnov_mrizku(); });
    connect(acVybrat, &QAction::triggered, this, &AgendaForm::vybrano);
    connect(acZpet, &QAction::triggered, this, &AgendaForm::zavreno);
    connect(acVse, &QAction::triggered, this, [this] {
        pnFiltr->vycisti();
        grSeznam->setFocus();
    });
    connect(acNahled, &QAction::triggered, this, &AgendaForm::nahled);
    connect(acVystupy, &QAction::triggered, this, &AgendaForm::vystupy);
}

// An empty error text means the write succeeded. Otherwise the text is shown in a warning and the
// result is false, so the callers refresh the grid only after a successful write.
bool AgendaForm::zapsano(const QString& chyba)
{
    if (!chyba.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Tarvel"), chyba);
    return chyba.isEmpty();
}

void AgendaForm::otevri_detail(int tag)
{
    // Editing and copying need a current record; an ID of zero or less means there is none.
    if (tag != DetailDialog::Pridat && aktualni_id() <= 0)
        return;
    // An agenda with its own document handler takes over the whole edit; the handler returns the
    // ID of the written record, if any, and the grid is refreshed onto it.
    if (popis_.doklad) {
        if (const auto zapsany = popis_.doklad(*this, tag))
            obnov_mrizku(*zapsany);
        grSeznam->setFocus();
        return;
    }
    if (!popis_.detail)
        return;
    // The dialog is deleted when this method returns. Tag is set before exec because showEvent
    // reads it to choose the field to focus.
    std::unique_ptr<DetailDialog> dialog(popis_.detail(this));
    dialog->Tag = tag;
    // Opravit and Kopirovat both load the current record, so a copy starts with that record's
    // values and is then inserted as a new row.
    if (tag == DetailDialog::Pridat)
        dialog->nastav_vychozi();
    else
        dialog->nastav(aktualni_zaznam());
    // Taken before the modal exec, so the update goes to the record whose values were loaded into
    // the dialog.
    const int id = aktualni_id();
    if (dialog->exec() == QDialog::Accepted) {
        // Only Opravit updates. Pridat and Kopirovat both insert, and on success the grid moves to
        // the new row's ID.
        if (tag == DetailDialog::Opravit) {
            if (zapsano(oprav_zaznam(dm().dbData(), popis_.tabulka, id, dialog->hodnoty()).chyba()))
                obnov_mrizku(id);
        } else if (const auto nove = vloz_zaznam(dm().dbData(), popis_.tabulka, dialog->hodnoty());
                   zapsano(nove.chyba())) {
            obnov_mrizku(*nove);
        }
    }
    grSeznam->setFocus();
}

void AgendaForm::smaz_zaznam(const QString& otazka)
{
    const int id = aktualni_id();
    // If there is no record or the user declines, nothing is deleted and only the focus returns to
    // the grid.
    if (id <= 0 || !::dotaz(otazka, this)) {
        grSeznam->setFocus();
        return;
    }
    const int radek = grSeznam->currentIndex().row();
    // The ID of the row above is read before the delete, so the refreshed grid can land on the
    // neighbour. On the first row it is 0.
    const int predchozi = radek > 0 ? model_->hodnota(radek - 1, QStringLiteral("ID")).toInt() : 0;
    // An agenda may supply its own delete; otherwise the row is deleted by ID from the agenda's
    // table.
    const Stav smazano = popis_.smazat ? popis_.smazat(id) : ::smaz_zaznam(dm().dbData(), popis_.tabulka, id);
    if (zapsano(smazano.chyba())) {
        // Example: deleting row 0 gives predchozi 0, so the grid is refreshed with -1 and then
        // moved to the new first row, which was row 1. Any other row moves to the row that was
        // above it.
        obnov_mrizku(predchozi > 0 ? predchozi : -1);
        if (predchozi <= 0 && model_->rowCount() > 0)
            skoc_na_zaznam(model_->hodnota(0, QStringLiteral("ID")).toInt());
    }
    grSeznam->setFocus();
}

void AgendaForm::vyber_nebo_oprav()
{
    // In picking mode choosing takes priority; otherwise the record is opened for editing, but
    // only while that action is enabled.
    if (acVybrat->isVisible() && acVybrat->isEnabled())
        acVybrat->trigger();
    else if (acOpravit->isEnabled())
        acOpravit->trigger();
}

void AgendaForm::nahled()
{
    if (popis_.sablona.isEmpty())
        return;
    const int id = aktualni_id();
    // A row preview needs a current record; a list preview does not.
    if (popis_.nahled_radku && id <= 0)
        return;
    // The preview gets the grid's own SQL text, its bound values and the filter description, so it
    // shows the rows the grid shows.
    const SqlPrikaz seznam = prikaz();
    // Grid repainting is held off while the preview runs and turned back on before anything else.
    grSeznam->setUpdatesEnabled(false);
    const Stav hotovo = nahled_seznamu(popis_.sablona, seznam.text, seznam.hodnoty, popis_filtru(), this,
                                       popis_.nahled_radku ? std::optional<int>(id) : std::nullopt);
    grSeznam->setUpdatesEnabled(true);
    // If the current record moved while the preview ran, the grid jumps back to it before any
    // error is shown.
    if (id > 0 && aktualni_id() != id)
        skoc_na_zaznam(id);
    zapsano(hotovo.chyba());
}

void AgendaForm::vystupy()
{
    ZdrojVystupu zdroj;
    // The source holds the selection model and callbacks rather than copied values, so the outputs
    // read the grid and filters as they are when they are asked.
    zdroj.vyber = grSeznam->selectionModel();
    zdroj.hodnota = [this](int radek, const QString& pole) { return model_->hodnota(radek, pole); };
    zdroj.prikaz = [this] { return prikaz(); };
    zdroj.aktualni_id = [this] { return aktualni_id(); };
    zdroj.filtr = [this] { return popis_filtru(); };
    zdroj.hodnota_filtru = [this](const QString& nazev) {
        // A filter name that does not exist gives an empty text.
        const QLineEdit* pole = filtr(nazev);
        return pole ? pole->text() : QString();
    };
    // The outputs shown are the agenda's own group, with the fields the agenda declares for them.
    TFSkupiny::jedina(window())->zobraz(popis_.skupina_vystupu, QStringLiteral("Tiskové výstupy"), popis_.pole_vystupu,
                                        zdroj);
}
