#pragma once
// "Nastavení programu": the folders, the database server and its credentials, the hint
// switch and the ARES source of this computer. Saving makes the main window close the
// company, which is then chosen again under the new settings.
#include "db/nastaveni_programu.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

class TForm79 : public QDialog {
    Q_OBJECT
public:
    explicit TForm79(QWidget* rodic = nullptr);

    NastaveniProgramu nastaveni() const;
    QStringList chyby() const { return chyby_; }

    QTabWidget* pcKarty = nullptr;
    QLineEdit *scData = nullptr, *scServer = nullptr, *scPort = nullptr, *scUzivatel = nullptr, *scHeslo = nullptr;
    QLineEdit *scDocasne = nullptr, *scLogy = nullptr, *scVystupy = nullptr, *scZalohy = nullptr, *scArchivFV = nullptr;
    QLabel *lbNastaveni = nullptr, *lbIpAdresa = nullptr;
    QComboBox* scAresZdroj = nullptr;
    QCheckBox* chBublinovaNapoveda = nullptr;
    QPlainTextEdit* scChyby = nullptr;
    QAction *acUlozit = nullptr, *acZpet = nullptr, *acPing = nullptr, *acTest = nullptr;

    void accept() override;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    void over();
    void otestuj();
    void pinguj();

    QStringList chyby_;
};
