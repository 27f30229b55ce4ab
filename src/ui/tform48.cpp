#include "ui/tform48.h"

#include "db/tdm.h"
#include "report/sady_databaze.h"
#include "report/export.h"
#include "ui/nahled.h"
#include "report/sablona.h"
#include "ui/okna.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString sablona_exportu = QStringLiteral("adresy_export");

QString slozka_sablon()
{
    return Tdm::instance() ? dm().slozka_sablon : QString();
}

} // namespace

TForm48::TForm48(ZdrojSady zdroj, QWidget* rodic) : QWidget(rodic), zdroj_(std::move(zdroj))
{
    setObjectName(QStringLiteral("Form48"));
    setWindowTitle(QStringLiteral("Export do XLS"));
    otevri = spust_program;

    btXlsx = new QPushButton(QStringLiteral("XLSX"), this);
    btXlsx->setObjectName(QStringLiteral("btXlsx"));
    btCsv = new QPushButton(QStringLiteral("CSV"), this);
    btCsv->setObjectName(QStringLiteral("btCsv"));
    const QString popis_xlsx = QStringLiteral("Soubor XLSX je možné snadno otevřít v programech Microsoft Excel nebo LibreOffice.");
    const QString popis_csv = QStringLiteral("Soubor CSV je výměnný datový soubor, obsahující položky oddělené vybraným znakem.");
    btXlsx->setToolTip(popis_xlsx);
    btCsv->setToolTip(popis_csv);

    auto* mrizka = new QGridLayout(this);
    int radek = 0;
    for (auto [tlacitko, popis] : {std::pair{btXlsx, popis_xlsx}, std::pair{btCsv, popis_csv}}) {
        tlacitko->setMinimumSize(120, 40);
        auto* text = new QLabel(popis, this);
        text->setWordWrap(true);
        mrizka->addWidget(tlacitko, radek, 0);
        mrizka->addWidget(text, radek++, 1);
    }
    mrizka->setRowStretch(radek, 1);
    mrizka->setColumnStretch(1, 1);

    connect(btXlsx, &QPushButton::clicked, this, [this] { spust(true); });
    connect(btCsv, &QPushButton::clicked, this, [this] { spust(false); });
}

void TForm48::spust(bool xlsx)
{
    if (rezim_vyvojare()) {
        const QString cesta = soubor_sablony(slozka_sablon(), sablona_exportu);
        if (QFileInfo::exists(cesta))
            otevri_sablonu(cesta);
        else
            QMessageBox::warning(this, QStringLiteral("Tarvel"),
                                 QStringLiteral("Tisková šablona nebyla nalezena: %1").arg(cesta));
        return;
    }
    const auto zapsano = xlsx ? export_xlsx() : export_csv();
    if (!zapsano) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), zapsano.chyba());
        return;
    }
    if (!zapsano->isEmpty() && otevri)
        otevri(*zapsano);
}

Vysledek<QString> TForm48::export_xlsx()
{
    return exportuj(QStringLiteral("Adresy.xlsx"), QStringLiteral("Sešit XLSX (*.xlsx)"), true);
}

Vysledek<QString> TForm48::export_csv()
{
    return exportuj(QStringLiteral("Adresy.csv"), QStringLiteral("Soubor CSV (text s oddělovačem) (*.csv *.CSV)"), false);
}

Vysledek<QString> TForm48::exportuj(const QString& navrh, const QString& filtr, bool xlsx)
{
    const QString cesta = soubor_k_ulozeni(this, navrh, filtr, zvol_soubor, prepsat);
    if (cesta.isEmpty())
        return QString();
    const auto sablona = Sablona::nacti(slozka_sablon(), sablona_exportu);
    if (!sablona)
        return Chyba{sablona.chyba()};
    const auto sada = zdroj_();
    if (!sada)
        return Chyba{sada.chyba()};
    const QList<SloupecExportu> sloupce = sablona->sloupce_exportu();
    if (const Stav stav = xlsx ? uloz_xlsx(*sada, sloupce, cesta) : uloz_csv(*sada, sloupce, cesta); !stav)
        return Chyba{stav.chyba()};
    return cesta;
}

TForm48::ZdrojSady zdroj_z_prikazu(std::function<SqlPrikaz()> prikaz)
{
    return [prikaz = std::move(prikaz)]() -> Vysledek<DatovaSada> {
        const SqlPrikaz d = prikaz();
        return nacti_sadu(dm().dbData(), QStringLiteral("Adresy"), d.text, d.hodnoty);
    };
}
