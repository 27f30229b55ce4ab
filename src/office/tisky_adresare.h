#pragma once
// The address book's printed outputs, pages of its output chooser (group "adresar_tisky"):
// envelopes of four sizes, one per page for the current partner or for every partner of the
// list, the address list and overview of the whole list, and the customer card whose
// contact, tasks, events and notes the user may leave out. "Export do XLS" (TForm48) joins
// them in the chooser.
#include "ui/stranka_sestavy.h"

class TForm146 : public StrankaSestavy {
    Q_OBJECT
public:
    explicit TForm146(QWidget* rodic = nullptr);
};

class TForm147 : public StrankaSestavy {
    Q_OBJECT
public:
    explicit TForm147(QWidget* rodic = nullptr);
};

class TForm148 : public StrankaSestavy {
    Q_OBJECT
public:
    explicit TForm148(QWidget* rodic = nullptr);
};

class TForm150 : public StrankaSestavy {
    Q_OBJECT
public:
    explicit TForm150(QWidget* rodic = nullptr);
};

class TForm151 : public StrankaSestavy {
    Q_OBJECT
public:
    explicit TForm151(QWidget* rodic = nullptr);
};

class TForm152 : public StrankaSestavy {
    Q_OBJECT
public:
    explicit TForm152(QWidget* rodic = nullptr);
};

class TForm153 : public StrankaSestavy {
    Q_OBJECT
public:
    explicit TForm153(QWidget* rodic = nullptr);
};

// Makes the pages known to the chooser by their component names (each made when first
// chosen); TForm48 too. Safe to call more than once.
void registruj_tisky_adresare();
