#pragma once
// "XML šablony": the data files of the templates folder (value definitions, tax offices,
// their branches, the model chart of accounts) edited in grids, developer mode only. On
// closing, every file changed is written back whole (a temporary file renamed), and the
// program reads them again.
#include <QDialog>

class FiltrPaketu;
class ModelUpravPaketu;
class QAction;
class QLineEdit;
class QTabWidget;
class QTableView;

class TForm37 : public QDialog {
    Q_OBJECT
public:
    explicit TForm37(QWidget* rodic = nullptr);

    // Writes back the files that were changed; false (and the message shown) when one failed.
    bool uloz();
    ModelUpravPaketu* model(int stranka) const { return modely_.value(stranka); }
    QTableView* mrizka(int stranka) const { return mrizky_.value(stranka); }

    QTabWidget* pcStranky;
    QLineEdit *scfNazev, *scfPoznamka, *scfModul;
    QAction *acVseDH, *acNahled, *acVlozit, *acSmazat;

protected:
    void showEvent(QShowEvent* udalost) override;
    void done(int vysledek) override;

private:
    void filtruj();
    void nahled();

    QList<ModelUpravPaketu*> modely_;
    QList<QTableView*> mrizky_;
    QList<bool> zmeneno_;
    FiltrPaketu* filtr_;
};
