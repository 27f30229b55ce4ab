// The invoice outputs as the user reaches them: the output chooser opened over a filtered
// invoice list, its pages printing the current invoice or the whole list, "Náhled".
#include "faktury_fixture.h"
#include "invoicing/tisky_faktur_vydanych.h"
#include "report/datova_sada.h"
#include "report/sestava.h"
#include "ui/tfskupiny.h"
#include "uzivatel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Collects CFA from every Faktury row of a report. A failed report is recorded as a test failure
// and yields an empty list.
QStringList cisla_faktur(const Vysledek<Sestava>& sestava)
{
    EXPECT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
    QStringList cisla;
    const DatovaSada* faktury = sestava ? sestava->sada(QStringLiteral("Faktury")) : nullptr;
    for (qsizetype r = 0; faktury && r < faktury->pocet(); ++r)
        cisla << faktury->hodnota(r, QStringLiteral("CFA")).toString();
    return cisla;
}

// Finds a registered chooser page by its object name. It returns null if there is no such page or
// if the page is not a StrankaSestavy.
StrankaSestavy* stranka(const char* nazev)
{
    return qobject_cast<StrankaSestavy*>(stranka_vystupu(QString::fromLatin1(nazev)));
}

} // namespace

class TiskyFakturVystupy : public FirmaSFakturami {};

