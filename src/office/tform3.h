#pragma once
// The card of a business partner ("Adresa"): names, address, identification numbers, bank
// account, default posting coordinates, keywords, a reminder and three free texts. Checks
// its values as the user types, completes the VAT number from the IČO, and fills the name
// and address from ARES.
#include "ui/detail.h"

#include <QPointer>

class QLabel;

class TForm3 : public DetailDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* rodic = nullptr);

    // Takes the values ARES gave into the card, by column (FIRMA, ULICE, OBEC, PSC, DIC).
    void prevezmi(const QMap<QString, QString>& hodnoty);

    QAction* acAres;
    QLabel* lbVyhledavani;

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void showEvent(QShowEvent* udalost) override;

private:
    void ares();

    QPointer<QWidget> posl_prvek; // the field that had the focus last
};
