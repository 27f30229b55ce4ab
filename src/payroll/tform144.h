#pragma once
// The dialog "Docházka - činnost": an attendance activity's code, name, planned hours typed
// as a positive number with the kind (worked or not) giving their sign, and its colour shown
// beside the list of colours.
#include "ui/detail.h"

class TForm144 : public DetailDialog {
    Q_OBJECT
public:
    explicit TForm144(QWidget* rodic = nullptr);

    // Fills the fields from a stored row: the hours without their sign, the kind from it.
    void nastav_cinnost(const QVariantMap& zaznam);
    // The row to store: the signed hours and the colour's index.
    QVariantMap cinnost() const;
};
