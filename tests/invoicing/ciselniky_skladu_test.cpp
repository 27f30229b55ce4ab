/*
 * Drives the warehouse code-list agendas through their real forms: the price list (filters,
 * balance choices, CSV export), material groups (checks and the add dialog), delivery points
 * (number filter) and the item dialog that picks goods from the price list or the non-stock items.
 * The fixture fills tables with `vloz`, opens an AgendaForm and reads the model row by row. Every
 * modal window is answered by a callback registered with `pri_modalnim_okne` before the action
 * that opens it is triggered, so the order of registering and triggering matters.
 */
#include "invoicing/ciselniky_skladu.h"
#include "invoicing/tform102.h"
#include "otevrena_firma.h"
#include "ui/detail.h"
#include "uzivatel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

class CiselnikySkladu : public OtevrenaFirma {
protected:
    // Returns the field's values in the model's current row order, so a comparison checks both
    // which rows the filters let through and their order.
    QStringList sloupec(AgendaForm& agenda, const QString& pole)
    {
        QStringList hodnoty;
        for (int r = 0; r < agenda.model()->rowCount(); ++r)
            hodnoty << agenda.model()->hodnota(r, pole).toString();
        return hodnoty;
    }

    // Every card goes to material group 1 with price A of 12.5; the export test looks for that
    // price as "12,5".
    void karta(int sklad, const char* nomenklatura, const char* nazev, double mnozstvi, double kc)
    {
        vloz(QStringLiteral("CENIK"), {{QStringLiteral("SKLAD"), sklad},
                                      {QStringLiteral("MAT_SK"), 1},
                                      {QStringLiteral("NOMENKLATURA"), QString::fromUtf8(nomenklatura)},
                                      {QStringLiteral("NAZEV"), QString::fromUtf8(nazev)},
                                      {QStringLiteral("MNOZSTVI"), mnozstvi},
                                      {QStringLiteral("KCS_CELKEM"), kc},
                                      {QStringLiteral("PRODEJNI_CENA_BEZ_DPH_A"), 12.5}});
    }

    // Clearing first makes the typed text replace the filter's old text instead of adding to it. A
    // failed ASSERT ends only this helper, not the test.
    static void nastav_filtr(AgendaForm& agenda, const char* nazev, const QString& text)
    {
        QLineEdit* pole = agenda.filtr(QString::fromLatin1(nazev));
        ASSERT_NE(pole, nullptr) << nazev;
        pole->clear();
        napis(pole, text);
    }
};

} // namespace

// What "Zobrazit" lets through decides what a stocktaking sees: a tiny rounding rest is no
// stock, a card with value but no quantity counts as both zero and non-zero.
TEST_F(CiselnikySkladu, ThePriceListShowsCardsByTheirBalanceAndCombinesFilters)
{
    // Five cards cover the balance choices. MINUS has a negative quantity; HODNOTA has a positive
    // quantity but a negative value; DROBEK has only a rounding rest; BEZMN has value but no
    // quantity; PLNA is positive in both. The expectations below count a card as negative when
    // either its quantity or its value is below zero, and count BEZMN as both zero and non-zero.
    karta(1, "MINUS", "Kladivo", -0.5, 10);
    karta(1, "HODNOTA", "Pila", 2, -1);
    karta(2, "DROBEK", "Šroub", -0.00005, 0);
    karta(2, "BEZMN", "Klíč", 0, 5);
    karta(1, "PLNA", "Kleště", 3, 30);
    AgendaForm agenda(cenik());
    agenda.show();
    auto* zobrazit = agenda.findChild<QComboBox*>(QStringLiteral("scZobrazit"));
    ASSERT_NE(zobrazit, nullptr);
    const struct {
        const char* volba;
        // Warehouse 1 comes before warehouse 2, and within a warehouse the cards are ordered by
        // nomenclature: HODNOTA, MINUS, PLNA, then BEZMN, DROBEK.
        QStringList karty; // in the default order: warehouse, group, nomenclature
    } pripady[] = {
        {"Všechny", {"HODNOTA", "MINUS", "PLNA", "BEZMN", "DROBEK"}},
        {"Nenulové", {"HODNOTA", "MINUS", "PLNA", "BEZMN"}},
        {"Nulové", {"BEZMN", "DROBEK"}},
        {"Záporné", {"HODNOTA", "MINUS"}},
    };
    for (const auto& p : pripady) {
        // The choice is picked by its visible text, so the labels in the table must match the
        // combo's entries.
        zobrazit->setCurrentText(QString::fromUtf8(p.volba));
        EXPECT_EQ(sloupec(agenda, QStringLiteral("NOMENKLATURA")), p.karty) << p.volba;
    }
    zobrazit->setCurrentIndex(0);
    // Warehouse and name narrow together; an apostrophe is only a character searched for.
    nastav_filtr(agenda, "scSklad", QStringLiteral("1"));
    // "kl" matches Kladivo and Kleště regardless of case. Klíč also matches, but the warehouse
    // filter drops it because it is in warehouse 2.
    nastav_filtr(agenda, "scNazev", QStringLiteral("kl"));
    EXPECT_EQ(sloupec(agenda, QStringLiteral("NOMENKLATURA")), (QStringList{"MINUS", "PLNA"}));
    // No name contains an apostrophe, so the expected result is zero rows rather than a failed
    // query.
    nastav_filtr(agenda, "scNazev", QStringLiteral("o'"));
    EXPECT_EQ(agenda.model()->rowCount(), 0);
    // A quantity reads with the decimal comma.
    nastav_filtr(agenda, "scNazev", QStringLiteral("kladivo"));
    // The lowercase text finds "Kladivo", and the warehouse filter of 1 still applies.
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    // The value is -0.5 in the table; the model's display text is expected to use the decimal
    // comma.
    EXPECT_EQ(agenda.model()->index(0, 6).data().toString(), QStringLiteral("-0,5"));
}

