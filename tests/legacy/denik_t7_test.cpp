/*
 * Exercises DenikT7, the reader and writer of the Paradox journal Ucet/Uctovano.DB, in a temporary
 * folder. It checks that every field written reads back through both DenikT7 and an independent
 * reader, and that selections and deletes by origin, batch and document take the right records. It
 * also checks an in-place DOD_ODB edit, refusal while a lock file exists or after the file changed
 * during a session, and tables of an older or incomplete layout. Writes go through a session from
 * otevri_zapis: records are added with pridej and reach the file only through uloz.
 */
#include "gtest_qt.h"
#include "legacy/denik_t7.h"
#include "paradox_fixture.h"
#include "pxlib_primo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using T = TypPole;

// Sets every field, including the largest 16-bit and 32-bit signed values in davka and doklad, a
// negative nj2 and Czech letters, so that range and text conversion are both exercised.
ZaznamDeniku plny_zaznam()
{
    ZaznamDeniku z;
    z.mesic_zuctovani = 4;
    z.rok_zuctovani = 2026;
    z.davka = 32767;
    z.datum_zuctovani = QDate(2026, 4, 30);
    z.doklad = 2147483647;
    z.su = 311;
    z.au = 100;
    z.st = 12;
    z.vykon = 501;
    z.kcs_md = 12100.5;
    z.kcs_dal = 0;
    z.kcs = 12100.5;
    z.text = QStringLiteral("Faktura č. 2026015 - Šťáva");
    z.cfa = 2026015;
    z.kalk_jed = 123456;
    z.nj1 = 2;
    z.nj2 = -4;
    z.puvod = QStringLiteral("T8FV");
    z.datum_zapisu = QDate(2026, 5, 2);
    z.datum_vystaveni = QDate(2026, 4, 28);
    z.datum_splatnosti = QDate(2026, 5, 12);
    z.datum_zdanitelneho_plneni = QDate(2026, 4, 30);
    z.datum_pd = QDate(2026, 4, 28);
    z.dod_odb = 1007;
    z.a1 = QStringLiteral("Zemědělské družstvo Úžice");
    z.a2 = QStringLiteral("provozovna Dolní Řepy");
    z.a3 = QStringLiteral("Návesní 15");
    z.a4 = QStringLiteral("Úžice 277 45");
    z.dph22_kod = 1;
    z.dph22_kcs = 2100.09;
    z.dph22_zaklad = 10000.41;
    z.dph5_kod = 2;
    z.dph5_kcs = 12;
    z.dph5_zaklad = 100;
    z.dph10_kod = 3;
    z.dph10_kcs = 1;
    z.dph10_zaklad = 10;
    z.dph_doklad = QStringLiteral("FV2026015");
    z.dic = QStringLiteral("CZ12345678");
    z.banka = QStringLiteral("19-123456789/0800");
    z.kh_sekce = QStringLiteral("A.4.");
    z.kh_predmet = 3;
    z.kh_rezim = 2;
    z.kh_pomer = true;
    z.kh_44zdph = true;
    return z;
}

class Denik : public testing::Test {
protected:
    QString soubor() const { return slozka.path() + QStringLiteral("/Ucet/Uctovano.DB"); }

    // Appends the records in one session.
    void zapis(const QList<ZaznamDeniku>& zaznamy)
    {
        // The whole list goes into one session; a failing pridej ends the helper before uloz is
        // called.
        auto zapis = denik.otevri_zapis();
        ASSERT_TRUE(zapis.ok()) << zapis.chyba().toStdString();
        for (const ZaznamDeniku& z : zaznamy)
            ASSERT_TRUE((*zapis)->pridej(z).ok());
        const Stav ulozeno = (*zapis)->uloz();
        ASSERT_TRUE(ulozeno.ok()) << ulozeno.chyba().toStdString();
    }

    // Returns the counters of the selected records in the order vyber gives them; a failed read
    // records a test failure and yields an empty list.
    QList<int> pocitadla(const VyberDeniku& vyber = {}) const
    {
        QList<int> vysledek;
        const auto zaznamy = denik.vyber(vyber);
        EXPECT_TRUE(zaznamy.ok()) << zaznamy.chyba().toStdString();
        if (zaznamy)
            for (const ZaznamDeniku& z : *zaznamy)
                vysledek.append(z.pocitadlo);
        return vysledek;
    }

    QTemporaryDir slozka;
    // Declared after slozka, so the temporary folder already exists when its path is given here;
    // members are initialised in declaration order.
    DenikT7 denik{slozka.path()};
};

} // namespace

