// The received-invoice outputs as the user reaches them: an invoice list filtered to book 1
// opens the chooser; its pages print that book, export it into the outputs folder and tell
// when the current invoice has no posting.
#include "faktury_prijate_fixture.h"
#include "invoicing/filtry_faktur.h"
#include "invoicing/tisky_faktur_prijatych.h"
#include "report/datova_sada.h"
#include "report/sestava.h"
#include "ui/agenda.h"
#include "ui/nahled.h"
#include "ui/tfskupiny.h"
#include "uzivatel.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList doklady(const Vysledek<Sestava>& sestava)
{
    EXPECT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
    QStringList cisla;
    const DatovaSada* faktury = sestava ? sestava->sada(QStringLiteral("FakturyPrijate")) : nullptr;
    for (qsizetype r = 0; faktury && r < faktury->pocet(); ++r)
        cisla << faktury->hodnota(r, QStringLiteral("DOKLAD")).toString();
    return cisla;
}

QByteArray obsah_souboru(const QString& cesta)
{
    QFile soubor(cesta);
    return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
}

// The received-invoice list as the agenda declares it, reduced to what the outputs read.
PopisAgendy seznam_faktur_prijatych()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm165");
    p.titulek = QStringLiteral("Faktury přijaté");
    p.tabulka = QStringLiteral("FAP");
    p.select = select_faktur_prijatych();
    p.razeni = razeni_faktur_prijatych(0);
    p.sloupce = {sloupec_agendy("DOKLAD", "Naše číslo", 100), sloupec_agendy("ADR_NAZEV", "Dodavatel", 200)};
    p.filtry = filtry_faktur_prijatych(QDate(2024, 1, 1), QDate(2024, 12, 31));
    p.skupina_vystupu = QStringLiteral("fp_tisky");
    p.pole_vystupu = {QStringLiteral("DOKLAD"), QStringLiteral("ADR_NAZEV")};
    return p;
}

} // namespace

class TiskyFakturPrijatychVystupy : public FirmaSFakturamiPrijatymi {};

