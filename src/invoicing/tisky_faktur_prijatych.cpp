/*
 * Builds the received-invoice output pages and registers them with the output chooser. A book
 * overview page builds its report from the company's print settings, the rows the page reads and
 * the book filter value the chooser's source gives. TForm64 writes the export straight into the
 * outputs folder: exportuj gets the list statement, checks and creates the folder, and asks before
 * replacing an existing sheet; spust wraps it with messages, the "HOTOVO" label and the optional
 * opening of the file. The page factory maps component names to newly made pages, and registration
 * stores one factory per name, so each request builds a fresh page.
 */
#include "invoicing/tisky_faktur_prijatych.h"

#include "db/tdm.h"
#include "invoicing/tisky_faktur_vydanych.h"
#include "report/sestava.h"
#include "ui/nahled.h"
#include "ui/okna.h"
#include "ui/tfdotaz.h"
#include "ui/tfskupiny.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The name under which the chooser's source is asked for the list's book filter.
const QString filtr_knihy = QStringLiteral("scfKniha");

// The list statement the chooser was opened with; told when no agenda opened it.
Vysledek<SqlPrikaz> prikaz_seznamu(const QString& vystup)
{
    // The source's statement reader is empty when no agenda opened the chooser; the message then
    // names the output by the title passed in.
    const ZdrojVystupu& zdroj = TFSkupiny::zdroj();
    if (!zdroj.prikaz)
        return Chyba{QStringLiteral("Výstup „%1“ tiskne záznamy agendy; otevřete ho tlačítkem Výstupy v agendě.").arg(vystup)};
    return zdroj.prikaz();
}

QString slozka_vystupu()
{
    // With no data module the folder is empty, which exportuj reports as a folder that is not set.
    return Tdm::instance() ? dm().dir_vystupy : QString();
}

} // namespace

StrankaKnihyFaktur::StrankaKnihyFaktur(VystupFakturPrijatych vystup, PopisStranky popis, QWidget* rodic)
    : StrankaSestavy(std::move(popis), rodic), vystup_(vystup)
{
}

Vysledek<Sestava> StrankaKnihyFaktur::sestava() const
{
    ZKUS_PRIRAD(const NastaveniTiskuFaktur nastaveni, nastaveni_tisku_firmy());
    ZKUS_PRIRAD(const RadkyStranky r, radky());
    const ZdrojVystupu& zdroj = TFSkupiny::zdroj();
    // A source without a filter reader gives an empty book value, passed on unchanged.
    const QString kniha = zdroj.hodnota_filtru ? zdroj.hodnota_filtru(filtr_knihy) : QString();
    return sestava_faktur_prijatych(dm().dbData(), nastaveni, vystup_, r.seznam, kniha, r.filtr);
}

