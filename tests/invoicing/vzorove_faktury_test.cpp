// The sample company's invoices, issued and received, are what the program itself would have
// stored: their items' amounts, sums, totals and amounts left to pay follow from their items
// and payments.
#include "docasny_domov.h"
#include "db/tdm.h"
#include "invoicing/faktury_prijate.h"
#include "invoicing/faktury_vydane.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Recomputes a copy of the stored invoice from its items alone and expects every stored figure to
// match: each item's base, VAT and total, the recap per rate, the grand total, the rounding and
// the amount left to pay. The recompute step is passed in because issued and received invoices
// call prepocitej_fakturu with different arguments.
template <typename F>
void over_proti_polozkam(const F& ulozena, const std::function<void(F&)>& prepocitej, const std::string& cislo)
{
    F spoctena = ulozena;
    for (PolozkaDokladu& p : spoctena.polozky)
        spocitej_polozku(p);
    prepocitej(spoctena);
    for (int j = 0; j < ulozena.polozky.size(); ++j)
        EXPECT_EQ(std::tuple(ulozena.polozky[j].zaklad, ulozena.polozky[j].dph, ulozena.polozky[j].vcetne),
                  std::tuple(spoctena.polozky[j].zaklad, spoctena.polozky[j].dph, spoctena.polozky[j].vcetne))
            << cislo;
    const TRekapitulace& u = ulozena.soucty.rekapitulace;
    const TRekapitulace& s = spoctena.soucty.rekapitulace;
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(u.zaklad[j], s.zaklad[j]) << cislo;
        // Rate 0 stores its base only; its total is the base.
        EXPECT_EQ(u.vcetne[j], j == 0 ? s.zaklad[0] : s.vcetne[j]) << cislo;
        // No VAT is stored for rate 0, so only slots 1 to 3 compare VAT.
        if (j > 0) {
            EXPECT_EQ(u.dph[j], s.dph[j]) << cislo;
        }
    }
    EXPECT_EQ(ulozena.soucty.celkem, spoctena.soucty.celkem) << cislo;
    EXPECT_EQ(ulozena.soucty.zaokrouhleni, spoctena.soucty.zaokrouhleni) << cislo;
    // zbyva_uhradit is given the recomputed copy, so the stored amount left must follow from the
    // recomputed totals.
    EXPECT_EQ(ulozena.zbyva_uhradit, zbyva_uhradit(spoctena)) << cislo;
}

// Returns the first column of every row as integers; a failing query records a test failure and
// returns whatever was read, possibly nothing.
QList<int> id_radku(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    QList<int> id;
    while (q.next())
        id << q.value(0).toInt();
    return id;
}

} // namespace

TEST(VzoroveFaktury, AgreeWithTheirItemsAndPayments)
{
    DocasnyDomov domov{DocasnyDomov::Sablony::Se};
    Tdm dm{domov.prostredi()};
    ASSERT_TRUE(dm.nacti_referencni_data().ok());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb"), dm.dir_data + QStringLiteral("/vzor.fdb")));
    // The copy is given owner read and write so the database can be opened whatever permissions
    // the template file carries.
    QFile::setPermissions(dm.dir_data + QStringLiteral("/vzor.fdb"), QFile::ReadOwner | QFile::WriteOwner);
    dm.aktualni_firma = QStringLiteral("vzor");
    ASSERT_TRUE(dm.otevri_databazi());

    const QList<int> vydane = id_radku(dm.dbData(), QStringLiteral("SELECT ID FROM FAV ORDER BY CFA"));
    // The sample must hold exactly three issued invoices; any other count stops the test before a
    // comparison is made.
    ASSERT_EQ(vydane.size(), 3);
    for (int id : vydane) {
        const auto f = nacti_fakturu(dm.dbData(), id);
        ASSERT_TRUE(f.ok()) << f.chyba().toStdString();
        // Issued invoices recompute with the rounding mode stored on the invoice itself, so the
        // copy is rounded the same way as the stored one.
        over_proti_polozkam<FakturaVydana>(
            *f, [&](FakturaVydana& s) { prepocitej_fakturu(s, f->soucty.zaokrouhlit); }, f->cfa.toStdString());
    }
    const QList<int> prijate = id_radku(dm.dbData(), QStringLiteral("SELECT ID FROM FAP ORDER BY DOKLAD"));
    ASSERT_EQ(prijate.size(), 2);
    for (int id : prijate) {
        const auto f = nacti_fakturu_prijatou(dm.dbData(), id);
        ASSERT_TRUE(f.ok()) << f.chyba().toStdString();
        over_proti_polozkam<FakturaPrijata>(*f, [](FakturaPrijata& s) { prepocitej_fakturu(s); }, f->doklad.toStdString());
    }
}
