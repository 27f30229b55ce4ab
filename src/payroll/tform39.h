#pragma once
// The day-grid editor of a working-time schedule: year, number, name and, for the month
// chosen, 31 day rows with the weekday (weekends light blue, holidays light red, days the
// month lacks "======") and the day's fund "h:mm", the totals of the month and the year, and
// Enter carrying the last edited value on to the next day as its options allow. The twelve
// months stay in memory until "Uložit"; a malformed value blocks saving with its day named.
#include "payroll/rpd.h"

#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TForm39 : public QDialog {
    Q_OBJECT
public:
    // The holidays of a year are asked for again whenever the year changes.
    using Svatky = std::function<QSet<QDate>(int rok)>;
    TForm39(const Rpd& rpd, Svatky svatky, int mesic, QWidget* rodic = nullptr);

    // The schedule as edited (the ID it was opened with).
    Rpd rpd() const;
    int mesic() const;

    QLineEdit *scRok, *scCislo, *scNazev;
    QComboBox* scMesic;
    QList<QLabel*> lbDny;       // weekday labels of days 1..31
    QList<QLineEdit*> scFondy;  // duration fields of days 1..31
    QLabel *lbRok, *lbMesic;    // totals
    QCheckBox *scVkladat, *scVikendy, *scVyplnene;
    QPlainTextEdit* scChyby;
    QAction *acUlozit, *acZpet;

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void zobraz_mesic();
    void zmena_dne(int den);
    void enter(int den);
    void validuj();

    Rpd rpd_;
    Svatky zdroj_svatku_;
    QSet<QDate> svatky_;
    int rok_svatku_ = 0;
    QString posledni_ = nulovy_fond; // the value last edited
    bool plnim_ = false;
};
