#pragma once
// The import of the previous version's data folder: the kinds of data ticked in groups, the
// run over the import engine with a bar for the running step and one for the whole run, a
// cancel that rolls the running step back, and the summary of every step at the end. Boxes of
// steps not yet declared on the engine are shown disabled.
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QProgressBar;
class QTableWidget;

class TForm73 : public QWidget {
    Q_OBJECT
public:
    explicit TForm73(QWidget* rodic = nullptr);

    QLabel* lbOdkud;
    QLabel* lbPokrok;
    QLabel* lbHotovo;
    QProgressBar* pb;
    QProgressBar* pbCelkem;
    QTableWidget* grSouhrn;
    QAction* acBleskImportuj;
    QAction* acZrusit;

    QCheckBox* zaskrtavatko(const QString& nazev) const;

private:
    void importuj();
    void nastav_beh(bool bezi);

    QString slozka_;
    QList<QCheckBox*> zaskrtavatka_;
    bool zrusit_ = false;
};
