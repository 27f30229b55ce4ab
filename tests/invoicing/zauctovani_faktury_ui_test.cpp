#include "accounting/doklad_fixture.h"
#include "accounting/model_uctovani.h"
#include "accounting/modalni_okna.h"
#include "accounting/tform200.h"
#include "invoicing/tform55.h"

#include <QSqlQuery>

namespace {

class ZauctovaniFakturyZeSeznamu : public FirmaSDoklady {};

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
