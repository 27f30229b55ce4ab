/*
 * Supplies the shared frame of the filing dialogs. A derived dialog builds its body, calls
 * rozvrhni once, implements zobraz for the chosen period and form, and passes its file writer to
 * vytvor. vytvor resolves the export folder through slozka_exportu and lets the writer produce the
 * file there. It then asks through nabidni_nacteni_do_epo whether to open the portal's loading
 * page.
 */
#include "accounting/podani_ui.h"

#include "db/tdm.h"
#include "legacy/slozka_dat.h"
#include "ui/akce.h"
#include "ui/odkaz.h"
#include "ui/tfdotaz.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

Vysledek<QString> slozka_exportu()
{
    ZKUS_PRIRAD(const QString nastavena, dm().hodnota_text(QStringLiteral("dir_export")));
    // The setting is mapped to this machine's path. A blank setting, or a result that is still
    // relative, is refused rather than resolved against the program's folder.
    const QString slozka = mistni_cesta(nastavena.trimmed(), vychozi_jednotky());
    if (nastavena.trimmed().isEmpty() || QFileInfo(slozka).isRelative())
        return Chyba{QStringLiteral("Složku pro export „%1“ (hodnota dir_export) na tomto počítači nelze použít; "
                                    "nastavte ji v nastavení firmy.")
                         .arg(nastavena)};
    return slozka;
}

void nabidni_nacteni_do_epo(QWidget* rodic, const QString& soubor, const QString& pisemnost)
{
    const QFileInfo info(soubor);
    if (!dotaz(QStringLiteral("Byl vytvořen soubor  \"%1\".\n\nJe umístěn ve složce:   %2\n\n"
                              "Chcete pokračovat v načtení tohoto souboru do EPO?")
                   .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())),
               rodic))
        return;
    // The host comes from the setting [EPO] Adresa, with the public portal as the default. The
    // form path and the filing code are appended to it.
    otevri_adresu(dm().cti_nastaveni(QStringLiteral("EPO"), QStringLiteral("Adresa"), "https://adisspr.mfcr.cz")
                      + QStringLiteral("/adistc/adis/idpr_epo/epo2/form/form_uvod.faces?pisemnost=") + pisemnost,
                  rodic);
}

DialogPodani::DialogPodani(const QString& nazev, const QString& titulek, const QStringList& formy, QWidget* rodic)
    : QDialog(rodic)
{
    setObjectName(nazev);
    setWindowTitle(titulek);
    scObdobi = new QComboBox(this);
    scObdobi->setObjectName(QStringLiteral("scObdobi"));
    scObdobi->addItems(volby_obdobi());
    // The default period is set before the signals are connected. This change therefore calls no
    // zobraz() while the derived dialog is still being constructed.
    scObdobi->setCurrentIndex(vychozi_volba_obdobi(QDate::currentDate()));
    scForma = new QComboBox(this);
    scForma->setObjectName(QStringLiteral("scForma"));
    scForma->addItems(formy);
    lbSlozka = new QLabel(this);
    lbSlozka->setObjectName(QStringLiteral("lbSlozka"));
    lbSlozka->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const auto slozka = slozka_exportu();
    // When the folder cannot be used, the label shows the reason instead of a path.
    lbSlozka->setText(slozka ? QDir::toNativeSeparators(*slozka) : slozka.chyba());

    acZobrazit = vytvor_akci(this, QStringLiteral("acZobrazit"), QStringLiteral("Zobrazit"));
    acVytvoritXml = vytvor_akci(this, QStringLiteral("acVytvoritXml"), QStringLiteral("Vytvořit XML"));
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    connect(acZobrazit, &QAction::triggered, this, [this] { zobraz(); });
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    connect(scObdobi, &QComboBox::currentIndexChanged, this, [this] { zobraz(); });
}

ObdobiDph DialogPodani::obdobi() const
{
    // The period always lies in the accounting year held by dm(), not in the calendar year.
    return obdobi_z_volby(dm().ucetni_rok, scObdobi->currentIndex());
}

QChar DialogPodani::forma() const
{
    // The form is the first character of the chosen entry.
    return scForma->currentText().at(0);
}

void DialogPodani::rozvrhni(QWidget* telo, const QList<QAction*>& dalsi)
{
    auto* volby = new QFormLayout;
    volby->addRow(QStringLiteral("Období"), scObdobi);
    volby->addRow(QStringLiteral("Forma"), scForma);
    volby->addRow(QStringLiteral("Vygenerovaný XML soubor najdete ve složce:"), lbSlozka);
    auto* tlacitka = new QHBoxLayout;
    // Any extra actions follow Zobrazit and Vytvořit XML. Zpět is pushed to the right edge by the
    // stretch.
    for (QAction* a : QList<QAction*>{acZobrazit, acVytvoritXml} + dalsi)
        tlacitka->addWidget(tlacitko_akce(a, this, QSize(140, 36)));
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(110, 36)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(volby);
    rozlozeni->addWidget(telo, 1);
    rozlozeni->addLayout(tlacitka);
}

void DialogPodani::vytvor(const std::function<Vysledek<QString>(const QString& slozka)>& zapis, const QString& pisemnost)
{
    const auto slozka = slozka_exportu();
    // The writer runs only when the folder can be used; otherwise the folder's message becomes the
    // failure.
    const auto soubor = slozka ? zapis(*slozka) : Vysledek<QString>(Chyba{slozka.chyba()});
    if (!soubor) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), soubor.chyba());
        return;
    }
    nabidni_nacteni_do_epo(this, *soubor, pisemnost);
}
