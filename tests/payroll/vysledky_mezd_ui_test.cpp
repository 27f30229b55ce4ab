// The payroll results' forms as a user works them: a filter typed into "Hrubé mzdy", the grid
// and the sums under it read, the order chosen, and the closing overview opened.
#include "core/cisla.h"
#include "otevrena_firma.h"
#include "payroll/prohlizeni_mezd.h"
#include "payroll/tform72.h"
#include "payroll/vysledky_mezd.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"
#include "uzivatel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

using VysledkyMezdUi = OtevrenaFirma;

// Reads a cell by its column's header caption rather than by a fixed index, so the checks hold
// however the columns are ordered; the first matching caption wins.
QString bunka(const AgendaForm& agenda, int radek, const QString& titulek)
{
    for (int s = 0; s < agenda.model()->columnCount(); ++s)
        if (agenda.model()->headerData(s, Qt::Horizontal).toString() == titulek)
            return agenda.model()->index(radek, s).data().toString();
    // When no caption matches, the returned text names the column, so the assertion fails with
    // that name shown instead of reading an invalid index.
    return QStringLiteral("(sloupec %1 chybí)").arg(titulek);
}

// A sum as shown once the program is idle again, which is when the sums are read.
QString soucet(const AgendaForm& agenda, const char* pole)
{
    QCoreApplication::processEvents();
    // The label is found by object name, the field appended to lbSoucet_, so "KC_CEL" reads
    // lbSoucet_KC_CEL.
    return agenda.findChild<QLabel*>(QStringLiteral("lbSoucet_") + QString::fromLatin1(pole))->text();
}

} // namespace

TEST_F(VysledkyMezdUi, AWorkerTypedIntoGrossWagesListsAndSumsHisRowsOnly)
{
    // Every inserted row has SLOUPEC 1 and 8 hours in HOD_OD, so an hour sum grows by 8 per row
    // shown.
    const auto hruba = [this](int mesic, int pracovnik, const char* prijmeni, double kc) {
        vloz(QStringLiteral("HRUBE"), {{QStringLiteral("MESIC"), mesic},
                                       {QStringLiteral("CISLO_PRACOVNIKA"), pracovnik},
                                       {QStringLiteral("PRIJMENI"), QString::fromUtf8(prijmeni)},
                                       {QStringLiteral("SLOUPEC"), 1},
                                       {QStringLiteral("HOD_OD"), 8},
                                       {QStringLiteral("KC_CEL"), kc}});
    };
    // Worker 12 has two months, 500.50 and 250.25, and worker 7's row sits between them, so the
    // filter must drop a row from the middle.
    hruba(1, 12, "Černý", 500.50);
    hruba(2, 7, "Malá", 999.99);
    hruba(2, 12, "Černý", 250.25);

    AgendaForm agenda(hrube_mzdy());
    agenda.show();
    EXPECT_EQ(agenda.objectName(), QStringLiteral("Form111"));
    ASSERT_EQ(agenda.model()->rowCount(), 3);
    // The show-all action stays hidden until a filter is set; adding, editing and deleting are not
    // offered on this form.
    EXPECT_FALSE(agenda.acVse->isVisible());
    EXPECT_FALSE(agenda.acPridat->isVisible());
    EXPECT_FALSE(agenda.acOpravit->isVisible());
    EXPECT_FALSE(agenda.acSmazat->isVisible());
    EXPECT_TRUE(agenda.acNahled->isEnabled());

    napis(agenda.filtr(QStringLiteral("scfCisloPracovnika")), QStringLiteral("12"));
    // Only worker 12's rows remain, January's first, so row 1 is February's 250,25.
    ASSERT_EQ(agenda.model()->rowCount(), 2);
    EXPECT_EQ(bunka(agenda, 0, QStringLiteral("Příjmení")), QStringLiteral("Černý"));
    EXPECT_EQ(bunka(agenda, 1, QStringLiteral("Měsíc")), QStringLiteral("2"));
    EXPECT_EQ(bunka(agenda, 1, QStringLiteral("Kč celkem")), QStringLiteral("250,25"));
    // Sums cover the filtered rows only: 500.50 + 250.25 = 750.75 crowns and 8 + 8 = 16 hours,
    // with a decimal comma and two places.
    EXPECT_EQ(soucet(agenda, "KC_CEL"), QStringLiteral("750,75"));
    EXPECT_EQ(soucet(agenda, "HOD_OD"), QStringLiteral("16,00"));
    EXPECT_TRUE(agenda.acVse->isVisible());
    // The form runs the very conditions and order the logic composes, over the grid's columns.
    const SqlPrikaz seznam = prikaz_vysledku(VysledkyMezd::Hrube, agenda.pnFiltr->stav());
    // The composed command's tail after its "SELECT * FROM HRUBE" head, its WHERE and ORDER BY
    // parts, is appended to the grid's own column list; the bound values must match too.
    EXPECT_EQ(agenda.prikaz().text, select_mrizky(VysledkyMezd::Hrube)
                                        + seznam.text.mid(QStringLiteral("SELECT * FROM HRUBE").size()));
    EXPECT_EQ(agenda.prikaz().hodnoty, seznam.hodnoty);

    // "Náhled" prints the list as filtered from the table's columns, with its totals row.
    const auto sestava = sestava_seznamu(dm.dbData(), dm.slozka_sablon, agenda.popis().sablona, seznam.text,
                                         seznam.hodnoty, agenda.popis_filtru());
    ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
    const auto vysazeni = sestava->vysazej();
    ASSERT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
    ASSERT_EQ(vysazeni->seznamy.size(), 1);
    const QList<RadekSeznamu>& tisk = vysazeni->seznamy.first().radky;
    // Two data rows, then a totals row flagged soucet: its first cell counts the records, cell 2
    // holds the 16,00 hour sum and cell 4 the 750,75 crown sum.
    ASSERT_EQ(tisk.size(), 3);
    EXPECT_EQ(tisk[1].bunky[2].text, QStringLiteral("Černý"));
    EXPECT_TRUE(tisk[2].soucet);
    EXPECT_EQ(tisk[2].bunky.first().text, QStringLiteral("Záznamů: 2"));
    EXPECT_EQ(tisk[2].bunky[2].text, QStringLiteral("16,00"));
    EXPECT_EQ(tisk[2].bunky[4].text, QStringLiteral("750,75"));

    // Letters cannot be typed into a number; a month takes two digits.
    napis(agenda.filtr(QStringLiteral("scfCisloPracovnika")), QStringLiteral("x'"));
    EXPECT_EQ(agenda.filtr(QStringLiteral("scfCisloPracovnika"))->text(), QStringLiteral("12"));
    EXPECT_EQ(agenda.filtr(QStringLiteral("scfMesicOd"))->maxLength(), 2);

    // The order as the user picks it, the filter kept.
    auto* trideni = agenda.findChild<QComboBox*>(QStringLiteral("scTridit"));
    ASSERT_NE(trideni, nullptr);
    EXPECT_EQ(trideni->currentText(), QStringLiteral("Netříděno"));
    trideni->setCurrentIndex(trideni->findText(QStringLiteral("Příjmení, Jméno")));
    // Choosing an order appends ORDER BY with ID as the last key, keeping the WHERE for worker 12,
    // so two rows remain.
    EXPECT_TRUE(agenda.prikaz().text.endsWith(QStringLiteral("WHERE (CISLO_PRACOVNIKA = ?) ORDER BY PRIJMENI, JMENO, ID")));
    EXPECT_EQ(agenda.model()->rowCount(), 2);

    // A worker without rows: an empty list, nothing summed, nothing to preview.
    napis(agenda.filtr(QStringLiteral("scfCisloPracovnika")), QStringLiteral("3"));
    EXPECT_EQ(agenda.model()->rowCount(), 0);
    // An empty result sums to 0,00 rather than a blank label, and with no rows the preview is
    // disabled.
    EXPECT_EQ(soucet(agenda, "KC_CEL"), QStringLiteral("0,00"));
    EXPECT_FALSE(agenda.acNahled->isEnabled());

    // Show-all clears the filter and resets the month range to 1 through 12, bringing back all
    // three rows.
    agenda.acVse->trigger();
    EXPECT_EQ(agenda.model()->rowCount(), 3);
    EXPECT_EQ(agenda.filtr(QStringLiteral("scfMesicOd"))->text(), QStringLiteral("1"));
    EXPECT_EQ(agenda.filtr(QStringLiteral("scfMesicDo"))->text(), QStringLiteral("12"));
    // 500.50 + 999.99 + 250.25 = 1750.74; format_castka produces the expected text with its
    // separator instead of a literal.
    EXPECT_EQ(soucet(agenda, "KC_CEL"), format_castka(1750.74)); // thousands set apart
    EXPECT_FALSE(agenda.acVse->isVisible());
}