// The chooser over a list filtered to two of three invoices: "Faktura" prints the invoice the
// navigator is on, or with "Všechny záznamy" the two; the best customers count all three; the
// posting print of an invoice not posted says so; "Náhled" shows the preview.
TEST_F(TiskyFakturVystupy, ChooserPagesPrintTheCurrentInvoiceOrTheShownList)
{
    vloz_fakturu({QStringLiteral("2023001"), 2023001, QStringLiteral("Novák s.r.o."), 1210});
    vloz_fakturu({QStringLiteral("2023002"), 2023002, QStringLiteral("Kolář a syn s.r.o."), 800});
    vloz_fakturu({QStringLiteral("2023003"), 2023003, QStringLiteral("Statek Dolní"), 5000});
    // The same filtered, descending list as the grid shows, 2023002 then 2023001. Statek Dolní
    // exists only in the database.
    const SqlPrikaz seznam = sestav_prikaz(select_faktur(), {obsahuje(QStringLiteral("ADR_NAZEV"), QStringLiteral("s.r.o"))},
                                           QStringLiteral("ORDER BY CFA DESC"));
    QSqlQuery dotaz(dm.dbData());
    dotaz.prepare(seznam.text);
    for (const QVariant& h : seznam.hodnoty)
        dotaz.addBindValue(h);
    ASSERT_TRUE(dotaz.exec()) << dotaz.lastError().text().toStdString();
    QSqlQueryModel model;
    // The model runs the prepared statement with its bound values, so the grid and the list
    // statement hold the same rows.
    model.setQuery(std::move(dotaz));
    QTableView mrizka;
    mrizka.setModel(&model);
    // Row 0 is invoice 2023002, the one a single print starts with.
    mrizka.setCurrentIndex(model.index(0, 0));
    // What the chooser reads: the grid's selection, a field of a row, the list statement, the
    // current invoice's ID, and the filter description the pages print.
    ZdrojVystupu zdroj;
    zdroj.vyber = mrizka.selectionModel();
    zdroj.hodnota = [&](int radek, const QString& pole) { return model.record(radek).value(pole); };
    zdroj.prikaz = [&] { return seznam; };
    zdroj.aktualni_id = [&] { return model.record(mrizka.currentIndex().row()).value(QStringLiteral("ID")).toInt(); };
    zdroj.filtr = [] { return QStringLiteral("Odběratel obsahuje „s.r.o“"); };

    // Registers the pages. Index 0 makes the chooser open on "Faktura".
    registruj_tisky_faktur();
    TFSkupiny::nastav_posledni_index(0);
    bool ukazano = false;
    // The handler is set before zobraz because the chooser runs modally, and the checks must
    // happen while it is open.
    pri_modalnim_okne([&](QWidget* okno) {
        auto* vyber = qobject_cast<TFSkupiny*>(okno);
        ASSERT_NE(vyber, nullptr);
        QStringList polozky;
        for (int i = 0; i < vyber->lbSeznam->count(); ++i)
            polozky << vyber->lbSeznam->item(i)->text();
        EXPECT_EQ(polozky, (QStringList{"Faktura", "Přehled faktur", "Podrobný přehled", "Položkový přehled",
                                        "10 nejlepších zákazníků", "Účetní doklad"}));
        auto* faktura = qobject_cast<StrankaSestavy*>(vyber->aktualni_stranka());
        ASSERT_NE(faktura, nullptr);
        EXPECT_EQ(faktura->objectName(), QStringLiteral("Form154"));
        ASSERT_NE(faktura->scVsechnyZaznamy, nullptr);
        ASSERT_NE(faktura->scPrimyTisk, nullptr);
        // lbPole1 shows CFA, the field passed to zobraz, of the current row.
        EXPECT_EQ(vyber->lbPole1->text(), QStringLiteral("2023002"));
        ukazano = true;

        // With the box unchecked, only the current invoice prints.
        faktura->scVsechnyZaznamy->setChecked(false);
        EXPECT_EQ(cisla_faktur(faktura->sestava()), QStringList{"2023002"});
        // btDalsi moves the grid to the next row, 2023001, and the page follows it.
        vyber->btDalsi->click();
        EXPECT_EQ(cisla_faktur(faktura->sestava()), QStringList{"2023001"});
        faktura->scVsechnyZaznamy->setChecked(true);
        const auto vse = faktura->sestava();
        EXPECT_EQ(cisla_faktur(vse), (QStringList{"2023002", "2023001"}));
        EXPECT_EQ(vse->promenna(QStringLiteral("filtr")), QStringLiteral("Odběratel obsahuje „s.r.o“"));
        // The three overviews print the whole list whatever the current row is.
        for (const char* nazev : {"Form155", "Form156", "Form157"})
            EXPECT_EQ(cisla_faktur(stranka(nazev)->sestava()), (QStringList{"2023002", "2023001"})) << nazev;
        const auto top = stranka("Form158")->sestava();
        ASSERT_TRUE(top.ok()) << top.chyba().toStdString();
        // Three rows: the best customers count every invoice, not just the two in the filtered
        // list.
        EXPECT_EQ(top->sada(QStringLiteral("FakturyTop10"))->pocet(), 3);

        // Not posted: the page says so and shows nothing.
        QString hlaska;
        // A nested handler for the message box the posting page opens. Accepting it closes the box
        // so the trigger returns.
        pri_modalnim_okne([&](QWidget* okno) {
            auto* zprava = qobject_cast<QMessageBox*>(okno);
            ASSERT_NE(zprava, nullptr);
            hlaska = zprava->text();
            zprava->accept();
        });
        // No invoice here is posted, so the posting page only reports that.
        stranka("Form167")->acNahled->trigger();
        EXPECT_EQ(hlaska, QStringLiteral("Žádný doklad."));

        QString nahled;
        // The preview dialog is closed at once so control comes back to the test.
        pri_modalnim_okne([&](QWidget* okno) {
            nahled = okno->metaObject()->className();
            okno->close();
        });
        faktura->acNahled->trigger();
        EXPECT_EQ(nahled, QStringLiteral("QPrintPreviewDialog"));
        // acZpet closes the chooser so zobraz returns.
        vyber->acZpet->trigger();
    });
    TFSkupiny::jedina()->zobraz(QStringLiteral("fv_tisky"), QStringLiteral("Tiskové výstupy"), {QStringLiteral("CFA")}, zdroj);
    // Fails if the chooser never opened and the handler never ran.
    EXPECT_TRUE(ukazano);
}