TForm64::TForm64(QWidget* rodic) : QWidget(rodic)
{
    setObjectName(QStringLiteral("Form64"));
    setWindowTitle(QStringLiteral("Export faktur přijatých"));
    // A public field, so the default opener can be replaced before a button is pressed.
    otevri = spust_program;

    auto* lbTitulek = new QLabel(windowTitle(), this);
    lbTitulek->setObjectName(QStringLiteral("lbTitulek"));
    QFont pismo = lbTitulek->font();
    pismo.setBold(true);
    // The title is 1.4 times the default size, e.g. 9 pt becomes 12.6 pt.
    pismo.setPointSizeF(pismo.pointSizeF() * 1.4);
    lbTitulek->setFont(pismo);

    btXlsx = new QPushButton(QStringLiteral("XLSX"), this);
    btXlsx->setObjectName(QStringLiteral("btXlsx"));
    btCsv = new QPushButton(QStringLiteral("CSV"), this);
    btCsv->setObjectName(QStringLiteral("btCsv"));
    const QString popis_xlsx = QStringLiteral("Soubor XLSX je možné snadno otevřít v programech Microsoft Excel nebo LibreOffice.");
    const QString popis_csv = QStringLiteral("Soubor CSV je výměnný datový soubor, obsahující položky oddělené středníkem.");
    btXlsx->setToolTip(popis_xlsx);
    btCsv->setToolTip(popis_csv);
    scOtevrit = new QCheckBox(QStringLiteral("Rovnou otevřít"), this);
    scOtevrit->setObjectName(QStringLiteral("scOtevrit"));
    scOtevrit->setToolTip(QStringLiteral("Zaškrtnuto: zapsaný soubor se hned otevře."));
    scBezHlavicky = new QCheckBox(QStringLiteral("Pouze data (bez hlavičky)"), this);
    scBezHlavicky->setObjectName(QStringLiteral("scBezHlavicky"));
    scBezHlavicky->setToolTip(QStringLiteral("Zaškrtnuto: soubor obsahuje jen řádky faktur, bez řádku s názvy sloupců."));
    lbHotovo = new QLabel(QStringLiteral("HOTOVO"), this);
    lbHotovo->setObjectName(QStringLiteral("lbHotovo"));
    QFont tucne = lbHotovo->font();
    tucne.setBold(true);
    lbHotovo->setFont(tucne);
    // Hidden until an export succeeds; spust hides it again at every press.
    lbHotovo->hide();
    auto* lbUmisteni = new QLabel(QStringLiteral("Soubory budou automaticky uloženy ve složce"), this);
    lbSlozka = new QLabel(this);
    lbSlozka->setObjectName(QStringLiteral("lbSlozka"));
    // Selectable so the folder path can be copied.
    lbSlozka->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbSlozka->setWordWrap(true);

    auto* mrizka = new QGridLayout(this);
    mrizka->addWidget(lbTitulek, 0, 0, 1, 2);
    int radek = 1;
    // Each description appears twice, as the button's tooltip and as the wrapped label beside it,
    // filling rows 1 and 2.
    for (auto [tlacitko, popis] : {std::pair{btXlsx, popis_xlsx}, std::pair{btCsv, popis_csv}}) {
        tlacitko->setMinimumSize(120, 40);
        auto* text = new QLabel(popis, this);
        text->setWordWrap(true);
        mrizka->addWidget(tlacitko, radek, 0);
        mrizka->addWidget(text, radek++, 1);
    }
    mrizka->addWidget(scOtevrit, radek++, 0, 1, 2);
    mrizka->addWidget(scBezHlavicky, radek++, 0, 1, 2);
    mrizka->addWidget(lbHotovo, radek++, 0, 1, 2);
    mrizka->addWidget(lbUmisteni, radek++, 0, 1, 2);
    mrizka->addWidget(lbSlozka, radek++, 0, 1, 2);
    // The stretch on the row after the last widget keeps everything at the top; column 1 takes the
    // spare width for the texts.
    mrizka->setRowStretch(radek, 1);
    mrizka->setColumnStretch(1, 1);

    connect(btXlsx, &QPushButton::clicked, this, [this] { spust(FormatSouboru::Xlsx); });
    connect(btCsv, &QPushButton::clicked, this, [this] { spust(FormatSouboru::Csv); });
}

void TForm64::showEvent(QShowEvent* udalost)
{
    // The folder is a setting that may have changed since the page was made.
    lbSlozka->setText(QDir::toNativeSeparators(slozka_vystupu()));
    QWidget::showEvent(udalost);
}

