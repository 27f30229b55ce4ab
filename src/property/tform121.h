#pragma once
// The register of long-term property: the list TForm121 with its filters, orders and print,
// and the asset card TForm124 with its accounting, monthly and tax values.
#include "ui/agenda.h"
#include "ui/detail.h"

PopisAgendy dlouhodoby_majetek();

class TForm121 : public AgendaForm {
    Q_OBJECT
public:
    explicit TForm121(QWidget* rodic = nullptr);
};

// The card: which values may change and what the opening values are called follow from
// whether it is new, when the asset was entered and whether it was disposed.
class TForm124 : public DetailDialog {
    Q_OBJECT
public:
    explicit TForm124(QWidget* rodic = nullptr);

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    void ukaz_soucty();
    bool pripraveno_ = false;
};