TEST_F(Denik, CreatedWhenMissingAndEveryFieldReadsBackAlsoThroughPxlib)
{
    ASSERT_FALSE(QFile::exists(soubor()));
    ZaznamDeniku ocekavany = plny_zaznam();
    // A default record written beside the full one checks that empty fields also read back
    // unchanged.
    zapis({ocekavany, ZaznamDeniku{}});

    const auto zaznamy = denik.vyber();
    ASSERT_TRUE(zaznamy.ok()) << zaznamy.chyba().toStdString();
    ASSERT_EQ(zaznamy->size(), 2);
    // The journal assigns counters from 1 in writing order; apart from that field the record read
    // back equals the one written.
    ocekavany.pocitadlo = 1;
    EXPECT_EQ(zaznamy->at(0), ocekavany);
    ZaznamDeniku prazdny;
    prazdny.pocitadlo = 2;
    EXPECT_EQ(zaznamy->at(1), prazdny);

    // Another reader of Paradox files finds every field by its name with the value written.
    const TabulkaPrimo primo = precti_primo(soubor());
    ASSERT_TRUE(primo.ok);
    QStringList nazvy;
    for (const PoleTabulky& p : DenikT7::popis().pole_tabulky())
        nazvy.append(p.nazev);
    EXPECT_EQ(primo.pole, nazvy);
    const QVariantList& r = primo.zaznamy.at(0);
    auto pole = [&](const char* nazev) { return r.at(primo.pole.indexOf(QString::fromLatin1(nazev))); };
    EXPECT_EQ(pole("POCITADLO").toInt(), 1);
    EXPECT_EQ(pole("DOKLAD").toLongLong(), 2147483647);
    EXPECT_EQ(pole("DAVKA").toInt(), 32767);
    EXPECT_EQ(pole("KCS_MD").toDouble(), 12100.5);
    EXPECT_EQ(pole("DPH22_ZAKLAD").toDouble(), 10000.41);
    EXPECT_EQ(pole("DATUM_SPLATNOSTI").toDate(), QDate(2026, 5, 12));
    // TEXT is compared as the bytes stored in the file rather than as the QString that was
    // written.
    EXPECT_EQ(pole("TEXT").toByteArray(), QByteArray("Faktura \xE8. 2026015 - \x8A\x9D\xE1va"));
    EXPECT_EQ(pole("KH_SEKCE").toByteArray(), QByteArray("A.4."));
    // The boolean KH_44ZDPH is stored as the number 1.
    EXPECT_EQ(pole("KH_44ZDPH").toInt(), 1);
    EXPECT_EQ(pole("NJ2").toInt(), -4);
}

