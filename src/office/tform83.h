#pragma once
// "Majetkové podíly": the persons entitled to an ownership share, each with entitlement, drawn
// and remainder, and beside them the drawings of the current person; the three prints and the
// take-over of drawings from the previous version's journal.
#include "office/podily.h"
#include "ui/agenda.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

PopisAgendy majetkove_podily();
// The dialogs of a person (TForm84) and of a drawing (TForm75).
DetailDialog* tform84(QWidget* rodic);
DetailDialog* tform75(QWidget* rodic);

class TForm83 : public AgendaForm {
    Q_OBJECT
public:
    explicit TForm83(QWidget* rodic = nullptr);

    FiltrOsob filtr_osob() const;
    FiltrCerpani filtr_cerpani() const;
    QTableView* mrizka_podilu() const { return grPodily; }
    ModelAgendy* model_podilu() const { return podily_; }
    // Adds or edits a person through its dialog; the ID written.
    std::optional<int> otevri_osobu(int tag);

    QAction *acPridatOsoba, *acOpravitOsoba, *acSmazatOsoba, *acOsobyObnovit, *acVseOsoby;
    QAction *acPridatPodil, *acOpravitPodil, *acSmazatPodil, *acPodilyObnovit, *acVsePodily;
    QAction *acTiskPrehledMP, *acTiskSoupisOsob, *acTiskRekapitulace, *acImport;
    QLineEdit *scKeKonciRoku, *scRok, *scMesic;
    QLabel* lbOsoba;
    QPlainTextEdit* scSouhrn;

private:
    void zmena_cerpani();
    void nacti_podily(std::optional<int> id = std::nullopt);
    void ukaz_souhrn();
    void otevri_podil(int tag);
    void smaz_podil();
    void tisk(TiskPodilu tisk);
    void import_z_deniku();
    int id_podilu() const;

    QTableView* grPodily;
    ModelAgendy* podily_;
};
