#pragma once
// "Hlavní kniha": the general ledger of a month of the accounting year, previewed and printed
// through its template.
#include "core/vysledek.h"

#include <QDialog>

class QAction;
class QComboBox;
class Sestava;

class TForm15 : public QDialog {
    Q_OBJECT
public:
    explicit TForm15(QWidget* rodic = nullptr);

    // The month the list opens on: today's when today lies in the accounting year, else December.
    static int vychozi_mesic(const QDate& dnes, int ucetni_rok);
    Vysledek<Sestava> sestava() const;

    QComboBox* scObdobi;
    QAction *acNahled, *acZpet;
};
