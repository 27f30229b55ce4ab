#pragma once
// A page of the output chooser that runs one report template over the agenda that opened the
// chooser: its caption, "Všechny záznamy" (ticked: every row of the agenda's current list,
// read by a copy of the list's query; unticked: only the current row), check boxes that show
// or hide named objects of the template, and "Náhled". The page lives for the run, so what
// the user ticked stays for the next time. The report reads its rows by a query of its own,
// so the agenda's list and current row stay as they were whatever the report does.
#include "core/vysledek.h"
#include "report/sady_databaze.h"

#include <QList>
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
};

class StrankaSestavy : public QWidget {
    Q_OBJECT
public:
    explicit StrankaSestavy(PopisStranky popis, QWidget* rodic = nullptr);

    const PopisStranky& popis() const { return popis_; }
    // The report "Náhled" shows, over the rows of the agenda that opened the chooser.
    Vysledek<Sestava> sestava() const;
    // "Náhled": the preview, or in developer mode the template for editing; a failure is told
    // in a message and the agenda stays on its row.
    void nahled();

    QLabel* lbTitulek;
    QCheckBox* scVsechnyZaznamy = nullptr; // null on a page that prints the whole list
    QList<QCheckBox*> scObjekty;           // in the order of popis().objekty
    QAction* acNahled;

private:
    PopisStranky popis_;
};
