#pragma once
// An agenda: the list form docked in the main window (or opened as a picker), built from a
// declaration: the table, the list query, its columns and filters, and the detail dialog.
// A plain codebook is one such declaration; the form does the rest: filtering as the user
// types, adding, editing, copying and deleting through the detail dialog, re-querying and
// finding the row again by its ID.
#include "core/filtr.h"
#include "core/vysledek.h"
#include "ui/deklarace.h"
#include "ui/model_agendy.h"
#include "ui/panel_filtru.h"

#include <QSqlDatabase>
#include <QWidget>
#include <functional>
#include <optional>

class DetailDialog;
class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSplitter;
class QTableView;
class QTimer;

struct RazeniAgendy {
    QString titulek;  // "Interní název"
    QString razeni;   // "ORDER BY ZKRACENY_NAZEV"
};

class AgendaForm;

struct PopisAgendy {
    QString trida;    // "TForm7": the objectName is "Form7"
    QString titulek;
    QString tabulka;  // written by add, edit and delete
    QString select;   // the list query without WHERE and ORDER BY
    QString razeni;   // "ORDER BY ..."
    QList<SloupecAgendy> sloupce;
    QList<FiltrAgendy> filtry;
    QString sablona;          // report template of "Náhled"; none: no "Náhled"
    bool nahled_radku = false; // "Náhled" prints the current row only, not the whole list
    // Group of the output chooser behind "Výstupy" (none: no "Výstupy") and up to two
    // fields of the current row the chooser shows while the user moves through the rows.
    QString skupina_vystupu;
    QStringList pole_vystupu;
    bool kopirovat = false;   // offers "Kopírovat"
    // Rows another part of the program writes: the list edits them but neither adds nor deletes.
    bool jen_oprava = false;
    // Switches of the filter panel: the conditions negated as a whole, joined by OR.
    bool negativni_filtr = false;
    bool souctovy_filtr = false;
    // The orders the user chooses from (scTrideni); the first is the default. The system
    // value of the given name keeps the choice from one opening to the next.
    QList<RazeniAgendy> razeni_volby;
    QString hodnota_razeni;
    // FROM part counting the rows the filters let through ("ADRESY a"), shown in
    // lbPocetZaznamu; empty: no count.
    QString pocet_z;
    // The detail and the picker get the whole row from the table by its ID, for lists that
    // leave long columns out of their query.
    bool cely_zaznam = false;
    std::function<DetailDialog*(QWidget* rodic)> detail;
    // A document agenda writes its rows through a dialog of its own, opened for the tag
    // (DetailDialog::Pridat, Kopirovat, Opravit) over the current row: the ID it wrote, none
    // when nothing was. It deletes its own way too (the header with its items).
    std::function<std::optional<int>(AgendaForm&, int tag)> doklad;
    std::function<Stav(int id)> smazat;
    QString otazka_smazani = QStringLiteral("Mám smazat záznam?");
    std::function<void(AgendaForm&)> doplnit; // wiring of the agenda's own (after the form is built)
};

class AgendaForm : public QWidget {
    Q_OBJECT
public:
    explicit AgendaForm(PopisAgendy popis, QWidget* rodic = nullptr);

    // Opens the agenda as a picker over the parent; the picked row's values, by column.
    static std::optional<QVariantMap> vyber(const PopisAgendy& popis, QWidget* rodic);
    // The same with a form of the agenda's own class; the picker takes the form.
    static std::optional<QVariantMap> vyber(AgendaForm* agenda, QWidget* rodic);

    const PopisAgendy& popis() const { return popis_; }
    QTableView* mrizka() const { return grSeznam; }
    ModelAgendy* model() const { return model_; }
    QLineEdit* filtr(const QString& nazev) const;

    int aktualni_id() const;
    QVariantMap aktualni_zaznam() const;
    // Another select part for the list, with the values bound in it before the filters' (a list
    // whose columns follow a choice of the form's own); the next re-query uses it.
    void nastav_select(const QString& select, const QVariantList& hodnoty = {});
    // The list query as the filters make it now, and its conditions alone.
    SqlPrikaz prikaz() const;
    QList<Podminka> podminky() const;
    // The count of lbPocetZaznamu as the filters make it now (empty without a count).
    SqlPrikaz prikaz_poctu() const;
    // Counts now what a re-query leaves to be counted when the program is next idle.
    void spocitej_zaznamy();
    // Re-queries and finds the given ID again (or the current one), keeping its place on screen.
    void obnov_mrizku(std::optional<int> id = std::nullopt);
    // Makes the ID current, near the top of the screen; the first row when it is not listed.
    void skoc_na_zaznam(int id);
    // The row to make current when the form is next shown, instead of the one current then.
    void jdi_pri_zobrazeni(int id) { zobrazit_id_ = id; }
    // The filter as the user set it, in words, for the outputs' "filtr" variable.
    QString popis_filtru() const;
    // Runs "Náhled" and finds the current row again afterwards, whatever the report did.
    void nahled();
    // Asks, deletes the current row and returns to the row before it (the first row when
    // the deleted one was first).
    void smaz_zaznam(const QString& otazka);

    // Optional parts an agenda adds to the frame: a widget below the grid (sharing its height
    // through a splitter) and a button of its own action among the others (before `pred`,
    // else last but "Zpět").
    void pridej_pod_mrizku(QWidget* obsah);
    // A widget beside the grid, taking the given share of the width as the form resizes.
    void pridej_vedle_mrizky(QWidget* obsah, double podil);
    void pridej_tlacitko(QAction* akce, QAction* pred = nullptr);

    QAction *acPridat, *acOpravit, *acKopirovat, *acSmazat, *acObnovit, *acNahled, *acVystupy, *acVybrat, *acZpet,
        *acVse;
    QWidget* pnHlavicka;
    PanelFiltru* pnFiltr;

Q_SIGNALS:
    void vybrano();
    void zavreno();
    // The current row has changed (0 when there is none); the standard actions are set already.
    void radek_zmenen(int id);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void showEvent(QShowEvent* udalost) override;
    void resizeEvent(QResizeEvent* udalost) override;
    void closeEvent(QCloseEvent* udalost) override;

private:
    // The standard actions with their captions, keys and tooltips (agenda_akce.cpp).
    void vytvor_akce();
    void vytvor_filtr();
    void zmena_radku();
    void otevri_detail(int tag);
    void vyber_nebo_oprav();
    void vystupy();
    void razeni_podle(int sloupec);
    void zvol_razeni(int volba);
    void nastav_sirky_sloupcu();
    // A refusal shown to the user; true when there was none.
    bool zapsano(const QString& chyba);

    PopisAgendy popis_;
    ModelAgendy* model_;
    QTableView* grSeznam;
    QComboBox* scTrideni = nullptr;
    QLabel* lbPocetZaznamu = nullptr;
    QTimer* casovacPoctu_ = nullptr;
    QSplitter* spMrizka;
    QSplitter* spVedle = nullptr;
    QHBoxLayout* stred_;
    double podil_vedle_ = 0;
    QWidget* pnTlacitka;
    QString razeni_;
    QVariantList hodnoty_selectu_;
    int zobrazit_id_ = 0;
    int zmen_radku_ = 0; // row changes handled, so that a re-query handles its own once
    bool zobrazeno_ = false;
};
