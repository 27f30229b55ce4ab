#include "accounting/doklad_fixture.h"
#include "accounting/model_uctovani.h"
#include "accounting/modalni_okna.h"
#include "accounting/tform200.h"
#include "invoicing/tform165.h"
#include "invoicing/tform55.h"
#include "uzivatel.h"

#include <QInputDialog>
#include <QLabel>
#include <QSqlQuery>
#include <QToolButton>

namespace {

class ZauctovaniFakturyZeSeznamu : public FirmaSDoklady {
protected:
    // The received invoice of the fixture in book 1 with one item at the given rate.
    void prijata_s_polozkou(int sazba)
    {
        for (const QString& sql :
             {QStringLiteral("UPDATE FAP SET KNIHA = 1, S1 = 21, S2 = 12, S3 = 12, Z1 = 1000, D1 = 210, V1 = 1210, "
                             "CELKEM = 1210 WHERE ID = %1").arg(id_prijate),
              QStringLiteral("INSERT INTO FAPPOL (ID, ID_FAP, NAZEV, MNOZSTVI, JEDN_CENA, TYP_CENY, SAZBADPH, SLEVA, TYP_SLEVY, "
                             "ZAKLAD, DPH, VCETNE, TYP) VALUES (7002, %1, 'Nafta', 1, 1000, 0, %2, 0, 0, 1000, 210, 1210, 0)")
                  .arg(id_prijate)
                  .arg(sazba)})
            ASSERT_EQ(proved(dm.dbData(), sql), QString()) << sql.toStdString();
    }

    static QString ucetni_doklad(const AgendaForm& agenda)
    {
        return agenda.aktualni_zaznam().value(QStringLiteral("UCT_DOKLAD_SLOVY")).toString();
    }
};

} // namespace

// "Nové zaúčtování" in the list fills the posting dialog with the invoice's proposal; posting
// it marks the invoice with the digits of its number, and "Odúčtovat" becomes the offer.
TEST_F(ZauctovaniFakturyZeSeznamu, TheProposalIsPostedFromTheList)
{
    for (const QString& sql :
         {QStringLiteral("UPDATE FAV SET S1 = 21, S2 = 12, S3 = 12, Z1 = 10000, D1 = 2100, V1 = 12100, CELKEM = 12100 "
                         "WHERE ID = %1").arg(id_faktury),
          QStringLiteral("INSERT INTO FAVPOL (ID, ID_FAV, NAZEV, MNOZSTVI, JEDN_CENA, TYP_CENY, SAZBADPH, SLEVA, TYP_SLEVY, "
                         "ZAKLAD, DPH, VCETNE, TYP) VALUES (7001, %1, 'Oprava', 1, 10000, 0, 21, 0, 0, 10000, 2100, 12100, 0)")
              .arg(id_faktury)})
        ASSERT_EQ(proved(dm.dbData(), sql), QString()) << sql.toStdString();
    TForm55 agenda;
    agenda.show();
    agenda.skoc_na_zaznam(id_faktury);
    ASSERT_TRUE(agenda.acPridatZauctovani->isEnabled());
    EXPECT_FALSE(agenda.acSmazatZauctovani->isEnabled());
    QList<PolozkaUctovani> navrh;
    az_se_objevi(QStringLiteral("Form200"), [&](QWidget* okno) {
        auto* dialog = static_cast<TForm200*>(okno);
        navrh = dialog->tbUct->polozky();
        dialog->acZauctovat->trigger();
    });
    agenda.acPridatZauctovani->trigger();
    ASSERT_EQ(navrh.size(), 3);
    EXPECT_EQ(std::tuple(navrh[0].su, navrh[0].md), std::tuple(311, 12100.0));
    EXPECT_EQ(std::tuple(navrh[1].su, navrh[1].au, navrh[1].dal, navrh[1].sekce), std::tuple(343, 21, 2100.0, QStringLiteral("A.4.")));
    EXPECT_EQ(std::tuple(navrh[2].su, navrh[2].dal), std::tuple(602, 10000.0));
    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT UCT_DOKLAD FROM FAV WHERE ID = %1").arg(id_faktury)) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2026015);
    EXPECT_FALSE(agenda.acPridatZauctovani->isEnabled());
    EXPECT_TRUE(agenda.acSmazatZauctovani->isEnabled());
}

// The list of received invoices posts through its button: the proposal opens in the posting
// dialog for the month received under our number's digits, the list shows the journal document
// and the button turns to "Odúčtovat", which takes the posting back after the two questions.
TEST_F(ZauctovaniFakturyZeSeznamu, AReceivedInvoiceIsPostedAndUnpostedThroughItsButton)
{
    prijata_s_polozkou(21);
    dm.zapis_nastaveni(QStringLiteral("Temp"), QStringLiteral("tlacitko_uctovano"), true);
    TForm165 agenda;
    agenda.show();
    agenda.skoc_na_zaznam(id_prijate);
    auto* tlacitko = agenda.findChild<QToolButton*>(QStringLiteral("btUctovani"));
    ASSERT_NE(tlacitko, nullptr);
    EXPECT_TRUE(tlacitko->isVisibleTo(&agenda));
    EXPECT_EQ(tlacitko->text(), QStringLiteral("Nové zaúčtování"));
    EXPECT_EQ(ucetni_doklad(agenda), QStringLiteral("---"));
    QString mesic, cislo;
    az_se_objevi(QStringLiteral("Form200"), [&](QWidget* okno) {
        auto* dialog = static_cast<TForm200*>(okno);
        mesic = dialog->scMesic->text();
        cislo = dialog->scDoklad->text();
        dialog->acZauctovat->trigger();
    });
    tlacitko->click();
    EXPECT_EQ(mesic, QStringLiteral("4"));
    EXPECT_EQ(cislo, QStringLiteral("77"));
    EXPECT_EQ(ucetni_doklad(agenda), QStringLiteral("77"));
    EXPECT_EQ(tlacitko->text(), QStringLiteral("Odúčtovat"));
    EXPECT_FALSE(agenda.acPridatZauctovani->isEnabled());

    az_se_objevi(QStringLiteral("FDotaz"), [](QWidget* okno) {
        az_se_objevi(QStringLiteral("FOchrana"), [](QWidget* ochrana) {
            auto* dialog = static_cast<QInputDialog*>(ochrana);
            dialog->setTextValue(QStringLiteral("smazat"));
            dialog->accept();
        });
        spust(okno, "acAno");
    });
    tlacitko->click();
    EXPECT_EQ(ucetni_doklad(agenda), QStringLiteral("---"));
    EXPECT_EQ(tlacitko->text(), QStringLiteral("Nové zaúčtování"));
}

// A proposal the invoice cannot give (an item at none of its rates) is told, and nothing opens.
TEST_F(ZauctovaniFakturyZeSeznamu, ARefusedProposalOpensNoDialog)
{
    prijata_s_polozkou(5);
    TForm165 agenda;
    agenda.show();
    agenda.skoc_na_zaznam(id_prijate);
    ASSERT_TRUE(agenda.acPridatZauctovani->isEnabled());
    QString zprava;
    pri_modalnim_okne([&](QWidget* okno) {
        if (auto* text = okno->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            zprava = text->text();
        okno->close();
    });
    agenda.acPridatZauctovani->trigger();
    EXPECT_NE(zprava, QString());
    EXPECT_EQ(ucetni_doklad(agenda), QStringLiteral("---"));
}
