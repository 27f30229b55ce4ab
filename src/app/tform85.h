#pragma once
// "Nastavení aktuální firmy": every setting of the open company, built from the table of
// db/nastaveni_firmy. Saving writes them all in one transaction and changes the company's
// caption and its entry in the company list at once.
#include "db/nastaveni_firmy.h"

#include <QDialog>
#include <QHash>

class QAction;
class QPlainTextEdit;
class QTabWidget;

class TForm85 : public QDialog {
    Q_OBJECT
public:
    explicit TForm85(QWidget* rodic = nullptr);

    // The control of a field, by its key (the value's name; a dated column's with its date).
    QWidget* pole(const QString& klic) const { return pole_.value(klic); }
    TextyNastaveni texty() const;
    void nastav_texty(const TextyNastaveni& texty);
    QStringList chyby() const { return chyby_; }

    QTabWidget* pcKarty = nullptr;
    QPlainTextEdit* scChyby = nullptr;
    QAction* acUlozit = nullptr;
    QAction* acZpet = nullptr;
    QAction* acAres = nullptr;
    QAction* acSlozka = nullptr;

    void accept() override;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    QWidget* vytvor_pole(const PoleNastaveni& p, QWidget* rodic);
    QWidget* vytvor_stranku(const QList<const PoleNastaveni*>& pole, const QString& poznamka);
    void ares();
    void vyber_slozku();
    void ukaz_osoby();
    void over();

    QHash<QString, QWidget*> pole_;
    TextyNastaveni nactene_;
    MezeSloupcu meze_;
    QStringList chyby_;
    bool plneni_ = false;
};
