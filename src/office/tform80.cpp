/*
 * Defines the "Informace" agenda. informace() describes the INFORMACE table, its two grid columns,
 * one search filter and tform81 as the factory for the card. TForm80 is built from that
 * description; it adds tooltips and a read-only pane beside the grid that shows the POZNAMKA of
 * the current row. validace blocks saving a card without a title or a text and only warns when
 * keywords are missing.
 */
#include "office/tform80.h"

#include "ui/detail.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

// A field that holds only spaces counts as empty. Both blocking messages can appear together;
// missing keywords only add a warning, which does not block saving.
void validace(const DetailDialog& d, QStringList& blokujici, QStringList& varovani)
{
    if (d.text(QStringLiteral("scPopis")).trimmed().isEmpty())
        blokujici << QStringLiteral("Popis musí být vyplněn.");
    if (d.text(QStringLiteral("scPoznamka")).trimmed().isEmpty())
        blokujici << QStringLiteral("Poznámka musí být vyplněna.");
    if (d.text(QStringLiteral("scKlice")).trimmed().isEmpty())
        varovani << QStringLiteral("Zadejte Klíčová slova pro zlepšení vyhledávání.");
}

DetailDialog* tform81(QWidget* rodic)
{
    PoleDetailu klice = pole_detailu("KLICE", "scKlice", "Klíčová slova", PoleDetailu::Druh::Text, 200,
                             "Rozlišovací slova (klíče) pro snadné zatřiďování a vyhledávání informace.");
    // Keywords are typed as they are searched for: plain letters, so no accent spoils a match.
    klice.znaky = QStringLiteral("[A-Za-z0-9 _]");
    klice.napoveda_popisku = QStringLiteral("Pouze znaky bez diakritiky oddělené mezerou");
    PoleDetailu poznamka = pole_detailu("POZNAMKA", "scPoznamka", "Poznámka", PoleDetailu::Druh::Memo, 30000,
                                "Podrobný popis informace. Zde zadejte a podrobně rozveďte vlastní informaci.");
    // The card is created on the heap with rodic as its Qt parent and returned to the caller.
    auto* dialog = new DetailDialog(
        QStringLiteral("TForm81"), QStringLiteral("Informace"),
        {pole_detailu("POPIS", "scPopis", "Popis", PoleDetailu::Druh::Text, 50, "Stručný a přehledný popis informace."),
         klice, poznamka}, validace,
        rodic);
    dialog->acUlozit->setToolTip(QStringLiteral("Uložit údaje a návrat zpět do přehledu informací."));
    dialog->pole_pri_oprave = QStringLiteral("scPoznamka");
    // The card opens at 640×520, larger than its three fields would need, to give room to the
    // 30000-character note.
    dialog->resize(640, 520);
    return dialog;
}

} // namespace

PopisAgendy informace()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm80");
    p.titulek = QStringLiteral("Informace");
    p.tabulka = QStringLiteral("INFORMACE");
    p.select = QStringLiteral("SELECT * FROM INFORMACE");
    p.razeni = QStringLiteral("ORDER BY POPIS");
    p.sloupce = {sloupec_agendy("POPIS", "Název", 300), sloupec_agendy("KLICE", "Rozlišovací klíče", 300)};
    // The search matches POPIS and also the dalsi_sloupce POZNAMKA and KLICE, which are all three
    // fields named in its tooltip.
    FiltrAgendy hledani = filtr_agendy("scHledani", "Hledání", FiltrAgendy::Druh::Obsahuje, "POPIS",
                                       "Filtrování podle všech polí: Názvu, Klíčových slov i Poznámky.");
    hledani.dalsi_sloupce = {QStringLiteral("POZNAMKA"), QStringLiteral("KLICE")};
    hledani.hledani = true;
    p.filtry = {hledani};
    p.sablona = QStringLiteral("informace_karta");
    p.nahled_radku = true;
    // The agenda builds its card through tform81.
    p.detail = tform81;
    return p;
}

TForm80::TForm80(QWidget* rodic) : AgendaForm(informace(), rodic)
{
    mrizka()->setToolTip(QStringLiteral("Přehled informací"));
    acPridat->setToolTip(QStringLiteral("Přidat nový záznam."));
    acOpravit->setToolTip(QStringLiteral("Opravit existující záznam."));
    acSmazat->setToolTip(QStringLiteral("Smazání aktuálního záznamu."));
    acObnovit->setToolTip(QStringLiteral("Obnovení zobrazení v počítačové síti."));
    acVse->setToolTip(QStringLiteral("Zrušení filtru a zobrazení všech záznamů."));

    scPoznamka = new QPlainTextEdit(this);
    scPoznamka->setObjectName(QStringLiteral("scPoznamka"));
    scPoznamka->setReadOnly(true);
    scPoznamka->setToolTip(QStringLiteral("Rychlý zobrazení poznámky aktuálního záznamu."));
    pridej_vedle_mrizky(scPoznamka, 1.0 / 3);
    // The pane follows radek_zmenen. An id of 0 or less, meaning no current row, clears it;
    // otherwise it shows the POZNAMKA of the current record.
    connect(this, &AgendaForm::radek_zmenen, this, [this](int id) {
        scPoznamka->setPlainText(id > 0 ? aktualni_zaznam().value(QStringLiteral("POZNAMKA")).toString() : QString());
    });
}
