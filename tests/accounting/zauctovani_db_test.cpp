/*
 * Posts and un-posts documents against the fixture's company database and the journal in its data
 * folder. Posting an issued invoice writes the proposal's lines to the journal and stores the
 * document number and batch on the invoice row; a second posting of the same invoice is refused.
 * Un-posting removes only that document's records and clears the number, but leaves the batch.
 * When the invoice row is gone, a posting takes its records back out of the journal, and loading
 * maps cash and received documents to the posting fields.
 */
#include "accounting/zauctovani.h"
#include "doklad_fixture.h"
#include "gtest_qt.h"
#include "paradox_fixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class ZauctovaniFirmy : public FirmaSDoklady {};

// Reads the first column of the first row and gives -99 when no row comes back, so a missing row
// is never mistaken for the 0 of an unposted document.
int hodnota(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery dotaz(db);
    dotaz.exec(sql);
    return dotaz.next() ? dotaz.value(0).toInt() : -99;
}

} // namespace

TEST_F(ZauctovaniFirmy, PostingMarksTheDocumentAndUnpostingLeavesTheJournalAsBefore)
{
    const DenikT7 denik(slozka_dat);
    // something of another document is in the journal already
    {
        // A record of another origin is written first; it must survive the un-posting below, and
        // the comparison with pred checks that it does.
        auto zapis = denik.otevri_zapis();
        ASSERT_TRUE(zapis.ok()) << zapis.chyba().toStdString();
        ASSERT_TRUE((*zapis)->pridej(radek_deniku(QStringLiteral("T8POK"), 3, 15, 211, 1, 0)).ok());
        ASSERT_TRUE((*zapis)->uloz().ok());
    }
    const auto pred = denik.vyber();
    ASSERT_TRUE(pred.ok());

    const DokladUctovani faktura = doklad(DruhDokladu::FakturaVydana, id_faktury);
    EXPECT_EQ(faktura.cislo_adresy, cislo_partnera);
    // The parameters are month 4, document 15, year 2026, the basic and two reduced VAT rates, and
    // the date the records are written.
    const auto zauctovano = zauctuj(dm.dbData(), denik, faktura, navrh(), {4, 15, 2026, {21, 12, 12}, QDate(2026, 5, 2)});
    ASSERT_TRUE(zauctovano.ok()) << zauctovano.chyba().toStdString();
    EXPECT_EQ(hodnota(dm.dbData(), QStringLiteral("SELECT UCT_DOKLAD FROM FAV WHERE ID=%1").arg(id_faktury)), 15);
    EXPECT_EQ(hodnota(dm.dbData(), QStringLiteral("SELECT UCT_DAVKA FROM FAV WHERE ID=%1").arg(id_faktury)), zauctovano->davka);

    // Selecting by origin, batch and document finds the new posting alone, and the proposal gives
    // it three lines, the second being the VAT line.
    const auto zapsane = denik.vyber({QStringLiteral("T8FV"), zauctovano->davka, 15});
    ASSERT_TRUE(zapsane.ok());
    ASSERT_EQ(zapsane->size(), 3);
    const ZaznamDeniku& dph = zapsane->at(1);
    EXPECT_EQ(dph.su, 343);
    EXPECT_EQ(dph.kcs_dal, 2100);
    EXPECT_EQ(dph.dph22_zaklad, 10000);
    EXPECT_EQ(dph.dod_odb, cislo_partnera);
    // The partner's name comes out cut to 30 characters.
    EXPECT_EQ(dph.a1, QStringLiteral("Zemědělské družstvo Úžice a sp"));
    EXPECT_EQ(dph.dic, QStringLiteral("CZ12345678"));
    // The account number and the bank code are joined by a slash.
    EXPECT_EQ(dph.banka, QStringLiteral("19-123456789/0800"));
    EXPECT_EQ(dph.dph_doklad, QStringLiteral("FV2026015"));
    EXPECT_EQ(dph.cfa, 2026015);
    EXPECT_EQ(dph.datum_splatnosti, QDate(2026, 5, 12));
    EXPECT_EQ(zauctuj(dm.dbData(), denik, doklad(DruhDokladu::FakturaVydana, id_faktury), navrh(),
                      {4, 15, 2026, {21, 12, 12}, QDate(2026, 5, 2)})
                  .chyba(),
              QStringLiteral("Doklad je již zaúčtován."));

    const Stav odauctovano = odauctuj(dm.dbData(), denik, doklad(DruhDokladu::FakturaVydana, id_faktury));
    ASSERT_TRUE(odauctovano.ok()) << odauctovano.chyba().toStdString();
    // The whole journal equals the snapshot taken before posting, so only this document's records
    // were removed.
    EXPECT_EQ(denik.vyber().ok() ? *denik.vyber() : QList<ZaznamDeniku>(), *pred);
    EXPECT_EQ(hodnota(dm.dbData(), QStringLiteral("SELECT UCT_DOKLAD FROM FAV WHERE ID=%1").arg(id_faktury)), 0);
    EXPECT_EQ(hodnota(dm.dbData(), QStringLiteral("SELECT UCT_DAVKA FROM FAV WHERE ID=%1").arg(id_faktury)), zauctovano->davka)
        << "the batch of the last posting stays";
}

TEST_F(ZauctovaniFirmy, WhenTheDatabaseRefusesTheStateTheJournalRecordsGoAgain)
{
    const DenikT7 denik(slozka_dat);
    DokladUctovani ztraceny = doklad(DruhDokladu::FakturaPrijata, id_prijate);
    // The invoice row is deleted after the document was loaded, so the state update fails once the
    // journal records are written, and the posting must remove them again.
    ASSERT_EQ(proved(dm.dbData(), QStringLiteral("DELETE FROM FAP WHERE ID=%1").arg(id_prijate)), QString());
    const auto zauctovano = zauctuj(dm.dbData(), denik, ztraceny, navrh(), {4, 16, 2026, {21, 12, 12}, QDate(2026, 5, 2)});
    ASSERT_FALSE(zauctovano.ok());
    EXPECT_EQ(zauctovano.chyba(), QStringLiteral("Doklad nebyl v databázi nalezen.\nZáznamy dokladu byly z účetního deníku opět odstraněny."));
    EXPECT_TRUE(denik.vyber()->isEmpty());
}

TEST_F(ZauctovaniFirmy, ACashDocumentTakesItsEvidenceNumberForTheJournal)
{
    const DokladUctovani pokladna = doklad(DruhDokladu::PokladniDoklad, id_pokladny);
    // The cash document's evidence number fills both cfa and cislo_dokladu.
    EXPECT_EQ(pokladna.cfa, QStringLiteral("P2026/15"));
    EXPECT_EQ(pokladna.cislo_dokladu, QStringLiteral("P2026/15"));
    EXPECT_EQ(pokladna.d_sp, QDate(2026, 4, 4));
    EXPECT_EQ(pokladna.cislo_adresy, cislo_partnera);
    const DokladUctovani prijata = doklad(DruhDokladu::FakturaPrijata, id_prijate);
    EXPECT_EQ(prijata.cfa, QStringLiteral("DF-77"));
    EXPECT_EQ(prijata.d_sp, QDate(2026, 4, 20));
    EXPECT_EQ(nacti_doklad(dm.dbData(), DruhDokladu::FakturaVydana, 9999).chyba(),
              QStringLiteral("Doklad nebyl v databázi nalezen."));
}
