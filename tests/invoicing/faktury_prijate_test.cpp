/*
 * Tests received invoices against a real company database: saving new ones with their book's
 * number series, refusals that must change nothing, the guards on posted and paid invoices, and
 * the list filters. `faktura` builds an unsaved invoice from the stored settings for one book
 * dated 3 March 2024. `ulozena` saves it as new for 2024 and returns its ID, or 0. `radky` reads a
 * query's result as one flat list. `prikaz` runs SQL directly to set the states the guards check.
 */
#include "invoicing/faktury_prijate.h"
#include "invoicing/uhrady_faktur.h"
#include "hledani_v_seznamu.h"
#include "otevrena_firma.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

PolozkaDokladu polozka(const char* nazev, double cena, double sazba, int typ = polozka_normalni)
{
    PolozkaDokladu p;
    p.nazev = QString::fromUtf8(nazev);
    p.mnozstvi = 1;
    p.jedn_cena = cena;
    p.sazbadph = sazba;
    p.typ = typ;
    spocitej_polozku(p);
    return p;
}

class FakturyPrijate : public OtevrenaFirma {
protected:
    QSqlDatabase db() { return dm.dbData(); }

    // Built from the settings of received invoices, so rates, the constant symbol and the due date
    // come from the company defaults. If loading fails, default settings are used so the test can
    // report and go on.
    FakturaPrijata faktura(int kniha, const char* cfa, const char* dodavatel, QList<PolozkaDokladu> polozky)
    {
        const auto n = nacti_nastaveni_faktur_prijatych(db(), dm.tbGetDefHodnotu);
        EXPECT_TRUE(n.ok()) << n.chyba().toStdString();
        FakturaPrijata f = nova_faktura_prijata(n.nebo({}), kniha, QDate(2024, 3, 3), {});
        f.cfa = QString::fromLatin1(cfa);
        f.adr_nazev = QString::fromUtf8(dodavatel);
        f.polozky = std::move(polozky);
        return f;
    }

    // Returns 0 when saving fails, after recording the failure.
    int ulozena(FakturaPrijata f)
    {
        QSqlDatabase spojeni = db();
        const auto id = uloz_novou_fakturu(spojeni, f, 2024, f.d_vy);
        EXPECT_TRUE(id.ok()) << id.chyba().toStdString();
        return id.nebo(0);
    }

    QVariantList radky(const QString& sql)
    {
        QVariantList vysledek;
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                vysledek << (q.isNull(i) ? QVariant() : q.value(i));
        return vysledek;
    }

    void prikaz(const QString& sql) { EXPECT_EQ(proved(db(), sql), QString()) << sql.toStdString(); }
};

} // namespace

// Each book numbers from its own series; the total keeps its hellers and a deducted advance
// lowers the sums, as the supplier's invoice shows them.
TEST_F(FakturyPrijate, ANewInvoiceTakesItsBooksNumberAndKeepsTheSuppliersSums)
{
    // Base 10000 minus the advance of 5000 leaves Z1 5000 with 1050 VAT and V1 6050. The 1.56 at 0
    // % goes to Z0, giving CELKEM 6051.56 with no rounding. VS 2024118 comes from the digits of
    // the supplier's number, and the due date is ten days after issue.
    FakturaPrijata f = faktura(2, "VF-2024/118", "Dodavatel s.r.o.",
                               {polozka("Nafta", 10000, 21), polozka("Odpočet zálohy", -5000, 21, polozka_zaloha),
                                polozka("Drobnost", 1.56, 0)});
    f.ban_ucet = QStringLiteral("19-2000145399");
    f.ban_kod = QStringLiteral("0800");
    const int id = ulozena(f);
    ASSERT_GT(id, 0);
    EXPECT_EQ(radky(QStringLiteral("SELECT KNIHA, DOKLAD, CFA, VS, KS, D_VY, D_SP, Z0, Z1, D1, V1, CELKEM, ZBYVA_UHRADIT, "
                                   "UCT_DOKLAD, UCT_DAVKA, CM FROM FAP")),
              (QVariantList{2, QStringLiteral("FP200012024"), QStringLiteral("VF-2024/118"), 2024118, QStringLiteral("0308"),
                            QDate(2024, 3, 3), QDate(2024, 3, 13), 1.56, 5000.0, 1050.0, 6050.0, 6051.56, 6051.56, 0, 0, 0}));
    const auto nactena = nacti_fakturu_prijatou(db(), id);
    ASSERT_TRUE(nactena.ok()) << nactena.chyba().toStdString();
    EXPECT_EQ(nactena->doklad, QStringLiteral("FP200012024"));
    EXPECT_EQ(nactena->polozky.size(), 3);
    EXPECT_EQ(nactena->polozky[1].typ, int(polozka_zaloha));
    EXPECT_EQ(nactena->soucty.celkem, 6051.56);
    EXPECT_EQ(nactena->ban_ucet, QStringLiteral("19-2000145399"));

    // The next invoice of book 2 takes the next number; book 1 starts its own.
    EXPECT_GT(ulozena(faktura(2, "2", "B", {polozka("b", 1, 0)})), 0);
    EXPECT_GT(ulozena(faktura(1, "3", "C", {polozka("c", 1, 0)})), 0);
    // Comparing the three numbers shows the layout "FP", then the book, then a four-digit sequence
    // per book, then the year.
    EXPECT_EQ(radky(QStringLiteral("SELECT DOKLAD FROM FAP ORDER BY ID")),
              (QVariantList{QStringLiteral("FP200012024"), QStringLiteral("FP200022024"), QStringLiteral("FP100012024")}));
}

