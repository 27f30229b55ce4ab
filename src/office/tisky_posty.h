#pragma once
// The outputs of "Česká pošta" in the output chooser: the orders of the list with their
// postage (Form172) and the post's data file with its note (Form174). Both read the agenda's
// list and batch each time they are shown, so the chooser's navigator and a changed filter
// are what they print and write.
#include "office/posta.h"
#include "office/posta_soubor.h"
#include "ui/stranka_sestavy.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

// "Složenky": slozenky over every row of the list, each with its postage at its own day.
class TForm172 : public StrankaSestavy {
    Q_OBJECT
public:
    explicit TForm172(QWidget* rodic = nullptr);
    Vysledek<Sestava> sestava() const override;
};

// "Textový soubor pro Českou poštu": the header typed by the user, checked as it is typed, and
// the files of the listed orders of the chosen batch. Closing it closes the chooser.
class TForm174 : public QDialog {
    Q_OBJECT
public:
    explicit TForm174(QWidget* rodic = nullptr);
    // The agenda's orders, the whole batch and the postage, read afresh.
    void nacti();
    HlavickaSouboru hlavicka() const;
    QString cesta() const;
    QStringList chyby() const;

    QLineEdit *scVytvoreni, *scSplatnost, *scPodavatel, *scSuma, *scPostovne, *scBanka1, *scPredcisli1, *scUcet1, *scKs1,
        *scVs, *scSs, *scBanka2, *scPredcisli2, *scUcet2, *scKs2, *scSoubor;
    QPlainTextEdit* scChyby;
    QAction *acVytvor, *acPruvodka, *acZpet;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    void validuj();
    void vytvor();
    QList<Slozenka> seznam_, davka_;
    QList<Postovne> postovne_;
    QString chyba_nacteni_;
};

void registruj_tisky_posty();