// The export is for other programs: every column of the card goes out, the hidden ones too.
TEST_F(CiselnikySkladu, ThePriceListExportWritesEveryColumn)
{
    karta(1, "PLNA", "Kleště", 3, 30);
    AgendaForm agenda(cenik());
    agenda.show();
    QString zprava;
    // The outer callback answers the file dialog. It registers the handler for the message box
    // before accepting, because accepting leads to the export and then to the message.
    pri_modalnim_okne([&](QWidget* okno) {
        auto* dialog = qobject_cast<QFileDialog*>(okno);
        ASSERT_NE(dialog, nullptr);
        // The dialog is expected to propose cenik.csv in the company's output folder.
        EXPECT_EQ(dialog->selectedFiles().value(0), QDir(dm.dir_vystupy).filePath(QStringLiteral("cenik.csv")));
        pri_modalnim_okne([&](QWidget* hlaseni) {
            if (auto* m = qobject_cast<QMessageBox*>(hlaseni))
                zprava = m->text();
            hlaseni->close();
        });
        QMetaObject::invokeMethod(dialog, "accept");
    });
    agenda.findChild<QAction*>(QStringLiteral("acExport"))->trigger();
    EXPECT_EQ(zprava, QStringLiteral("Hotovo."));
    QFile soubor(QDir(dm.dir_vystupy).filePath(QStringLiteral("cenik.csv")));
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    const QList<QByteArray> radky = soubor.readAll().split('\n');
    ASSERT_GE(radky.size(), 2);
    // The header starts with captions ("Mat. sk.") and also holds raw field names for the other
    // columns, ending with SAZBA_DPH.
    EXPECT_TRUE(radky[0].startsWith("Sklad;Mat. sk.;Nomenklatura;")) << radky[0].constData();
    EXPECT_TRUE(radky[0].contains(";PRODEJNI_CENA_BEZ_DPH_A;")) << radky[0].constData();
    EXPECT_TRUE(radky[0].trimmed().endsWith(";SAZBA_DPH")) << radky[0].constData();
    // The header and the data row must have the same number of separators, so every column has a
    // value.
    EXPECT_EQ(radky[0].count(';'), radky[1].count(';'));
    EXPECT_TRUE(radky[1].contains("12,5")) << radky[1].constData();
}

