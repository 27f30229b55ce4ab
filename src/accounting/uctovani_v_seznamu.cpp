/*
 * Attaches posting to a document agenda. It creates four actions on the agenda; acUctovani posts
 * or un-posts the current record depending on its UCT_DOKLAD. It also replaces the agenda's delete
 * handler so that posted documents are refused. zmena_radku keeps the actions in step with the
 * current row: it is connected to radek_zmenen and called once at construction. sloupec_zauctovani
 * gives the SQL column that shows the posting state in a grid.
 */
#include "accounting/uctovani_v_seznamu.h"

#include "accounting/uctovani_dokladu.h"
#include "ui/agenda.h"
#include "ui/akce.h"
#include "ui/okna.h"

#include <QAction>

// The agenda is the QObject parent, so this object is destroyed with it and the agenda_ reference
// stays valid for as long as this object exists.
UctovaniVSeznamu::UctovaniVSeznamu(AgendaForm& agenda, DruhDokladu druh, Navrh navrh, bool tlacitka)
    : QObject(&agenda), agenda_(agenda)
{
    acPridatZauctovani = vytvor_akci(&agenda, QStringLiteral("acPridatZauctovani"), QStringLiteral("Nové zaúčtování"),
                                     QStringLiteral("Navrhne zaúčtování dokladu do účetního deníku"));
    acSmazatZauctovani = vytvor_akci(&agenda, QStringLiteral("acSmazatZauctovani"), QStringLiteral("Odúčtovat"),
                                     QStringLiteral("Odstraní zaúčtování dokladu z účetního deníku"));
    acKnihaUcetniDenik = vytvor_akci(&agenda, QStringLiteral("acKnihaUcetniDenik"), QStringLiteral("Ukázat zaúčtování"),
                                     QStringLiteral("Ukáže záznamy účetního deníku tohoto dokladu"));
    // It starts with the posting text, and zmena_radku changes the text for each row.
    acUctovani = vytvor_akci(&agenda, QStringLiteral("acUctovani"), acPridatZauctovani->text(), QStringLiteral("Účtování"));
    connect(acPridatZauctovani, &QAction::triggered, this, [this, druh, navrh] {
        const int id = agenda_.aktualni_id();
        // An id of 0 or less means there is no current record.
        if (id <= 0)
            return;
        const auto n = navrh(id);
        // What ukaz_chybu returns for the proposal's error decides whether posting goes on; on
        // false the action stops.
        if (!ukaz_chybu(&agenda_, n.chyba()))
            return;
        // The grid is refreshed at the same id only after posting succeeds, so the new UCT_DOKLAD
        // is shown.
        if (nove_zauctovani(&agenda_, druh, id, n->polozky, n->mesic, n->doklad))
            agenda_.obnov_mrizku(id);
    });
    connect(acSmazatZauctovani, &QAction::triggered, this, [this, druh] {
        const int id = agenda_.aktualni_id();
        if (id > 0 && odauctovat(&agenda_, druh, id))
            agenda_.obnov_mrizku(id);
    });
    connect(acKnihaUcetniDenik, &QAction::triggered, this, [this, druh] {
        if (agenda_.aktualni_id() > 0)
            ukaz_zauctovani(&agenda_, druh, agenda_.aktualni_id());
    });
    connect(acUctovani, &QAction::triggered, this, [this] {
        // UCT_DOKLAD above 0 routes to un-posting, otherwise to posting. Triggering only an
        // enabled action means a document marked -1, which has both actions disabled, does
        // nothing.
        QAction* akce = agenda_.aktualni_zaznam().value(QStringLiteral("UCT_DOKLAD")).toInt() > 0 ? acSmazatZauctovani
                                                                                                 : acPridatZauctovani;
        if (akce->isEnabled())
            akce->trigger();
    });
    if (tlacitka) {
        agenda.pridej_tlacitko(acUctovani);
        agenda.pridej_tlacitko(acKnihaUcetniDenik);
    }
    // A posted document is refused before the question.
    disconnect(agenda.acSmazat, &QAction::triggered, &agenda, nullptr);
    connect(agenda.acSmazat, &QAction::triggered, this, [this] {
        if (agenda_.aktualni_zaznam().value(QStringLiteral("UCT_DOKLAD")).toInt() > 0) {
            ukaz_chybu(&agenda_, QStringLiteral("Doklad je již zaúčtování - nelze editovat."));
            return;
        }
        // Any other record is deleted the way the agenda would do it, with its own confirmation
        // question.
        agenda_.smaz_zaznam(agenda_.popis().otazka_smazani);
    });
    connect(&agenda, &AgendaForm::radek_zmenen, this, &UctovaniVSeznamu::zmena_radku);
    // The call sets the actions for the row shown at construction, before any change signal
    // arrives.
    zmena_radku(agenda.aktualni_id());
}

void UctovaniVSeznamu::zmena_radku(int id)
{
    // With no current row the state is taken as 0.
    const int zauctovano = id > 0 ? agenda_.aktualni_zaznam().value(QStringLiteral("UCT_DOKLAD")).toInt() : 0;
    acPridatZauctovani->setEnabled(id > 0 && zauctovano == 0);
    acSmazatZauctovani->setEnabled(id > 0 && zauctovano > 0);
    acKnihaUcetniDenik->setEnabled(id > 0);
    // A document blocked against posting (-1) has nothing to post or un-post.
    acUctovani->setVisible(id > 0 && zauctovano >= 0);
    // With UCT_DOKLAD 15 the button reads "Odúčtovat"; with 0 it reads "Nové zaúčtování".
    acUctovani->setText(zauctovano > 0 ? acSmazatZauctovani->text() : acPridatZauctovani->text());
}

QString sloupec_zauctovani(const QString& tabulka)
{
    // The table name prefixes the column, so "F" gives F.UCT_DOKLAD. The value -1 shows
    // 'Neúčtovat', NULL or 0 shows '---', and any other value shows its number as text.
    return QStringLiteral("CASE WHEN %1.UCT_DOKLAD = -1 THEN 'Neúčtovat' WHEN COALESCE(%1.UCT_DOKLAD, 0) = 0 THEN '---' "
                          "ELSE CAST(%1.UCT_DOKLAD AS VARCHAR(11)) END AS UCT_DOKLAD_SLOVY")
        .arg(tabulka);
}
