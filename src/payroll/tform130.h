#pragma once
// The picker "Výběr pracovníka": one search field finds workers by the start of their number or
// birth number, or by a part of their names or town; Enter or "Vybrat" gives the chosen row.
#include "ui/agenda.h"

class QLineEdit;

class TForm130 : public AgendaForm {
    Q_OBJECT
public:
    explicit TForm130(QWidget* rodic = nullptr);

    // The worker picked over the parent: the whole OS_KARTY row; none when the user went back.
    static std::optional<QVariantMap> vyber_pracovnika(QWidget* rodic);

    QLineEdit* scfPracovnik;

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void hledej();
};
