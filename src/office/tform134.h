#pragma once
// The dialog "Práce": one work record of a business partner, its date, kind and title, the
// hours and kilometres spent and those to charge, its description and whether it is settled.
// The address book's work panel writes what it gives.
#include "ui/detail.h"

class TForm134 : public DetailDialog {
    Q_OBJECT
public:
    explicit TForm134(QWidget* rodic = nullptr);
};
