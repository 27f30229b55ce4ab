#pragma once
// "e-Podání": the register of ČSSZ filings TForm127, a new filing TForm128 and the choice of
// what to generate TForm129. The forms only gather the choices; what a filing may be, the
// files and the marks are the logic's (epodani).
#include "ui/agenda.h"

#include <QDialog>

class PoleData;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

PopisAgendy agenda_epodani();

class TForm127 : public AgendaForm {
    Q_OBJECT
public:
    explicit TForm127(QWidget* rodic = nullptr);

    QAction* acGenerovat;

private:
    void generuj();
    int volba_ = 2; // TForm129::Volba the last generation chose; the current record at first
};

class TForm128 : public QDialog {
    Q_OBJECT
public:
    explicit TForm128(QWidget* rodic = nullptr);

    // The worker as the picker gave it.
    void nastav_pracovnika(int cislo, const QString& jmeno, const QString& prijmeni);
    // The filing's ID once stored.
    int id() const { return id_; }

    QLineEdit* scPracovnikCeleJmeno;
    QComboBox *scDruhPodani, *scTypPodani;
    PoleData* scPlatnostKeDni;
    QPlainTextEdit* scChyby;
    QAction *acVybratPracovnika, *acUlozit, *acZpet;

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void vyber_pracovnika();
    void zmena_druhu();
    void zmena_typu();
    void validuj();
    void uloz();

    int cislo_pracovnika_ = 0;
    int id_ = 0;
};

class TForm129 : public QDialog {
    Q_OBJECT
public:
    enum Volba { NeodeslaneOnz = 0, NeodeslaneEldp = 1, AktualniZaznam = 2 };
    explicit TForm129(int volba, QWidget* rodic = nullptr);
    int volba() const;

    QRadioButton *scNeodeslaneOnz, *scNeodeslaneEldp, *scAktualniZaznam;
    QAction *acVytvorit, *acZpet;
};
