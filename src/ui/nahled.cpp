#include "ui/nahled.h"

#include "db/tdm.h"
#include "report/sady_databaze.h"
#include "report/sablona.h"
#include "report/sestava.h"
#include "report/ulozeni.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QToolBar>

#include <QDesktopServices>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

namespace {

bool vyvojar = false;

// The preview also keeps the report as a file: the pages as PDF, the list for a spreadsheet.
void pridej_ukladani(QPrintPreviewDialog& nahled, const Sestava& sestava)
{
    auto* nastroje = nahled.findChild<QToolBar*>();
    if (!nastroje)
        return;
    nastroje->addSeparator();
    const struct {
        const char* nazev;
        const char* text;
        const char* napoveda;
        FormatSouboru format;
        const char* filtr;
        const char* pripona;
    } volby[] = {
        {"acUlozitPdf", "PDF", "Uložit sestavu do souboru PDF.", FormatSouboru::Pdf, "Dokument PDF (*.pdf)", "pdf"},
        {"acExportXlsx", "XLSX", "Exportovat data sestavy do sešitu XLSX pro Microsoft Excel nebo LibreOffice.",
         FormatSouboru::Xlsx, "Sešit XLSX (*.xlsx)", "xlsx"},
        {"acExportCsv", "CSV", "Exportovat data sestavy do souboru CSV (text s oddělovačem).", FormatSouboru::Csv,
         "Soubor CSV (text s oddělovačem) (*.csv)", "csv"},
    };
    const QString zaklad = QFileInfo(sestava.sablona().cesta()).completeBaseName();
    for (const auto& v : volby) {
        QAction* akce = nastroje->addAction(QString::fromUtf8(v.text));
        akce->setObjectName(QString::fromLatin1(v.nazev));
        akce->setToolTip(QString::fromUtf8(v.napoveda));
        if (v.format != FormatSouboru::Pdf && !hlavni_sada(sestava))
            akce->setEnabled(false);
        QObject::connect(akce, &QAction::triggered, &nahled, [&nahled, &sestava, v, zaklad] {
            const QString pripona = QString::fromLatin1(v.pripona);
            const QString slozka = Tdm::instance() ? dm().dir_vystupy : QString();
            QString cesta = QFileDialog::getSaveFileName(&nahled, QStringLiteral("Uložit jako"),
                                                         QDir(slozka).filePath(zaklad + QLatin1Char('.') + pripona),
                                                         QString::fromUtf8(v.filtr));
            if (cesta.isEmpty())
                return;
            if (format_souboru(cesta) != v.format)
                cesta += QLatin1Char('.') + pripona;
            if (const Stav ulozeno = uloz_sestavu(sestava, v.format, cesta); !ulozeno)
                QMessageBox::warning(&nahled, QStringLiteral("Tarvel"), ulozeno.chyba());
            else
                QMessageBox::information(&nahled, QStringLiteral("Tarvel"),
                                         QStringLiteral("Uloženo do souboru %1").arg(QDir::toNativeSeparators(cesta)));
        });
    }
}

} // namespace

void nastav_rezim_vyvojare(bool zapnuto)
{
    vyvojar = zapnuto;
}

bool rezim_vyvojare()
{
    return vyvojar;
}

void otevri_sablonu(const QString& cesta)
{
    const QString editor = Tdm::instance() ? dm().cti_nastaveni(QStringLiteral("Vystupy"), QStringLiteral("Editor"), "")
                                           : QString();
    if (!editor.trimmed().isEmpty() && QProcess::startDetached(editor.trimmed(), {cesta}))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(cesta));
}

Stav spust_sestavu(const Sestava& sestava, const VolbyVystupu& volby, QWidget* rodic)
{
    if (volby.vyvojar) {
        if (sestava.sablona().cesta().isEmpty())
            return Chyba{QStringLiteral("Sestava nemá soubor šablony, který by šlo otevřít.")};
        otevri_sablonu(sestava.sablona().cesta());
        return hotovo();
    }
    const auto vysazeni = sestava.vysazej();
    if (!vysazeni)
        return Chyba{vysazeni.chyba()};
    QPrinter tiskarna(QPrinter::HighResolution);
    tiskarna.setPageLayout(vysazeni->stranka);
    tiskarna.setDocName(vysazeni->nazev);
    if (volby.primy_tisk) {
        const auto stran = vykresli(*vysazeni, tiskarna);
        return stran ? hotovo() : Stav(Chyba{stran.chyba()});
    }
    QString chyba;
    QPrintPreviewDialog nahled(&tiskarna, rodic);
    nahled.setWindowTitle(vysazeni->nazev);
    pridej_ukladani(nahled, sestava);
    QObject::connect(&nahled, &QPrintPreviewDialog::paintRequested, &nahled, [&](QPrinter* p) {
        const auto stran = vykresli(*vysazeni, *p);
        if (!stran)
            chyba = stran.chyba();
    });
    nahled.resize(1000, 800);
    nahled.exec();
    if (!chyba.isEmpty())
        return Chyba{chyba};
    return hotovo();
}

Stav nahled_sestavy(const QString& sablona, const std::function<Vysledek<Sestava>()>& sestav, QWidget* rodic,
                    bool primy_tisk)
{
    if (rezim_vyvojare()) {
        const QString cesta = soubor_sablony(dm().slozka_sablon, sablona);
        if (!QFileInfo::exists(cesta))
            return Chyba{QStringLiteral("Tisková šablona „%1“ nebyla nalezena: %2").arg(jmeno_sablony(sablona), cesta)};
        otevri_sablonu(cesta);
        return hotovo();
    }
    const auto sestava = sestav();
    if (!sestava)
        return Chyba{sestava.chyba()};
    return spust_sestavu(*sestava, {.primy_tisk = primy_tisk}, rodic);
}

Stav nahled_seznamu(const QString& sablona, const QString& sql, const QVariantList& hodnoty, const QString& filtr,
                    QWidget* rodic, std::optional<int> jen_id)
{
    return nahled_sestavy(sablona, [&] {
        return sestava_seznamu(dm().dbData(), dm().slozka_sablon, sablona, sql, hodnoty, filtr, dm().ucetni_rok, jen_id);
    }, rodic);
}
