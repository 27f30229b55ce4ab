#pragma once
// A page of the output chooser that runs one report template over the agenda that opened the
// chooser: its caption, "Všechny záznamy" (ticked: every row of the agenda's current list,
// read by a copy of the list's query; unticked: only the current row), check boxes that show
// or hide named objects of the template, "Přímý tisk" where the page offers it, and "Náhled".
// An output that builds its report otherwise derives from the page and gives its own
// template and report over the same rows. The page lives for the run, so what
// the user ticked stays for the next time. The report reads its rows by a query of its own,
// so the agenda's list and current row stay as they were whatever the report does.
#include "core/vysledek.h"
#include "report/sady_databaze.h"

#include <QList>
#include <optional>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class Sestava;

// A check box of a page: ticked, the report shows the object; unticked, it is hidden.
struct ObjektStranky {
    QString titulek; // "Úkoly"
    QString objekt;  // "MemoUkoly", as the template names it in {{^skryto.MemoUkoly}}
};

struct PopisStranky {
    QString nazev;   // component name the chooser's catalogue gives ("Form146")
    QString titulek; // caption on the page
    QString popis;   // what the page prints, under the caption
    QString sablona; // report template
    // Offers "Všechny záznamy"; a page without it always prints the whole list.
    bool vsechny_zaznamy = true;
    QList<ObjektStranky> objekty = {};
    QList<DetailSeznamu> detaily = {};
    // Offers "Přímý tisk": ticked, "Náhled" prints on the default printer without the preview.
    bool primy_tisk = false;
};

// The rows a page prints: the agenda's list statement, only its current row unless
// "Všechny záznamy" is ticked, and the filter text when the whole list is printed.
struct RadkyStranky {
    SqlPrikaz seznam;
    std::optional<int> jen_id;
    QString filtr;
};

class StrankaSestavy : public QWidget {
    Q_OBJECT
public:
    explicit StrankaSestavy(PopisStranky popis, QWidget* rodic = nullptr);

    const PopisStranky& popis() const { return popis_; }
    // The rows to print from the agenda that opened the chooser; an error when none opened it
    // or it has no current row to print.
    Vysledek<RadkyStranky> radky() const;
    // The template "Náhled" runs, or opens for editing in developer mode.
    virtual QString sablona() const { return popis_.sablona; }
    // The report "Náhled" shows: by default the template over radky().
    virtual Vysledek<Sestava> sestava() const;
    // "Náhled": the preview, or in developer mode the template for editing; a failure is told
    // in a message and the agenda stays on its row.
    void nahled();

    QLabel* lbTitulek;
    QCheckBox* scVsechnyZaznamy = nullptr; // null on a page that prints the whole list
    QList<QCheckBox*> scObjekty;           // in the order of popis().objekty
    QCheckBox* scPrimyTisk = nullptr;      // null on a page without direct printing
    QAction* acNahled;

private:
    PopisStranky popis_;
};
