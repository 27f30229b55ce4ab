// A statement line typed by hand: the dialog's checks, a new line with all of it to pair, an
// edit that keeps the part already paired (read from the stored row, not from the caller), and
// the edits and deletions that would leave invoice payments without their line refused.
#include "accounting/radek_vypisu.h"
#include "otevrena_firma.h"

namespace {

// This line passes every check of chyby_radku_vypisu for the day 2026-02-01 used below, so each
// test case can break exactly one field.
RadekVypisu platny()
{
    RadekVypisu r;
    r.doklad = QStringLiteral("R1");
    r.d_vypisu = QDate(2026, 1, 31);
    r.vypis = 1;
    r.radek = 1;
    r.d_transakce = QDate(2026, 1, 30);
    r.celkem = 1000;
    r.vs = 20260001;
    r.ban_kod = QStringLiteral("0800");
    return r;
}

// Stores a bank account in BANKA; its ID is the owner passed to every uloz_radek_vypisu.
class RucniRadek : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        ucet = vloz(QStringLiteral("BANKA"), {{QStringLiteral("UCET"), QStringLiteral("123456789")},
                                              {QStringLiteral("KOD_BANKY"), QStringLiteral("0800")}});
    }

    // A stored line of the amount with this much still to pair.
    int ulozeny(const char* doklad, double celkem, double zbyva)
    {
        // The document number is set per call because a second line with the same document is
        // refused.
        RadekVypisu r = platny();
        r.doklad = QString::fromLatin1(doklad);
        r.celkem = celkem;
        const auto id = uloz_radek_vypisu(dm.dbData(), ucet, r);
        EXPECT_TRUE(id.ok()) << id.chyba().toStdString();
        // Saving a new line sets ZBYVA_SPAROVAT to the whole amount, so pairing is simulated by
        // overwriting it here. proved returns an empty string on success.
        EXPECT_EQ(proved(dm.dbData(), QStringLiteral("UPDATE VYPISY SET ZBYVA_SPAROVAT = %1 WHERE ID = %2")
                                          .arg(zbyva)
                                          .arg(id.nebo(0))),
                  QString());
        return id.nebo(0);
    }

    RadekVypisu nacti(int id)
    {
        const auto r = nacti_radek_vypisu(dm.dbData(), id);
        EXPECT_TRUE(r.ok()) << r.chyba().toStdString();
        // A failed load yields an empty line, so the test goes on past the recorded failure.
        return r.nebo(RadekVypisu{});
    }

    int ucet = 0;
};

} // namespace