TEST_F(CiselnikySkladu, AMaterialGroupNeedsANumberAboveZeroAndAName)
{
    // "0" and an empty group give the same message, and a name of blanks counts as empty. Only the
    // last row passes.
    const struct {
        const char* skupina;
        const char* nazev;
        QStringList chyby;
    } pripady[] = {
        {"0", "Hutní", {"Skupina musí být větší než 0."}},
        {"", "Hutní", {"Skupina musí být větší než 0."}},
        {"12", "  ", {"Název musí být vyplněn."}},
        {"12", "Hutní", {}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(chyby_skupiny(QString::fromUtf8(p.skupina), QString::fromUtf8(p.nazev)), p.chyby) << p.skupina;

    // Through the dialog: what blocks keeps "Uložit" disabled; a good group is stored.
    AgendaForm agenda(materialove_skupiny());
    agenda.show();
    // Each pass registers the dialog handler and then triggers "Přidat". A blocked dialog is left
    // through "Zpět", with a yes queued for any question asked on leaving.
    for (const auto& p : pripady) {
        bool povoleno = false;
        pri_modalnim_okne([&](QWidget* okno) {
            auto* dialog = qobject_cast<DetailDialog*>(okno);
            ASSERT_NE(dialog, nullptr);
            for (const auto& [nazev, text] : {std::pair{"scSkupina", p.skupina}, std::pair{"scNazev", p.nazev}}) {
                auto* pole = qobject_cast<QLineEdit*>(dialog->pole(QString::fromLatin1(nazev)));
                ASSERT_NE(pole, nullptr);
                pole->clear();
                napis(pole, QString::fromUtf8(text));
            }
            povoleno = dialog->acUlozit->isEnabled();
            if (povoleno) {
                dialog->acUlozit->trigger();
            } else {
                odpovez_pokud_se_pta(true);
                dialog->acZpet->trigger();
            }
        });
        agenda.acPridat->trigger();
        EXPECT_EQ(povoleno, p.chyby.isEmpty()) << p.skupina;
    }
    // Only the one valid group may have been stored, because the three refused ones never reached
    // "Uložit".
    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT SKUPINA, NAZEV, PROC_SKL_A FROM SKUPINY")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 12);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Hutní"));
    EXPECT_EQ(q.value(2).toDouble(), 0.0) << "a new group's markups start at 0";
    EXPECT_FALSE(q.next());
    // The group filter finds a group by its digits.
    nastav_filtr(agenda, "scSkupina", QStringLiteral("2"));
    EXPECT_EQ(sloupec(agenda, QStringLiteral("SKUPINA")), QStringList{"12"});
    nastav_filtr(agenda, "scSkupina", QStringLiteral("3"));
    EXPECT_EQ(agenda.model()->rowCount(), 0);
}

// "0" in a number filter of the delivery points means any customer, not customer 0.
TEST_F(CiselnikySkladu, ADeliveryPointFilterOfZeroMeansNoFilter)
{
    // Point 1 belongs to customer 0 and points 2 and 3 to customer 5, so a customer filter of 0
    // would wrongly find only point 1 if 0 were a real customer number.
    for (const auto& [odberatel, misto, slovy] :
         {std::tuple{0, 1, "Sklad u nádraží"}, std::tuple{5, 2, "Pole za vsí"}, std::tuple{5, 3, "Kravín"}})
        vloz(QStringLiteral("ODB_MIST"), {{QStringLiteral("ODBERATEL"), odberatel},
                                          {QStringLiteral("ODB_MISTO"), misto},
                                          {QStringLiteral("SLOVY"), QString::fromUtf8(slovy)}});
    AgendaForm agenda(odberna_mista());
    agenda.show();
    const struct {
        const char* odberatel;
        const char* slovy;
        QStringList mista;
    } pripady[] = {
        {"0", "", {"1", "2", "3"}},
        {"5", "", {"2", "3"}},
        {"0", "KRAV", {"3"}},
        {"5", "nádraží", {}},
    };
    // "KRAV" finds "Kravín" regardless of case. "nádraží" with customer 5 finds nothing because
    // that point belongs to customer 0.
    for (const auto& p : pripady) {
        nastav_filtr(agenda, "scOdberatel", QString::fromUtf8(p.odberatel));
        nastav_filtr(agenda, "scSlovy", QString::fromUtf8(p.slovy));
        EXPECT_EQ(sloupec(agenda, QStringLiteral("ODB_MISTO")), p.mista) << p.odberatel << " " << p.slovy;
    }
    EXPECT_EQ(agenda.acNahled->text(), QStringLiteral("Tisk"));
}