TEST_F(TiskyFakturPrijatychVystupy, ChooserPagesPrintAndExportTheShownBook)
{
    vloz_fakturu_prijatou({1, QStringLiteral("FP1-001"), QStringLiteral("2024/77"), QStringLiteral("Agro; servis"), 1000});
    vloz_fakturu_prijatou({2, QStringLiteral("FP2-001"), QStringLiteral("A-15"), QStringLiteral("Mlékárna"), 200});
    vloz_fakturu_prijatou({1, QStringLiteral("FP1-002"), QStringLiteral("99"), QStringLiteral("Řezivo Čáslav"), 50});
    AgendaForm agenda(seznam_faktur_prijatych());
    agenda.show();
    agenda.filtr(QStringLiteral("scfKniha"))->setText(QStringLiteral("1"));
    agenda.obnov_mrizku();
    ASSERT_EQ(agenda.model()->rowCount(), 2);

    registruj_tisky_faktur_prijatych();
    TFSkupiny::nastav_posledni_index(0);
    const QString xlsx = QDir(dm.dir_vystupy).filePath(QStringLiteral("Faktury přijaté.xlsx"));
    const QString csv = QDir(dm.dir_vystupy).filePath(QStringLiteral("Faktury přijaté.csv"));
    bool ukazano = false;
    pri_modalnim_okne([&](QWidget* okno) {
        auto* vyber = qobject_cast<TFSkupiny*>(okno);
        ASSERT_NE(vyber, nullptr);
        ukazano = true;
        QStringList polozky;
        for (int i = 0; i < vyber->lbSeznam->count(); ++i)
            polozky << vyber->lbSeznam->item(i)->text();
        EXPECT_EQ(polozky, (QStringList{"Přehled faktur - základní sestava", "Přehled faktur - úplná sestava",
                                        "Export faktur přijatých", "Účetní doklad"}));
        EXPECT_EQ(vyber->lbPole1->text(), QStringLiteral("FP1-002"));

        // The overviews print the book the list shows, named by the list's book filter.
        auto* zakladni = qobject_cast<StrankaSestavy*>(vyber->aktualni_stranka());
        ASSERT_NE(zakladni, nullptr);
        EXPECT_EQ(zakladni->objectName(), QStringLiteral("Form123"));
        EXPECT_EQ(zakladni->scVsechnyZaznamy, nullptr);
        const auto sestava = zakladni->sestava();
        EXPECT_EQ(doklady(sestava), (QStringList{"FP1-002", "FP1-001"}));
        EXPECT_EQ(sestava->promenna(QStringLiteral("kniha")), QStringLiteral("1"));
        auto* uplna = qobject_cast<StrankaSestavy*>(stranka_vystupu(QStringLiteral("Form163")));
        ASSERT_NE(uplna, nullptr);
        EXPECT_EQ(uplna->acNahled->text(), QStringLiteral("Tisk"));
        EXPECT_EQ(doklady(uplna->sestava()), (QStringList{"FP1-002", "FP1-001"}));

        // The export writes into the outputs folder it names, without a dialog.
        vyber->lbSeznam->setCurrentRow(2);
        auto* export_ = qobject_cast<TForm64*>(vyber->aktualni_stranka());
        ASSERT_NE(export_, nullptr);
        EXPECT_EQ(export_->lbSlozka->text(), QDir::toNativeSeparators(dm.dir_vystupy));
        QStringList otevrene, dotazy;
        bool prepsat = false;
        export_->otevri = [&](const QString& cesta) { otevrene << cesta; };
        export_->prepsat = [&](const QString& cesta) {
            dotazy << cesta;
            return prepsat;
        };
        EXPECT_TRUE(export_->lbHotovo->isHidden());
        export_->scBezHlavicky->setChecked(true);
        QTest::mouseClick(export_->btCsv, Qt::LeftButton);
        EXPECT_FALSE(export_->lbHotovo->isHidden());
        EXPECT_TRUE(otevrene.isEmpty()) << "not asked to open it";
        const QByteArray radky = obsah_souboru(csv);
        EXPECT_TRUE(radky.startsWith("1;FP1-002;99;")) << radky.toStdString();
        EXPECT_EQ(radky.count("\r\n"), 2);

        // "Rovnou otevřít" opens what was written; a CSV is replaced without a question.
        export_->scBezHlavicky->setChecked(false);
        export_->scOtevrit->setChecked(true);
        QTest::mouseClick(export_->btCsv, Qt::LeftButton);
        EXPECT_EQ(otevrene, QStringList{csv});
        EXPECT_TRUE(obsah_souboru(csv).startsWith("Kniha;"));
        QTest::mouseClick(export_->btXlsx, Qt::LeftButton);
        EXPECT_EQ(otevrene, QStringList({csv, xlsx}));
        EXPECT_TRUE(dotazy.isEmpty());

        // An existing sheet stays unless the user agrees to replace it.
        QFile::resize(xlsx, 1);
        QTest::mouseClick(export_->btXlsx, Qt::LeftButton);
        EXPECT_EQ(dotazy, QStringList{xlsx});
        EXPECT_EQ(QFileInfo(xlsx).size(), 1);
        EXPECT_TRUE(export_->lbHotovo->isHidden());
        EXPECT_EQ(otevrene.size(), 2);
        prepsat = true;
        QTest::mouseClick(export_->btXlsx, Qt::LeftButton);
        EXPECT_GT(QFileInfo(xlsx).size(), 1);
        EXPECT_FALSE(export_->lbHotovo->isHidden());
        EXPECT_EQ(otevrene.size(), 3);

        // The current invoice is not posted: the page says so and shows nothing.
        QString hlaska;
        pri_modalnim_okne([&](QWidget* okno) {
            auto* zprava = qobject_cast<QMessageBox*>(okno);
            ASSERT_NE(zprava, nullptr);
            hlaska = zprava->text();
            zprava->accept();
        });
        auto* doklad = qobject_cast<StrankaSestavy*>(stranka_vystupu(QStringLiteral("Form87")));
        ASSERT_NE(doklad, nullptr);
        ASSERT_NE(doklad->scPrimyTisk, nullptr);
        doklad->acNahled->trigger();
        EXPECT_EQ(hlaska, QStringLiteral("Žádný doklad."));

        // "Náhled" of an overview shows the preview.
        QString nahled;
        pri_modalnim_okne([&](QWidget* okno) {
            nahled = okno->metaObject()->className();
            okno->close();
        });
        zakladni->acNahled->trigger();
        EXPECT_EQ(nahled, QStringLiteral("QPrintPreviewDialog"));
        vyber->acZpet->trigger();
    });
    agenda.acVystupy->trigger();
    EXPECT_TRUE(ukazano);
}

// Opened without an agenda, the export says where it belongs and writes nothing; in developer
// mode a button opens the export's template in the editor of the settings instead.
TEST_F(TiskyFakturPrijatychVystupy, ExportWithoutAnAgendaOrInDeveloperModeWritesNothing)
{
    TForm64 stranka;
    const QString csv = QDir(dm.dir_vystupy).filePath(QStringLiteral("Faktury přijaté.csv"));
    const auto zapsano = stranka.exportuj(FormatSouboru::Csv);
    EXPECT_EQ(zapsano.chyba(),
              QStringLiteral("Výstup „Export faktur přijatých“ tiskne záznamy agendy; otevřete ho tlačítkem Výstupy v agendě."));
    EXPECT_FALSE(QFile::exists(csv));

    // The editor: a script that notes what it was asked to open.
    const QString zaznam = domov.cesta(QStringLiteral("otevreno.txt"));
    const QString editor = domov.cesta(QStringLiteral("editor.sh"));
    QFile skript(editor);
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    skript.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(zaznam).toUtf8());
    skript.close();
    skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    dm.zapis_nastaveni(QStringLiteral("Vystupy"), QStringLiteral("Editor"), editor);
    nastav_rezim_vyvojare(true);
    QTest::mouseClick(stranka.btCsv, Qt::LeftButton);
    nastav_rezim_vyvojare(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !obsah_souboru(zaznam).isEmpty(); }, 10000));
    EXPECT_EQ(QString::fromUtf8(obsah_souboru(zaznam)), dm.slozka_sablon + QStringLiteral("/fap_export.html"));
    EXPECT_FALSE(QFile::exists(csv));
    EXPECT_TRUE(stranka.lbHotovo->isHidden());
}
