#pragma once
// What the windows writing the company's filings share: the export folder the files go to
// (value dir_export) as this machine sees it; the frame of the dialog (period of the
// accounting year, form of the filing, the folder shown, "Zobrazit", "Vytvořit XML", "Zpět");
// and, once a file is written, the offer to load it into the tax administration's filing
// portal, whose host is a setting ([EPO] Adresa).
#include "accounting/podani_dph.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QLabel;

// Empty with the message when the folder cannot be used here (not set, or a drive this
// machine does not map, which would otherwise become a folder under the program's).
Vysledek<QString> slozka_exportu();

// "Byl vytvořen soubor ..." and, on "Ano", the portal's page for loading the filing
// (`pisemnost` "DPHKH1", "DPHDP3") opened.
void nabidni_nacteni_do_epo(QWidget* rodic, const QString& soubor, const QString& pisemnost);

class DialogPodani : public QDialog {
    Q_OBJECT
public:
    DialogPodani(const QString& nazev, const QString& titulek, const QStringList& formy, QWidget* rodic);

    ObdobiDph obdobi() const;
    QChar forma() const;

    QComboBox *scObdobi, *scForma;
    QLabel* lbSlozka;
    QAction *acZobrazit, *acVytvoritXml, *acZpet;

protected:
    // The body between the choices and the buttons; further actions stand after "Vytvořit XML".
    // Called once by the derived dialog, which then shows the period.
    void rozvrhni(QWidget* telo, const QList<QAction*>& dalsi = {});
    virtual void zobraz() = 0;
    // The file written by `zapis` into the export folder, then the portal offered; a failure
    // is said and nothing else happens.
    void vytvor(const std::function<Vysledek<QString>(const QString& slozka)>& zapis, const QString& pisemnost);
};