TEST_F(Denik, SelectionsByOriginBatchAndDocumentComeInCounterOrder)
{
    // The six records get counters 1 to 6, and the sixth has the lowercase origin t8fv. Deleting
    // T8FV batch 11 document 2 removes counter 4. The next record then gets counter 7.
    zapis({radek_deniku(QStringLiteral("T8FV"), 10, 1, 311, 100, 0), radek_deniku(QStringLiteral("T8FV"), 10, 1, 602, 0, 100),
           radek_deniku(QStringLiteral("T8FP"), 10, 1, 321, 0, 50), radek_deniku(QStringLiteral("T8FV"), 11, 2, 311, 7, 0),
           radek_deniku(QStringLiteral("T8POK"), 10, 1, 211, 5, 0), radek_deniku(QStringLiteral("t8fv"), 10, 1, 311, 1, 0)});
    // A hole at the start of the file: the next record is stored there but still counts last.
    ASSERT_EQ(*denik.smaz(QStringLiteral("T8FV"), 11, 2), 1);
    zapis({radek_deniku(QStringLiteral("T8FV"), 12, 1, 311, 9, 0)});

    // "T8FV" gives 1, 2 and 7 but not the lowercase 6, while "T8F" adds the T8FP record 3.
    // Document 1 alone matches every record left except none, since only the deleted record 4 had
    // document 2.
    const struct {
        const char* nazev;
        VyberDeniku vyber;
        QList<int> pocitadla;
    } pripady[] = {
        {"everything", {}, {1, 2, 3, 5, 6, 7}},
        {"an origin as a prefix, letter case kept", {QStringLiteral("T8FV"), {}, {}}, {1, 2, 7}},
        {"a shorter prefix takes both invoice kinds", {QStringLiteral("T8F"), {}, {}}, {1, 2, 3, 7}},
        // The prefix may come from a user; the wildcards of a LIKE pattern are plain characters in it.
        {"an underscore is no wildcard", {QStringLiteral("T8_V"), {}, {}}, {}},
        {"a percent sign is no wildcard", {QStringLiteral("%"), {}, {}}, {}},
        {"origin, batch and document", {QStringLiteral("T8FV"), 10, 1}, {1, 2}},
        {"document only", {QString(), {}, 1}, {1, 2, 3, 5, 6, 7}},
        {"nothing of a batch never used", {QStringLiteral("T8FV"), 99, 1}, {}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(pocitadla(p.vyber), p.pocitadla) << p.nazev;
}

TEST_F(Denik, DeleteTakesOnlyThatOriginBatchAndDocument)
{
    zapis({radek_deniku(QStringLiteral("T8FV"), 10, 1, 311, 100, 0), radek_deniku(QStringLiteral("T8FP"), 10, 1, 321, 0, 50),
           radek_deniku(QStringLiteral("T8FV"), 11, 1, 311, 7, 0), radek_deniku(QStringLiteral("T8FV"), 10, 2, 311, 5, 0),
           radek_deniku(QStringLiteral("T8FV"), 10, 1, 602, 0, 100)});
    // Both records of T8FV batch 10 document 1 go, counters 1 and 5. The rest keep counters 2, 3
    // and 4 without being renumbered.
    const auto smazano = denik.smaz(QStringLiteral("T8FV"), 10, 1);
    ASSERT_TRUE(smazano.ok()) << smazano.chyba().toStdString();
    EXPECT_EQ(*smazano, 2);
    EXPECT_EQ(pocitadla(), (QList<int>{2, 3, 4}));
    // A second identical delete matches nothing, returns 0 and must leave every byte of the file
    // as it was.
    const QByteArray pred = obsah(soubor());
    EXPECT_EQ(*denik.smaz(QStringLiteral("T8FV"), 10, 1), 0);
    EXPECT_EQ(obsah(soubor()), pred) << "deleting nothing writes nothing";
    // without a journal there is nothing to delete, and none is made for it
    QTemporaryDir jina;
    QDir(jina.path()).mkdir(QStringLiteral("Ucet"));
    // With only an empty Ucet folder, deleting reports 0 and Ucet stays empty, so the attempt
    // creates no journal file.
    EXPECT_EQ(*DenikT7(jina.path()).smaz(QStringLiteral("T8FV"), 1, 1), 0);
    EXPECT_TRUE(QDir(jina.path() + QStringLiteral("/Ucet")).isEmpty());
}

TEST_F(Denik, DodOdbIsEditedInPlaceAndEveryOtherByteStays)
{
    ZaznamDeniku prvni = plny_zaznam();
    ZaznamDeniku druhy = plny_zaznam();
    druhy.puvod = QStringLiteral("T8POK");
    zapis({prvni, druhy});
    const TabulkaPrimo pred = precti_primo(soubor());

    // The callback is asked per record; std::nullopt leaves a record alone. Only the first
    // record's origin starts with T8F, so one record changes.
    const auto zmeneno = denik.uprav_dod_odb([](const ZaznamDeniku& z) -> std::optional<int> {
        if (z.puvod.startsWith(QLatin1String("T8F")))
            return 55;
        return std::nullopt;
    });
    ASSERT_TRUE(zmeneno.ok()) << zmeneno.chyba().toStdString();
    EXPECT_EQ(*zmeneno, 1);
    const TabulkaPrimo po = precti_primo(soubor());
    const int dod_odb = po.pole.indexOf(QStringLiteral("DOD_ODB"));
    ASSERT_EQ(po.zaznamy.size(), 2);
    // Every other field of the changed record and the whole second record must read the same as
    // before the edit.
    for (int i = 0; i < po.pole.size(); ++i) {
        if (i == dod_odb)
            continue;
        EXPECT_EQ(po.zaznamy.at(0).at(i), pred.zaznamy.at(0).at(i)) << po.pole.at(i).toStdString();
    }
    EXPECT_EQ(po.zaznamy.at(0).at(dod_odb).toInt(), 55);
    EXPECT_EQ(po.zaznamy.at(1), pred.zaznamy.at(1));
}

TEST_F(Denik, ALockOfThePreviousVersionStopsEveryWriteAndLeavesTheFile)
{
    zapis({radek_deniku(QStringLiteral("T8FV"), 10, 1, 311, 100, 0)});
    const QByteArray pred = obsah(soubor());
    // While this lock file sits in Ucet, opening a session, deleting and editing DOD_ODB are all
    // refused, but vyber still reads.
    const QString zamek = slozka.path() + QStringLiteral("/Ucet/PDOXUSRS.LCK");
    {
        QFile f(zamek);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto zapis = denik.otevri_zapis();
    ASSERT_FALSE(zapis.ok());
    EXPECT_TRUE(zapis.chyba().startsWith(QStringLiteral("Účetní deník Tarvel 7 je právě otevřený v programu Tarvel 7 (zámek PDOXUSRS.LCK")))
        << zapis.chyba().toStdString();
    EXPECT_FALSE(denik.smaz(QStringLiteral("T8FV"), 10, 1).ok());
    EXPECT_FALSE(denik.uprav_dod_odb([](const ZaznamDeniku&) { return 1; }).ok());
    EXPECT_EQ(pocitadla(), QList<int>{1}) << "reading goes on while the previous version has the folder open";

    // The lock appears while a posting is being written: nothing of it reaches the file.
    ASSERT_TRUE(QFile::remove(zamek));
    {
        auto relace = denik.otevri_zapis();
        ASSERT_TRUE(relace.ok());
        ASSERT_TRUE((*relace)->pridej(radek_deniku(QStringLiteral("T8FV"), 11, 1, 311, 1, 0)).ok());
        // A lowercase uctovano.lck appears after the session is open and a record has been added.
        // uloz then fails, and the file keeps the bytes it had before the session.
        QFile f(slozka.path() + QStringLiteral("/Ucet/uctovano.lck"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_FALSE((*relace)->uloz().ok());
    }
    EXPECT_EQ(obsah(soubor()), pred);
}

TEST_F(Denik, AJournalChangedMeanwhileIsNotOverwritten)
{
    zapis({radek_deniku(QStringLiteral("T8FV"), 10, 1, 311, 100, 0)});
    auto relace = denik.otevri_zapis();
    ASSERT_TRUE(relace.ok());
    ASSERT_TRUE((*relace)->pridej(radek_deniku(QStringLiteral("T8FV"), 11, 1, 311, 1, 0)).ok());
    // another program rewrites the file in the meantime
    QFile f(soubor());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Only the modification time moves, 5 seconds ahead, with the content untouched. Even so, uloz
    // refuses with its message and writes nothing.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    const QByteArray pred = obsah(soubor());
    const Stav ulozeno = (*relace)->uloz();
    ASSERT_FALSE(ulozeno.ok());
    EXPECT_TRUE(ulozeno.chyba().contains(QStringLiteral("mezitím změnil jiný program"))) << ulozeno.chyba().toStdString();
    EXPECT_EQ(obsah(soubor()), pred);
}

TEST_F(Denik, AJournalOfTheOlderLayoutKeepsItsCounterAndTypes)
{
    // counter as a plain number, amounts as numbers, accounts as short integers
    const QList<PoleTabulky> pole = pole_deniku({{QStringLiteral("POCITADLO"), T::Cele, 0},
                                                 {QStringLiteral("KCS_MD"), T::Cislo, 0},
                                                 {QStringLiteral("SU"), T::Kratke, 0}});
    // The existing record has counter 41, so the two new records get 42 and 43. Their amount of
    // 2.5 and account 602 read back through the older field types.
    ZaznamDeniku stary = radek_deniku(QStringLiteral("T7"), 1, 1, 211, 10, 0);
    stary.pocitadlo = 41;
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("Ucet/Uctovano.DB"), pole, {zaznam_deniku(pole, stary)}}).ok());
    zapis({radek_deniku(QStringLiteral("T8FV"), 10, 1, 311, 2.5, 0), radek_deniku(QStringLiteral("T8FV"), 10, 1, 602, 0, 2.5)});
    EXPECT_EQ(pocitadla(), (QList<int>{41, 42, 43}));
    const auto zaznamy = denik.vyber({QStringLiteral("T8FV"), 10, 1});
    ASSERT_TRUE(zaznamy.ok());
    EXPECT_EQ(zaznamy->at(0).kcs_md, 2.5);
    EXPECT_EQ(zaznamy->at(1).su, 602);
}

TEST_F(Denik, AJournalWithoutAFieldIsNamedNotGuessed)
{
    // The table is created without KH_SEKCE; both reading and opening a session report that
    // missing field by name instead of proceeding.
    const QList<PoleTabulky> pole = pole_deniku({}, {QStringLiteral("KH_SEKCE")});
    ASSERT_TRUE(vytvor_tabulku(slozka.path(), {QStringLiteral("Ucet/Uctovano.DB"), pole, {}}).ok());
    const QString zprava = QStringLiteral("V tabulce Uctovano.DB chybí pole KH_SEKCE.");
    EXPECT_EQ(denik.vyber().chyba(), zprava);
    EXPECT_EQ(denik.otevri_zapis().chyba(), zprava);
    // For a folder that does not exist, the message names the Ucet path in the platform's native
    // separators.
    EXPECT_EQ(DenikT7(slozka.path() + QStringLiteral("/nic")).vyber().chyba(),
              QStringLiteral("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(slozka.path() + QStringLiteral("/nic/Ucet"))));
}
