#pragma once
// "Informační systém o platech (ISP)": a half-year's earnings statistics. Builds the working
// structure from the element definitions of the templates folder, lists its elements and each
// element's values (per worker or one for the document or employer), evaluates them from their
// data sources, takes a hand value over an evaluated one, writes the report as XML and runs the
// outside checking program on it (TForm82 shows its result). The sources are edited in TForm99,
// hand values in TForm95. The half-year and the worker last chosen are kept in system values.
#include "payroll/isp.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

class KontrolaIsp;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressDialog;
class QStandardItemModel;
class QTableView;
class QTextBrowser;

// The frame of TForm95 and TForm99: the element's code and name, the authority's explanation
// with the element's code list, and the one field the dialog edits.
class DialogPrvkuIsp : public QDialog {
    Q_OBJECT
public:
    DialogPrvkuIsp(const QString& titulek, const QString& popisek, const QString& nazev_pole, const PrvekIsp& prvek,
                   const QString& text, QWidget* rodic);

    QLabel* lbPrvek;
    QPlainTextEdit* scInfo;
    QLineEdit* pole;
    QAction *acUlozit, *acZpet;

protected:
    QLayout* radek_pole_;
};

// "Oprava hodnoty ISP": the hand value; an empty text gives the evaluated one back.
class TForm95 : public DialogPrvkuIsp {
    Q_OBJECT
public:
    TForm95(const PrvekIsp& prvek, const QString& hodnota, QWidget* rodic = nullptr);
    QLineEdit* scHodnota;
};

// "Zdroj dat a info MF ČR": the element's data source, typed or taken from the preset ones.
class TForm99 : public DialogPrvkuIsp {
    Q_OBJECT
public:
    TForm99(const PrvekIsp& prvek, const QString& zdroj, QWidget* rodic = nullptr);
    QLineEdit* scZdroj;
    QAction* acPredvolene;
};

// "Výsledek kontroly ISP": the checking program's result, shown beside the agenda.
class TForm82 : public QDialog {
    Q_OBJECT
public:
    explicit TForm82(QWidget* rodic = nullptr);
    void zobraz(const QString& soubor);
    QTextBrowser* wbVysledek;
    QAction* acZpet;
};

class TForm94 : public QWidget {
    Q_OBJECT
public:
    explicit TForm94(QWidget* rodic = nullptr);
    ~TForm94() override;

    int pololeti() const { return pololeti_; }
    // The file "Vytvořit a uložit XML" writes, given the proposed name; empty cancels. By
    // default the user chooses it in the save dialog.
    std::function<QString(const QString& navrh)> zvol_soubor;

    QComboBox* scPololeti;
    QLabel* lbZprava;
    QTableView *grPrvky, *grHodnoty;
    QStandardItemModel *qrPrvky, *qrHodnoty;
    QAction *acIspVytvorit, *acKontrola, *acUlozit, *acPrepocitat, *acPrepocitatPrvek, *acOpravitZdroj,
        *acOpravitHodnotu, *acIspSmazat;
    KontrolaIsp* kontrola;
    QPointer<TForm82> vysledek_kontroly;

    // The element of the current row of the elements grid (empty when none).
    QString aktualni_prvek() const;

protected:
    void showEvent(QShowEvent* udalost) override;
    void hideEvent(QHideEvent* udalost) override;

private:
    void zvol_pololeti();
    // The actions of a half-year that is built, or "Vytvořit" of one that is not.
    void nabidni(bool vytvoreno);
    void nacti_prvky(const QString& na_prvek);
    void nacti_hodnoty();
    void vytvor();
    void prepocitej(const QString& prvek);
    void oprav_zdroj();
    void oprav_hodnotu();
    void uloz_xml();
    void zkontroluj();
    void smaz();
    void hlaseni(const QString& text);
    PrvekIsp prvek_radku(int radek) const;

    QList<PrvekIsp> definice_;
    QString chyba_definic_;
    int pololeti_ = 1;
    int cislo_ = 0; // the worker last chosen in the values grid; -1: a value of no worker
    QProgressDialog* prubeh_ = nullptr;
};