Vysledek<QString> TForm64::exportuj(FormatSouboru format)
{
    // A missing list statement stops the export before the folder is checked or created.
    ZKUS_PRIRAD(const SqlPrikaz seznam, prikaz_seznamu(windowTitle()));
    const QString slozka = slozka_vystupu();
    // Trimmed, so a folder made only of blanks also counts as unset.
    if (slozka.trimmed().isEmpty())
        return Chyba{QStringLiteral("Složka pro výstupy (Vystupy) není nastavena.")};
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(slozka))
        return Chyba{QStringLiteral("Složku pro výstupy %1 nelze vytvořit.").arg(QDir::toNativeSeparators(slozka))};
    const QString cesta = soubor_exportu_faktur_prijatych(slozka, format);
    // Only the sheet is asked about; a CSV file is replaced without a question. The prepsat
    // callback, when set, decides instead of the dialog.
    if (format == FormatSouboru::Xlsx && QFileInfo::exists(cesta)) {
        const bool smi = prepsat ? prepsat(cesta)
                                 : dotaz(QStringLiteral("Soubor %1 již existuje.\nMám ho přepsat?")
                                             .arg(QDir::toNativeSeparators(cesta)),
                                         this);
        if (!smi)
            return QString();
    }
    ZKUS_PRIRAD(const NastaveniTiskuFaktur nastaveni, nastaveni_tisku_firmy());
    // The column titles are written unless "Pouze data" is checked.
    ZKUS(exportuj_faktury_prijate(dm().dbData(), nastaveni, seznam, format, cesta, !scBezHlavicky->isChecked()));
    return cesta;
}

void TForm64::spust(FormatSouboru format)
{
    lbHotovo->hide();
    if (rezim_vyvojare()) {
        // In developer mode the template opens for editing and no report is built.
        if (const Stav otevreno = nahled_sestavy(sablona_faktur_prijatych(VystupFakturPrijatych::Export), {}, this);
            !otevreno)
            QMessageBox::warning(this, QStringLiteral("Tarvel"), otevreno.chyba());
        return;
    }
    // Errors are shown here, not in exportuj, which stays silent.
    const auto zapsano = exportuj(format);
    if (!zapsano) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), zapsano.chyba());
        return;
    }
    // An empty path means the user declined the replacement, so nothing more happens.
    if (zapsano->isEmpty())
        return;
    lbHotovo->show();
    // Opening needs both the checkbox and an opener set.
    if (scOtevrit->isChecked() && otevri)
        otevri(*zapsano);
}

QWidget* stranka_tisku_faktur_prijatych(const QString& nazev)
{
    // The book overviews read the shown rows, not every record (vsechny_zaznamy false).
    const auto kniha = [&nazev](VystupFakturPrijatych vystup, const char* titulek, const char* popis) {
        return new StrankaKnihyFaktur(vystup, {.nazev = nazev,
                                               .titulek = QString::fromUtf8(titulek),
                                               .popis = QString::fromUtf8(popis),
                                               .sablona = sablona_faktur_prijatych(vystup),
                                               .vsechny_zaznamy = false});
    };
    if (nazev == QLatin1String("Form123"))
        return kniha(VystupFakturPrijatych::KnihaZakladni, "Přehled faktur - základní sestava",
                     "Faktury přijaté zobrazené v seznamu, s jeho filtrem a tříděním: čísla, data, dodavatel, "
                     "částka a zbývá uhradit.");
    if (nazev == QLatin1String("Form163")) {
        auto* stranka = kniha(VystupFakturPrijatych::KnihaUplna, "Přehled faktur - úplná sestava",
                              "Faktury přijaté zobrazené v seznamu se základy a DPH podle sazeb a předmětem faktury.");
        // This page's preview action is relabelled "Tisk".
        stranka->acNahled->setText(QStringLiteral("Tisk"));
        return stranka;
    }
    // The export page is a plain widget rather than a report page, hence the QWidget return type.
    if (nazev == QLatin1String("Form64"))
        return new TForm64;
    // The journal page is shared with the issued invoices; only the document kind differs.
    if (nazev == QLatin1String("Form87"))
        return stranka_zauctovani_faktury(DruhDokladu::FakturaPrijata, nazev);
    return nullptr;
}

void registruj_tisky_faktur_prijatych()
{
    // The lambda keeps the literal's pointer, which lives for the whole program.
    for (const char* nazev : {"Form123", "Form163", "Form64", "Form87"})
        registruj_stranku_vystupu(QString::fromLatin1(nazev),
                                  [nazev] { return stranka_tisku_faktur_prijatych(QString::fromLatin1(nazev)); });
}