TEST(RadekVypisuKontroly, EveryFaultIsListedWithItsMessage)
{
    // A fixed "today" keeps the future-date check independent of the clock.
    const QDate dnes(2026, 2, 1);
    // Copies the valid line and applies the one change the case needs.
    const auto s = [](auto zmena) {
        RadekVypisu r = platny();
        zmena(r);
        return r;
    };
    const struct {
        const char* nazev;
        RadekVypisu radek;
        QStringList chyby;
    } pripady[] = {
        {"a whole line", platny(), {}},
        {"an expense, a code left out, no counter-account", s([](RadekVypisu& r) {
             // A negative amount (an expense) is accepted, and so is an empty bank code; only a
             // nonempty code shorter than four characters is reported.
             r.celkem = -0.01;
             r.ban_kod.clear();
         }),
         {}},
        {"dated today, paid the same day", s([&](RadekVypisu& r) { r.d_vypisu = r.d_transakce = dnes; }), {}},
        {"a statement of tomorrow", s([&](RadekVypisu& r) { r.d_vypisu = dnes.addDays(1); }), {"Datum v budoucnu."}},
        {"statement 0", s([](RadekVypisu& r) { r.vypis = 0; }), {"Výpis <= 0."}},
        {"line 0", s([](RadekVypisu& r) { r.radek = 0; }), {"Řádek <= 0."}},
        {"paid after the statement", s([](RadekVypisu& r) { r.d_transakce = r.d_vypisu.addDays(1); }),
         {"Datum transakce > Datum výpisu."}},
        {"no amount", s([](RadekVypisu& r) { r.celkem = 0.001; }), {"Celkem = 0."}},
        {"no variable symbol", s([](RadekVypisu& r) { r.vs = 0; }), {"Prázdný VS."}},
        {"a short bank code", s([](RadekVypisu& r) { r.ban_kod = QStringLiteral("080"); }), {"Délka Kódu banky < 4."}},
        {"no document", s([](RadekVypisu& r) { r.doklad = QStringLiteral("  "); }), {"Prázdný Doklad."}},
        {"everything at once, in the order of the fields", s([&](RadekVypisu& r) {
             // Starting from an empty line, every check fails. The expected list fixes the order
             // of the messages as well as their content.
             r = RadekVypisu{};
             r.d_vypisu = dnes.addDays(1);
             r.d_transakce = dnes.addDays(2);
             r.ban_kod = QStringLiteral("1");
         }),
         {"Datum v budoucnu.", "Výpis <= 0.", "Řádek <= 0.", "Datum transakce > Datum výpisu.", "Celkem = 0.",
          "Prázdný VS.", "Délka Kódu banky < 4.", "Prázdný Doklad."}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(chyby_radku_vypisu(p.radek, dnes), p.chyby) << p.nazev;
}

TEST_F(RucniRadek, ANewLineIsAllLeftToPairAndAnEditKeepsWhatIsPaired)
{
    RadekVypisu novy = platny();
    // A variable symbol of 0 means none was typed; it must be stored as 0, not NULL, as checked
    // below.
    novy.vs = 0; // none typed
    // Surrounding spaces of the counter-account are trimmed on save.
    novy.ban_ucet = QStringLiteral(" 19-123456 ");
    novy.poznamka = QStringLiteral("Nájem – Žďár");
    const auto id = uloz_radek_vypisu(dm.dbData(), ucet, novy);
    ASSERT_TRUE(id.ok()) << id.chyba().toStdString();
    RadekVypisu ulozeny = nacti(*id);
    EXPECT_GT(ulozeny.id, ucet);
    EXPECT_EQ(ulozeny.zbyva_sparovat, 1000);
    EXPECT_EQ(ulozeny.vs, 0);
    EXPECT_EQ(ulozeny.ban_ucet, QStringLiteral("19-123456"));
    EXPECT_EQ(ulozeny.poznamka, QStringLiteral("Nájem – Žďár"));
    // A new line starts with uct_doklad 0.
    EXPECT_EQ(ulozeny.uct_doklad, 0);
    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID_BANKA, VS FROM VYPISY WHERE ID = %1").arg(*id)) && q.next());
    EXPECT_EQ(q.value(0).toInt(), ucet);
    EXPECT_FALSE(q.isNull(1)) << "no variable symbol is 0, not NULL";

    // 600 paired meanwhile; the caller still holds the line as it read it before.
    ASSERT_EQ(proved(dm.dbData(), QStringLiteral("UPDATE VYPISY SET ZBYVA_SPAROVAT = 400 WHERE ID = %1").arg(*id)), QString());
    // The caller's copy still holds zbyva_sparovat 1000. The save reads the stored 400, so 1000 -
    // 400 = 600 is paired, and the new total 1200 leaves 1200 - 600 = 600 to pair.
    ulozeny.celkem = 1200;
    ulozeny.poznamka = QStringLiteral("Nájem a služby");
    ASSERT_EQ(uloz_radek_vypisu(dm.dbData(), ucet, ulozeny).chyba(), QString());
    const RadekVypisu opraveny = nacti(*id);
    EXPECT_EQ(opraveny.celkem, 1200);
    EXPECT_EQ(opraveny.zbyva_sparovat, 600);
    EXPECT_EQ(opraveny.poznamka, QStringLiteral("Nájem a služby"));
}

// An edit may move the amount as long as what is paired stays covered, with the same sign.
TEST_F(RucniRadek, AnEditThatWouldUncoverPaymentsIsRefused)
{
    // For each case, celkem and zbyva are stored first, then celkem is changed to nove. zbyva_po
    // is what remains to pair afterwards: the new total less the paired part, or the old value
    // when refused.
    const struct {
        const char* nazev;
        double celkem, zbyva; // stored
        double nove;
        bool prijato;
        double zbyva_po;
    } pripady[] = {
        {"not paired: anything goes, the sign too", 1000, 1000, -50, true, -50},
        {"partly paired, raised", 1000, 400, 1500, true, 900},
        {"partly paired, down to what is paired", 1000, 400, 600, true, 0},
        {"partly paired, below what is paired", 1000, 400, 599.99, false, 400},
        {"partly paired, turned into an expense", 1000, 400, -1000, false, 400},
        {"fully paired, lowered", 1000, 0, 999.99, false, 0},
        {"an expense partly paired, raised", -500, -100, -450, true, -50},
        {"an expense below what is paired", -500, -100, -300, false, -100},
        {"an expense turned into income", -500, -100, 500, false, -100},
    };
    // Each case gets its own document number, because duplicates are refused.
    int cislo = 0;
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const int id = ulozeny(QByteArray::number(++cislo).constData(), p.celkem, p.zbyva);
        RadekVypisu r = nacti(id);
        r.celkem = p.nove;
        const auto ulozeno = uloz_radek_vypisu(dm.dbData(), ucet, r);
        EXPECT_EQ(ulozeno.ok(), p.prijato) << ulozeno.chyba().toStdString();
        if (!ulozeno.ok()) {
            EXPECT_TRUE(ulozeno.chyba().startsWith(QStringLiteral("Řádek výpisu je už spárován s fakturami")))
                << ulozeno.chyba().toStdString();
        }
        const RadekVypisu po = nacti(id);
        // A refused edit must leave both the amount and the remainder as stored.
        EXPECT_EQ(po.celkem, p.prijato ? p.nove : p.celkem);
        EXPECT_EQ(po.zbyva_sparovat, p.zbyva_po);
    }
}

TEST_F(RucniRadek, ADocumentAlreadyStoredIsNamedNotADatabaseError)
{
    const int prvni = ulozeny("T-1", 100, 100);
    const int druhy = ulozeny("T-2", 200, 200);
    RadekVypisu novy = platny();
    novy.doklad = QStringLiteral("T-1");
    EXPECT_EQ(uloz_radek_vypisu(dm.dbData(), ucet, novy).chyba(),
              QStringLiteral("Doklad T-1 už má jiný řádek bankovních výpisů. Každá transakce banky může být ve výpisech "
                             "jen jednou."));
    RadekVypisu druha = nacti(druhy);
    druha.doklad = QStringLiteral("T-1");
    // An edit taking another line's document is refused too, and the stored line keeps "T-2".
    EXPECT_FALSE(uloz_radek_vypisu(dm.dbData(), ucet, druha).ok());
    EXPECT_EQ(nacti(druhy).doklad, QStringLiteral("T-2"));
    RadekVypisu sama = nacti(prvni);
    sama.poznamka = QStringLiteral("své číslo si nechává");
    // Resaving a line with its own document is accepted, so the duplicate check leaves the line
    // itself out.
    EXPECT_EQ(uloz_radek_vypisu(dm.dbData(), ucet, sama).chyba(), QString());
}

// Payments from a line must go first; a payment of the cash desk with the same ID does not count.
TEST_F(RucniRadek, ALineWithInvoicePaymentsIsNotDeleted)
{
    // Remainder 0 means fully paired for the two lines that get payments; volny stays unpaired.
    const int vydana = ulozeny("V", 100, 0);
    const int prijata = ulozeny("P", -100, 0);
    const int volny = ulozeny("N", 100, 100);
    // Payments point at a line through TAB and ID_TAB; only TAB "VYPISY" refers to a statement
    // line.
    vloz(QStringLiteral("FAVUHR"), {{QStringLiteral("UHRADA"), 100},
                                    {QStringLiteral("TAB"), QStringLiteral("VYPISY")},
                                    {QStringLiteral("ID_TAB"), vydana}});
    vloz(QStringLiteral("FAPUHR"), {{QStringLiteral("UHRADA"), 100},
                                    {QStringLiteral("TAB"), QStringLiteral("VYPISY")},
                                    {QStringLiteral("ID_TAB"), prijata}});
    // A cash-desk payment carrying volny's ID must not block deleting volny.
    vloz(QStringLiteral("FAVUHR"), {{QStringLiteral("UHRADA"), 100},
                                    {QStringLiteral("TAB"), QStringLiteral("POKLADNA")},
                                    {QStringLiteral("ID_TAB"), volny}});
    for (const int id : {vydana, prijata}) {
        // The count in brackets is the number of invoice payments made from the line; a refused
        // delete keeps the line.
        EXPECT_EQ(smaz_radek_vypisu(dm.dbData(), id).chyba(),
                  QStringLiteral("Řádek výpisu nelze smazat: jsou z něj zapsány úhrady faktur (1). Nejdříve smažte tyto "
                                 "úhrady u faktur."));
        EXPECT_TRUE(nacti_radek_vypisu(dm.dbData(), id).ok());
    }
    EXPECT_EQ(smaz_radek_vypisu(dm.dbData(), volny).chyba(), QString());
    EXPECT_FALSE(nacti_radek_vypisu(dm.dbData(), volny).ok());
}
