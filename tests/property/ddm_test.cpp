// Small long-term property: the checks of an item and of a disposal, the codebooks' numbers, and
// the disposal written as one unit against a real company.
#include "gtest_qt.h"
#include "otevrena_firma.h"
#include "property/ddm.h"

#include <QSqlQuery>

// The valid case sits on the inclusive bounds, month 12 and year 1900; year 3000 passes and 3001
// fails; a number of spaces only counts as empty.
TEST(KontrolaDdm, EachFaultOfAnItemHasItsMessage)
{
    const struct {
        const char* nazev;
        PolozkaDdm polozka;
        QStringList zpravy;
    } pripady[] = {
        {"valid", {QStringLiteral("A1"), QStringLiteral("Židle"), 1, 12, 1900}, {}},
        {"no number", {QStringLiteral("  "), QStringLiteral("Židle"), 1, 1, 2024}, {QStringLiteral("Číslo DDM musí být vyplněno.")}},
        {"no pieces", {QStringLiteral("A1"), QStringLiteral("Židle"), 0, 1, 2024}, {QStringLiteral("Kusy musí být větší než 0.")}},
        {"month 13", {QStringLiteral("A1"), QStringLiteral("Židle"), 1, 13, 2024},
         {QStringLiteral("Měsíc zařazení musí být v rozmezí 1-12.")}},
        {"month typed wrong", {QStringLiteral("A1"), QStringLiteral("Židle"), 1, -1, 2024},
         {QStringLiteral("Měsíc zařazení musí být v rozmezí 1-12.")}},
        {"year 1899", {QStringLiteral("A1"), QStringLiteral("Židle"), 1, 1, 1899},
         {QStringLiteral("Rok zařazení musí být v rozmezí 1900-3000.")}},
        {"year 3000", {QStringLiteral("A1"), QStringLiteral("Židle"), 1, 1, 3000}, {}},
        {"year 3001", {QStringLiteral("A1"), QStringLiteral("Židle"), 1, 1, 3001},
         {QStringLiteral("Rok zařazení musí být v rozmezí 1900-3000.")}},
        {"no name", {QStringLiteral("A1"), QString(), 1, 1, 2024}, {QStringLiteral("Název musí být vyplněn.")}},
    };
    // The whole message list is compared, so both the order of the messages and the absence of
    // extra ones are checked; the case name appears on failure.
    for (const auto& p : pripady)
        EXPECT_EQ(kontrola_ddm(p.polozka), p.zpravy) << p.nazev;
}