TEST_F(VysledkyMezdUi, PayslipsAreTheSameBrowserOverTheirOwnTable)
{
    vloz(QStringLiteral("LISTIN"), {{QStringLiteral("MESIC"), 3},
                                    {QStringLiteral("CISLO_PRACOVNIKA"), 1},
                                    {QStringLiteral("MODUL"), 61},
                                    {QStringLiteral("CO_JE_TO"), QStringLiteral("Vyměřovací základ")},
                                    {QStringLiteral("HODNOTA"), 31000}});
    AgendaForm agenda(vyplatni_listiny());
    agenda.show();
    EXPECT_EQ(agenda.objectName(), QStringLiteral("Form112"));
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(bunka(agenda, 0, QStringLiteral("Co je to")), QStringLiteral("Vyměřovací základ"));
    // With only 6 typed no row shows although the module is 61, so this filter does not match by
    // prefix; typing 1 after it brings the row back.
    napis(agenda.filtr(QStringLiteral("scfModul")), QStringLiteral("6"));
    EXPECT_EQ(agenda.model()->rowCount(), 0);
    napis(agenda.filtr(QStringLiteral("scfModul")), QStringLiteral("1"));
    EXPECT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(agenda.findChild<QComboBox*>(QStringLiteral("scTridit"))->count(), 6);
}

TEST_F(VysledkyMezdUi, TheClosingOverviewShowsTheClosedMonthsOnly)
{
    // The key ending in 3 shows in scMesic[2], so the keys count months from 1 and the field array
    // from 0.
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("idx3_datum_zuctovani3"), {}, QStringLiteral("10.4.2023")).ok());
    TForm72 uzaverky;
    EXPECT_EQ(uzaverky.scMesic[2]->text(), QStringLiteral("10.4.2023"));
    EXPECT_TRUE(uzaverky.scMesic[2]->isReadOnly());
    // The other months keep the empty date a new company starts with.
    EXPECT_EQ(uzaverky.scMesic[0]->text(), QString());
    EXPECT_EQ(uzaverky.scMesic[11]->text(), QString());
}
