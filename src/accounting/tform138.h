#pragma once
// The dialog "Bankovní výpis": one statement line typed or corrected by hand, with the word
// "Příjem" or "Výdej" beside its amount. It saves through the caller and stays open with the
// message when the save is refused, so nothing typed is lost.
#include "accounting/vypisy.h"
#include "ui/detail.h"

#include <functional>

class QLabel;

class TForm138 : public DetailDialog {
    Q_OBJECT
public:
    explicit TForm138(QWidget* rodic = nullptr);

    void nastav_radek(const RadekVypisu& radek);
    // The line as typed, with the ID it was opened with (0 for a new one) or saved under.
    RadekVypisu radek() const;

    // Writes the line; its ID.
    std::function<Vysledek<int>(const RadekVypisu&)> ulozit;

    QLabel* lbPrijemVydej;

public Q_SLOTS:
    void accept() override;

private:
    void ukaz_smer();

    int id_ = 0;
};
