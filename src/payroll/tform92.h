#pragma once
// The worker's card "Pracovník" on six pages, and the child's dialog "Dítě". The card's fields,
// its texts and values and every check come from the worker register's column table; the
// dialog adds what only a window does: the pension date and the declaration's months shown only
// when they count, the tax note, and the names of the two working-time schedules typed.
#include "payroll/pracovnici.h"
#include "ui/detail.h"

class QLabel;

class TForm92 : public DetailDialog {
    Q_OBJECT
public:
    explicit TForm92(QWidget* rodic = nullptr);

    // Fills the card with a new worker's defaults, or with the stored row.
    void nastav_noveho();
    void nastav_radek(const QVariantMap& radek);
    // The values to store; only after the dialog was accepted (it refuses while anything blocks).
    Vysledek<QVariantMap> hodnoty_karty() const;

    QLabel *lbRpdNazev, *lbRpdNazevMin, *lbPoznamkaDane;

private:
    TForm92(const QList<PoleDetailu>& seznam, QWidget* rodic);
    void ukaz_zavisla();

    QList<PoleDetailu> pole_;
};

// The child's dialog (TForm34) over pole_ditete, with its checks in order.
DetailDialog* dialog_ditete(QWidget* rodic);
