#pragma once
// "Změny v programu": the log of program changes (zmeny.xml in the templates folder), read by
// everyone; entries are added, edited and deleted only in developer mode (TForm169 refuses
// to save otherwise). The file is written back, whole, when the agenda closes.
#include "core/datovy_paket.h"

#include <QDate>
#include <QDialog>
#include <QWidget>

class ModelPaketu;
class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QTableView;

class TForm169 : public QDialog {
    Q_OBJECT
public:
    TForm169(const QDate& datum, const QString& modul, const QString& text, QWidget* rodic = nullptr);

    QDate datum() const;
    QString modul() const;
    QString text() const;
    QStringList chyby() const;

    QDateEdit* scDatum;
    QComboBox* scModul;
    QPlainTextEdit* scZmena;
    QLabel* lbZbyva;
    QPlainTextEdit* scChyby;
    QAction *acUlozit, *acZpet;

private:
    void validuj();
};

class TForm164 : public QWidget {
    Q_OBJECT
public:
    explicit TForm164(QWidget* rodic = nullptr);
    ~TForm164() override;

    // Writes the file when something changed; false (and the message shown) when it failed.
    bool uloz();
    const DatovyPaket& zmeny() const { return zmeny_; }

    QTableView* grZmeny;
    QAction *acPridat, *acOpravit, *acSmazat;

protected:
    void showEvent(QShowEvent* udalost) override;
    void closeEvent(QCloseEvent* udalost) override;

private:
    void otevri(bool novy);
    void smaz();

    DatovyPaket zmeny_;
    ModelPaketu* model_;
    QString soubor_;
    bool zmeneno_ = false;
    // What the next new entry starts from: the previous addition's date and module.
    QDate posledni_datum_;
    QString posledni_modul_;
};