// The allowed piece range runs from 1 to the pieces held before, and the message quotes that
// count, e.g. 5 held gives 1-5; disposing all 5 passes.
TEST(KontrolaVyrazeni, PiecesMonthAndDocumentAreBounded)
{
    const struct {
        const char* nazev;
        // Pieces the item holds before disposal; Vyrazeni's fields are pieces, document number,
        // text and month, as the row written in the disposal test shows.
        int kusu_pred;
        Vyrazeni vyrazeni;
        QStringList zpravy;
    } pripady[] = {
        {"all of them", 5, {5, 1, {}, 12}, {}},
        {"one", 5, {1, 7, {}, 1}, {}},
        {"six of five", 5, {6, 1, {}, 1}, {QStringLiteral("Kusy musí být v rozmenzí 1-5")}},
        {"none", 5, {0, 1, {}, 1}, {QStringLiteral("Kusy musí být v rozmenzí 1-5")}},
        {"month 0 and no document", 5, {1, 0, {}, 0},
         {QStringLiteral("Měsíc vyřazení musí být v rozmezí 1-12."), QStringLiteral("Číslo dokladu musí být > 0.")}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(kontrola_vyrazeni(p.kusu_pred, p.vyrazeni), p.zpravy) << p.nazev;
    // The check of an already disposed row reports a zero piece count, month 13 and a zero
    // document together, in that order.
    EXPECT_EQ(kontrola_vyrazeneho(0, 13, 0),
              (QStringList{QStringLiteral("Kusy musí být > 0."), QStringLiteral("Měsíc vyřazení musí být v rozmezí 1-12."),
                           QStringLiteral("Číslo dokladu musí být > 0.")}));
}

namespace {

class DrobnyMajetek : public OtevrenaFirma {
protected:
    // Inserts one item with fixed codes and a KLICE text, storing CELKEM as kusy * cena, e.g. 5 *
    // 1200 = 6000, and returns vloz's result, used as the item's id.
    int polozka(int kusy, double cena)
    {
        return vloz(QStringLiteral("DHIM"), {{QStringLiteral("STRED"), 3},
                                             {QStringLiteral("MISTNOST"), 7},
                                             {QStringLiteral("OSOBA"), 2},
                                             {QStringLiteral("SKUPINA"), 4},
                                             {QStringLiteral("CISLO"), QStringLiteral("DDM-15")},
                                             {QStringLiteral("NAZEV"), QStringLiteral("Kancelářská židle")},
                                             {QStringLiteral("KUSY"), kusy},
                                             {QStringLiteral("CENA"), cena},
                                             {QStringLiteral("CELKEM"), kusy * cena},
                                             {QStringLiteral("MES_ZAR"), 3},
                                             {QStringLiteral("ROK_ZAR"), 2024},
                                             {QStringLiteral("KLICE"), QStringLiteral("modrá")}});
    }

    // Each result row becomes its values joined with '|'; columns are read until value(i) is
    // invalid, which QSqlQuery gives past the last column, so no column count is needed.
    QStringList radky(const QString& sql)
    {
        QStringList vysledek;
        QSqlQuery q(dm.dbData());
        // A failed query is reported with its SQL and yields an empty list, which then fails the
        // caller's comparison.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList hodnoty;
            for (int i = 0; q.value(i).isValid(); ++i)
                hodnoty << q.value(i).toString();
            vysledek << hodnoty.join(QLatin1Char('|'));
        }
        return vysledek;
    }
};

} // namespace

TEST_F(DrobnyMajetek, DisposingPartOfAnItemMovesThePiecesWithTheirValue)
{
    const int id = polozka(5, 1200);
    ASSERT_TRUE(vyrad_ddm(dm.dbData(), id, {3, 17, QStringLiteral("Rozbitá"), 6}).ok());
    // Disposing 3 of 5 at 1200 leaves 2 pieces worth 2400 and writes a DHIM_VYR row worth 3 * 1200
    // = 3600 carrying the item's codes, name, price and KLICE plus document 17, the text and month
    // 6.
    EXPECT_EQ(radky(QStringLiteral("SELECT KUSY, CELKEM FROM DHIM")), QStringList{QStringLiteral("2|2400")});
    EXPECT_EQ(radky(QStringLiteral("SELECT STRED, MISTNOST, OSOBA, SKUPINA, CISLO, NAZEV, KUSY, CENA, CELKEM, DOKLAD, TEXT, "
                                   "MES_VYR, KLICE FROM DHIM_VYR")),
              QStringList{QStringLiteral("3|7|2|4|DDM-15|Kancelářská židle|3|1200|3600|17|Rozbitá|6|modrá")});
    // The rest goes as well; the item stays listed with nothing left.
    ASSERT_TRUE(vyrad_ddm(dm.dbData(), id, {2, 18, {}, 7}).ok());
    // Disposing the last 2 brings the item to 0 pieces and 0 value and adds a second disposal row
    // instead of removing the item.
    EXPECT_EQ(radky(QStringLiteral("SELECT KUSY, CELKEM FROM DHIM")), QStringList{QStringLiteral("0|0")});
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM DHIM_VYR")), QStringList{QStringLiteral("2")});
}

TEST_F(DrobnyMajetek, ADisposalTheItemCannotCoverWritesNothing)
{
    const int id = polozka(5, 1200);
    // 6 pieces of 5 is refused with the very message the disposal check gives.
    const Stav vyrazeno = vyrad_ddm(dm.dbData(), id, {6, 1, {}, 1});
    EXPECT_EQ(vyrazeno.chyba(), QStringLiteral("Kusy musí být v rozmenzí 1-5"));
    // An id 1000 past the inserted one matches no item.
    EXPECT_EQ(vyrad_ddm(dm.dbData(), id + 1000, {1, 1, {}, 1}).chyba(),
              QStringLiteral("Položka drobného majetku nebyla v databázi nalezena."));
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM DHIM_VYR")), QStringList{QStringLiteral("0")});
}

TEST_F(DrobnyMajetek, WhenTheItemCannotBeUpdatedTheDisposedPiecesAreNotWrittenEither)
{
    const int id = polozka(5, 1200);
    // The database refuses the second write of the disposal.
    for (const char* sql : {"CREATE EXCEPTION E_ZKOUSKA 'Zapis polozky odmitnut.'",
                            "CREATE TRIGGER T_ZKOUSKA FOR DHIM BEFORE UPDATE AS BEGIN EXCEPTION E_ZKOUSKA; END"})
        ASSERT_EQ(proved(dm.dbData(), QString::fromLatin1(sql)), QString());
    const Stav vyrazeno = vyrad_ddm(dm.dbData(), id, {3, 17, QStringLiteral("Rozbitá"), 6});
    ASSERT_FALSE(vyrazeno.ok());
    EXPECT_TRUE(vyrazeno.chyba().contains(QStringLiteral("Zapis polozky odmitnut."))) << vyrazeno.chyba().toStdString();
    // The item keeps 5 pieces and 6000 and no disposal row survives, so the disposal row written
    // before the refused update is undone with it.
    EXPECT_EQ(radky(QStringLiteral("SELECT KUSY, CELKEM FROM DHIM")), QStringList{QStringLiteral("5|6000")});
    EXPECT_EQ(radky(QStringLiteral("SELECT COUNT(*) FROM DHIM_VYR")), QStringList{QStringLiteral("0")});
}

TEST_F(DrobnyMajetek, ACodebookRowGetsTheNumberAfterTheHighestAndAFreeOne)
{
    const QString tabulka = QStringLiteral("MISTNOST");
    EXPECT_EQ(*dalsi_cislo_ciselniku(dm.dbData(), tabulka), 1);
    for (int cislo : {1, 2, 7})
        vloz(tabulka, {{QStringLiteral("CISLO"), cislo}, {QStringLiteral("NAZEV"), QStringLiteral("Kancelář %1").arg(cislo)}});
    // With 1, 2 and 7 taken the next number is 8, one above the highest, not the gap at 3.
    EXPECT_EQ(*dalsi_cislo_ciselniku(dm.dbData(), tabulka), 8);

    const struct {
        const char* nazev;
        QString jmeno;
        int cislo;
        // The number the row held before editing, or nullopt for a new row; an edited row keeping
        // its own 7 does not clash with itself, but moving it to 2 does.
        std::optional<int> puvodni;
        QStringList zpravy;
    } pripady[] = {
        {"new free number", QStringLiteral("Sklad"), 8, std::nullopt, {}},
        {"new taken number", QStringLiteral("Sklad"), 7, std::nullopt, {QStringLiteral("Číslo už existuje.")}},
        {"edited, number kept", QStringLiteral("Sklad"), 7, 7, {}},
        {"edited onto another", QStringLiteral("Sklad"), 2, 7, {QStringLiteral("Číslo už existuje.")}},
        {"no name, number 0", QString(), 0, std::nullopt,
         {QStringLiteral("Název musí být vyplněn."), QStringLiteral("Číslo musí být > 0.")}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(*kontrola_ciselniku(dm.dbData(), tabulka, p.jmeno, p.cislo, p.puvodni), p.zpravy) << p.nazev;
}
