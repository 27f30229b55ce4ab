#pragma once
// The attach dialog: the user names an existing company database file in the Data
// folder, tests it, and may attach it only once the rules allow. The company's name
// and year are read from the file at the test, so the list row always describes the
// file that was tested.
#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TForm78 : public QDialog {
    Q_OBJECT
public:
    explicit TForm78(QWidget* rodic = nullptr);

    // The bare name, company name and year of the file that passed the last test.
    QString soubor() const { return testovany_soubor_; }
    QString nazev_firmy() const { return nazev_firmy_; }
    int rok() const { return rok_; }

    QLineEdit* scSoubor;
    QLabel* lbTest;
    QLabel* lbFirma;
    QPlainTextEdit* scChyby;
    QAction* acPripojit;
    QAction* acZpet;
    QAction* acTest;

protected:
    void showEvent(QShowEvent* udalost) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void otestuj();
    void zmena_souboru();
    void over();

    QString testovany_soubor_;
    QString nazev_firmy_;
    int rok_ = 0;
};
