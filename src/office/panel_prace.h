#pragma once
// The work records of the address book's current partner: newest first, the unsettled ones
// in red, the description of the current one beside the list, and the actions that add,
// copy, edit, delete and print records through the dialogs "Práce".
#include <QWidget>

class ModelAgendy;
class QAction;
class QPlainTextEdit;
class QTableView;

class PanelPrace : public QWidget {
    Q_OBJECT
public:
    explicit PanelPrace(QWidget* rodic = nullptr);

    // Lists the records of the partner (none for 0).
    void nastav_partnera(int id_adresy);
    int id_adresy() const { return id_adresy_; }
    int aktualni_id() const;
    bool je_prazdny() const;
    ModelAgendy* model() const { return model_; }

    QTableView* grPrace;
    QPlainTextEdit* scPracePoznamka;
    QAction *acPridatPrace, *acKopirovatPrace, *acOpravitPrace, *acSmazatPrace, *acTiskPrace;

Q_SIGNALS:
    // A record was added or deleted: whether the partner has any may have changed.
    void zmeneno();

private:
    void obnov(int id);
    void zmena_radku();
    void otevri_dialog(int tag);
    void smaz();

    ModelAgendy* model_;
    int id_adresy_ = 0;
};
