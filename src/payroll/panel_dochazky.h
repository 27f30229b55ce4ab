#pragma once
// The attendance of one worker in one month of the accounting year, as the worker agenda's
// page "Docházka" shows it: the lines of the month (additional lines bold, absences red) and
// the actions that create the month, clear it, and add, edit and delete lines.
#include <QWidget>

class ModelAgendy;
class QAction;
class QTableView;

class PanelDochazky : public QWidget {
    Q_OBJECT
public:
    explicit PanelDochazky(QWidget* rodic = nullptr);

    // Shows the month of the worker (0: no worker, nothing to do).
    void nastav(int cislo_pracovnika, const QString& jmeno, int rok, int mesic);
    ModelAgendy* model() const { return model_; }

    QTableView* grDochazka;
    QAction *acDochVytvorit, *acDochVynulovat, *acDochPridat, *acDochOpravit, *acDochSmazat;

Q_SIGNALS:
    // The month was created or cleared, or a line written or deleted.
    void zmeneno();

private:
    void obnov(int id);
    void zmena_radku();
    void vytvor();
    void vynuluj();
    void otevri_radek(bool novy);
    void smaz();
    int aktualni_id() const;
    QVariant aktualni(const char* pole) const;
    // Shows a refusal; true when there was none.
    bool hotovo(const QString& chyba);

    ModelAgendy* model_;
    int cislo_ = 0;
    QString jmeno_;
    int rok_ = 0;
    int mesic_ = 0;
};
