#pragma once
// The dialogs of a worker's attendance: "Vytvoření docházky" (TForm142), which chooses the
// activity and the kinds of day a new month gets, and "Docházka" (TForm145), one line's day,
// activity, note and hours. Both offer the activities as two lists, worked and not worked,
// of which exactly one must name the activity.
#include "payroll/dochazka.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The two lists, each headed by its item meaning none ("<Odpracováno>", "<Neodpracováno>").
struct SeznamyCinnosti {
    SeznamyCinnosti(QWidget* rodic, const QStringList& odpracovane, const QStringList& neodpracovane);
    QString odpracovano() const;
    QString neodpracovano() const;
    // Chooses the code in the list its hours' sign belongs to.
    void vyber(const QString& kod, double hodin);

    QComboBox *scOdpracovano, *scNeodpracovano;
};

class TForm142 : public QDialog {
    Q_OBJECT
public:
    TForm142(const QString& jmeno, int mesic, const QStringList& odpracovane, const QStringList& neodpracovane,
             QWidget* rodic = nullptr);

    VolbaVytvoreni volba() const;

    SeznamyCinnosti cinnosti;
    QCheckBox *scPracovniDny, *scVikendy;
    QAction *acVytvorit, *acZpet;

private:
    void povol();
};

class TForm145 : public QDialog {
    Q_OBJECT
public:
    // `den_pevny`: a main line, whose day cannot change.
    TForm145(int rok, int mesic, bool den_pevny, const QStringList& odpracovane, const QStringList& neodpracovane,
             QWidget* rodic = nullptr);

    void nastav(const RadekDochazky& radek);
    // The line as typed, valid while "Uložit" is enabled.
    RadekDochazky radek() const;

    QLineEdit *scDen, *scPoznamka, *scHodin;
    QLabel* lbDenTydne;
    SeznamyCinnosti cinnosti;
    QPlainTextEdit* scChyby;
    QAction *acUlozit, *acZpet;

private:
    void validuj();

    int rok_, mesic_;
};
