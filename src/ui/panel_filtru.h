#pragma once
// The filter panel pnFiltr of an agenda: a control for each declared filter, the negative
// and summing switches, and room for the form's own parts (the order, "Vše", the count).
// It only reads its controls into a StavFiltru; what they mean is decided in core/filtr.
#include "core/filtr.h"

#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLineEdit;

class PanelFiltru : public QWidget {
    Q_OBJECT
public:
    PanelFiltru(const QList<FiltrAgendy>& filtry, bool negativni, bool souctovy, QWidget* rodic = nullptr);

    StavFiltru stav() const;
    // Back to the defaults ("Vše"), fixed filters kept, with one change signalled at the end.
    void vycisti();
    QLineEdit* pole(const QString& nazev) const;
    // The row of the edits and the row of the other controls, for the form's own parts.
    QHBoxLayout* radek_poli() const { return radek_poli_; }
    QHBoxLayout* radek_voleb() const { return radek_voleb_; }
    // Shows the switches once there is something for them to work on, and each list while
    // the check box it hangs on is checked.
    void ukaz_prepinace();

Q_SIGNALS:
    void zmenen();
    // Enter and Down in a search field.
    void potvrzeno();
    void dolu();

private:
    QList<FiltrAgendy> filtry_;
    QList<QWidget*> ovladace_; // the control of each declared filter, in order
    QCheckBox* scFiltrNegativni = nullptr;
    QCheckBox* scFiltrSouctovy = nullptr;
    QHBoxLayout* radek_poli_;
    QHBoxLayout* radek_voleb_;
};