// A sale picks its goods: the card's code, name, unit, price A and rate come over, the price to
// whole haléře, the quantity typed stays, and the amounts follow at once.
TEST_F(CiselnikySkladu, AnInvoiceItemIsPickedFromThePriceListOrTheNonStockItems)
{
    // Price A of 100.125 is expected as 100.13. With the quantity of 3 kept, the base is 300.39,
    // and 21 % of it is 63.0819, which gives 63.08. Price B is not used.
    vloz(QStringLiteral("CENIK"), {{QStringLiteral("SKLAD"), 1},
                                  {QStringLiteral("NOMENKLATURA"), QStringLiteral("KL-01")},
                                  {QStringLiteral("NAZEV"), QStringLiteral("Kladivo")},
                                  {QStringLiteral("MJ"), QStringLiteral("ks")},
                                  {QStringLiteral("PRODEJNI_CENA_BEZ_DPH_A"), 100.125},
                                  {QStringLiteral("PRODEJNI_CENA_BEZ_DPH_B"), 90},
                                  {QStringLiteral("SAZBA_DPH"), 21}});
    // 40 km × 12.5 = 500 base. VAT at 12 % is 60, so the item total is 560.
    vloz(QStringLiteral("FNESPOL"), {{QStringLiteral("TEXT"), QStringLiteral("Doprava")},
                                    {QStringLiteral("MJ"), QStringLiteral("km")},
                                    {QStringLiteral("MNOZSTVI"), 40},
                                    {QStringLiteral("CENA_BEZ"), 12.5},
                                    {QStringLiteral("PROC_DPH"), 12}});
    TForm102 dialog({21, 12, 0});
    PolozkaDokladu p;
    // The quantity and code set here show what a pick replaces. The price-list pick keeps the
    // quantity of 3 but replaces the code.
    p.mnozstvi = 3;
    p.kod = QStringLiteral("X");
    dialog.nastav(p);
    // The picker is modal, so this must run before each triggering. Return on the grid takes its
    // current row, here the only one.
    const auto vyber_prvni = [] {
        pri_modalnim_okne([](QWidget* okno) {
            auto* agenda = okno->findChild<AgendaForm*>();
            ASSERT_NE(agenda, nullptr);
            QTest::keyClick(agenda->mrizka(), Qt::Key_Return);
        });
    };
    vyber_prvni();
    dialog.acZCeniku->trigger();
    PolozkaDokladu z_ceniku = dialog.polozka();
    EXPECT_EQ(z_ceniku.kod, QStringLiteral("KL-01"));
    EXPECT_EQ(z_ceniku.nazev, QStringLiteral("Kladivo"));
    EXPECT_EQ(z_ceniku.mj, QStringLiteral("ks"));
    EXPECT_EQ(z_ceniku.jedn_cena, 100.13);
    EXPECT_EQ(z_ceniku.sazbadph, 21);
    EXPECT_EQ(z_ceniku.mnozstvi, 3);
    EXPECT_EQ(z_ceniku.zaklad, 300.39);
    EXPECT_EQ(z_ceniku.dph, 63.08);

    vyber_prvni();
    dialog.acZNeskladovych->trigger();
    PolozkaDokladu neskladova = dialog.polozka();
    // The code stays from the previous pick, while the quantity is taken from the non-stock item
    // (40), unlike the price-list pick.
    EXPECT_EQ(neskladova.kod, QStringLiteral("KL-01")) << "a non-stock item has no code of its own";
    EXPECT_EQ(neskladova.nazev, QStringLiteral("Doprava"));
    EXPECT_EQ(neskladova.mj, QStringLiteral("km"));
    EXPECT_EQ(neskladova.mnozstvi, 40);
    EXPECT_EQ(neskladova.jedn_cena, 12.5);
    EXPECT_EQ(neskladova.sazbadph, 12);
    EXPECT_EQ(neskladova.vcetne, 560);
    EXPECT_TRUE(dialog.acUlozit->isEnabled());

    // A purchase has no price list to pick from.
    TForm24 prijata({21, 12, 0});
    // The received-invoice item dialog is expected to have no price-list action at all.
    EXPECT_EQ(prijata.acZCeniku, nullptr);
}