TEST_F(FakturyPrijate, RefusalsLeaveTheBookAndTheStoredInvoiceAsTheyWere)
{
    // Three refusals: no items; a supplier number without digits, so no variable symbol; and book
    // 1000, which does not exist.
    FakturaPrijata bez_polozek = faktura(1, "1", "A", {});
    QSqlDatabase spojeni = db();
    EXPECT_EQ(uloz_novou_fakturu(spojeni, bez_polozek, 2024, QDate(2024, 3, 3)).chyba(),
              QStringLiteral("Faktura musí mít položky."));
    FakturaPrijata bez_vs = faktura(1, "bez čísla", "A", {polozka("a", 1, 0)});
    EXPECT_EQ(uloz_novou_fakturu(spojeni, bez_vs, 2024, QDate(2024, 3, 3)).chyba(),
              QStringLiteral("Variabilní symbol musí být vyplněn."));
    FakturaPrijata mimo_knihy = faktura(1000, "1", "A", {polozka("a", 1, 0)});
    EXPECT_FALSE(uloz_novou_fakturu(spojeni, mimo_knihy, 2024, QDate(2024, 3, 3)).ok());
    // Refused invoices gave their numbers back: the first saved one is still number 1.
    const int zauctovana = ulozena(faktura(1, "1", "A", {polozka("a", 100, 21)}));
    const int uhrazena = ulozena(faktura(1, "2", "B", {polozka("b", 100, 21)}));
    EXPECT_EQ(radky(QStringLiteral("SELECT DOKLAD FROM FAP WHERE ID = %1").arg(zauctovana)),
              QVariantList{QStringLiteral("FP100012024")});

    // Marking the invoice posted directly makes both the edit and the deletion refuse, each with
    // its own message.
    prikaz(QStringLiteral("UPDATE FAP SET UCT_DOKLAD = 17, UCT_DAVKA = 5 WHERE ID = %1").arg(zauctovana));
    auto f = nacti_fakturu_prijatou(db(), zauctovana);
    ASSERT_TRUE(f.ok());
    f->adr_nazev = QStringLiteral("Jiný");
    EXPECT_EQ(uloz_fakturu(db(), *f).chyba(), QStringLiteral("DOKLAD JE ZAÚČTOVÁN - NELZE EDITOVAT."));
    EXPECT_EQ(smaz_fakturu_prijatou(db(), zauctovana).chyba(), QStringLiteral("Doklad je již zaúčtován - nelze editovat."));

    // A payment of 21 on B (100 + 21 % = 121) leaves 100 to pay, and deletion is then refused. The
    // query confirms A kept its name and both invoices remain.
    ASSERT_TRUE(pridej_uhradu(db(), popis_faktury_prijate, uhrazena, QDate(2024, 3, 5), 21).ok());
    EXPECT_TRUE(smaz_fakturu_prijatou(db(), uhrazena).chyba().startsWith(QStringLiteral("Doklad má zapsané úhrady (1)")));
    EXPECT_EQ(radky(QStringLiteral("SELECT ADR_NAZEV, ZBYVA_UHRADIT FROM FAP ORDER BY ID")),
              (QVariantList{QStringLiteral("A"), 121.0, QStringLiteral("B"), 100.0}));

    // An edit keeps the batch of the last posting, so un-posting cannot touch another's lines.
    prikaz(QStringLiteral("UPDATE FAP SET UCT_DOKLAD = 0 WHERE ID = %1").arg(zauctovana));
    auto odauctovana = nacti_fakturu_prijatou(db(), zauctovana);
    ASSERT_TRUE(odauctovana.ok());
    odauctovana->polozky << polozka("další", 10, 0);
    ASSERT_TRUE(uloz_fakturu(db(), *odauctovana).ok());
    EXPECT_EQ(radky(QStringLiteral("SELECT CELKEM, UCT_DOKLAD, UCT_DAVKA FROM FAP WHERE ID = %1").arg(zauctovana)),
              (QVariantList{131.0, 0, 5}));
}

TEST_F(FakturyPrijate, ListFiltersFindTheInvoicesAUserMeans)
{
    // Address numbers 2, 12, 20 and 31, so a "contains 2" filter should match three of them.
    for (const auto& [id, cislo] : {std::pair{9001, 2}, {9002, 12}, {9003, 20}, {9004, 31}})
        prikaz(QStringLiteral("INSERT INTO ADRESY (ID, CISLO, FIRMA) VALUES (%1, %2, 'Firma %2')").arg(id).arg(cislo));
    const auto uloz = [&](int kniha, const char* cfa, int id_adr, const char* poznamka) {
        FakturaPrijata f = faktura(kniha, cfa, "Dodavatel", {polozka("a", 100, 0)});
        f.id_adr = id_adr;
        f.poznamka = QString::fromUtf8(poznamka);
        return ulozena(f);
    };
    uloz(1, "A-11", 9001, "Nafta");
    uloz(1, "B-22", 9002, "Hnojivo");
    uloz(2, "C-33", 9003, "Oprava traktoru");
    uloz(2, "D-44", 9004, "");

    const QList<FiltrAgendy> filtry = filtry_faktur_prijatych(QDate(2024, 1, 1), QDate(2024, 12, 31));
    // Runs the list query with the filters set by `nastav` and returns the CFA of each row found,
    // as the space-separated expected strings show.
    const auto najdi = [&](const std::function<void(StavFiltru&)>& nastav) {
        return hledej_v_seznamu(db(), select_faktur_prijatych(), filtry, razeni_faktur_prijatych(0), QStringLiteral("CFA"),
                                nastav);
    };
    const auto hodnota = [&](StavFiltru& s, const char* nazev) -> HodnotaFiltru& {
        return s.hodnoty[index_filtru(filtry, nazev)];
    };
    // Our numbers sort descending, so book 2 (FP2…) comes before book 1. "scfDoklad" matches
    // either number regardless of case: "b-2" finds the supplier's B-22, and "fp2" finds all of
    // book 2. "TRAKTOR" finds "Oprava traktoru".
    const struct {
        const char* nazev;
        std::function<void(StavFiltru&)> nastav;
        const char* ocekavano;
    } pripady[] = {
        {"all books", [](StavFiltru&) {}, "D-44 C-33 B-22 A-11"},
        {"book 2", [&](StavFiltru& s) { hodnota(s, "scfKniha").text = "2"; }, "D-44 C-33"},
        {"supplier number contains 2", [&](StavFiltru& s) { hodnota(s, "scfAdresyCislo").text = "2"; }, "C-33 B-22 A-11"},
        {"subject", [&](StavFiltru& s) { hodnota(s, "scFiltrInterniPoznamka").text = "TRAKTOR"; }, "C-33"},
        {"supplier's number", [&](StavFiltru& s) { hodnota(s, "scfDoklad").text = "b-2"; }, "B-22"},
        {"our number", [&](StavFiltru& s) { hodnota(s, "scfDoklad").text = "fp2"; }, "D-44 C-33"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(najdi(p.nastav), QString::fromLatin1(p.ocekavano)) << p.nazev;
}
