/*
 * Tests the in-memory data packet behind the XML template editor: how definition rows are
 * filtered, how the ModelUpravPaketu grid checks and stores typed text per field, and how
 * sada_z_paketu turns chosen packet rows into a printable set. definice builds one packet of five
 * fields and three rows. The three names differ only in the character between "sazba" and "dph",
 * so the filter cases can tell a literal % or _ from a wildcard.
 */
#include "service/xml_sablony.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Nazev, Modul and Poznamka carry a maximum length. The date field Plati_od and the i2 field SU
// have none.
DatovyPaket definice()
{
    DatovyPaket p({{QStringLiteral("Nazev"), QStringLiteral("string"), 50},
                   {QStringLiteral("Modul"), QStringLiteral("string"), 10},
                   {QStringLiteral("Poznamka"), QStringLiteral("string"), 255},
                   {QStringLiteral("Plati_od"), QStringLiteral("date")},
                   {QStringLiteral("SU"), QStringLiteral("i2")}});
    // Rows 0 to 2 differ in the middle character of Nazev (%, _ and X), in the module ("Firma",
    // "Mzdy", "FIRMA2") and in the note. Only row 1's note contains "_let".
    for (const auto& [nazev, modul, poznamka] :
         {std::tuple{"sazba%dph", "Firma", "v %"}, {"sazba_dph", "Mzdy", "100_let"}, {"sazbaXdph", "FIRMA2", ""}}) {
        const qsizetype r = p.pridej_radek();
        p.nastav(r, QStringLiteral("Nazev"), QString::fromLatin1(nazev));
        p.nastav(r, QStringLiteral("Modul"), QString::fromLatin1(modul));
        p.nastav(r, QStringLiteral("Poznamka"), QString::fromLatin1(poznamka));
    }
    return p;
}

} // namespace

TEST(XmlSablony, DefinitionFiltersMatchTypedCharactersAndTheModuleAsAPrefix)
{
    const DatovyPaket p = definice();
    // Each case gives a FiltrDefinic of name, note and module text plus the row indexes it must
    // let through.
    const struct {
        const char* pripad;
        FiltrDefinic filtr;
        QList<qsizetype> radky;
    } pripady[] = {
        {"empty", {{}, {}, {}}, {0, 1, 2}},
        {"percent is a character", {QStringLiteral("a%d"), {}, {}}, {0}},
        {"underscore is a character", {QStringLiteral("a_d"), {}, {}}, {1}},
        {"any case", {QStringLiteral("SAZBA"), {}, {}}, {0, 1, 2}},
        {"note", {{}, QStringLiteral("_let"), {}}, {1}},
        {"module is a prefix", {{}, {}, QStringLiteral("firma")}, {0, 2}},
        {"module not inside", {{}, {}, QStringLiteral("irma")}, {}},
        {"joined by and", {QStringLiteral("sazba"), {}, QStringLiteral("mzdy")}, {1}},
    };
    // Applies vyhovuje to every row in order and compares the resulting index list with the
    // expected one, naming the case on failure.
    for (const auto& c : pripady) {
        QList<qsizetype> radky;
        for (qsizetype r = 0; r < p.pocet(); ++r)
            if (c.filtr.vyhovuje(p, r))
                radky << r;
        EXPECT_EQ(radky, c.radky) << c.pripad;
    }
}

TEST(XmlSablony, TheGridRefusesATextThatDoesNotFitItsFieldAndInsertsWhereAsked)
{
    ModelUpravPaketu model(definice());
    // Turns a row and a field name into the model index of that cell, using the packet's
    // index_pole for the column.
    const auto bunka = [&](int radek, const char* pole) {
        return model.index(radek, model.paket().index_pole(QString::fromLatin1(pole)));
    };
    // A date typed as d.M.yyyy is stored as a QDate and shown again in the same form.
    EXPECT_TRUE(model.setData(bunka(0, "Plati_od"), QStringLiteral("1.7.2024")));
    EXPECT_EQ(model.paket().hodnota(0, QStringLiteral("Plati_od")).toDate(), QDate(2024, 7, 1));
    EXPECT_EQ(bunka(0, "Plati_od").data().toString(), QStringLiteral("1.7.2024"));
    // 31 February does not exist, "3a" is not a number for the i2 field, and the module text
    // exceeds its length of 10. Each is refused, and the stored date stays 1 July 2024.
    EXPECT_FALSE(model.setData(bunka(0, "Plati_od"), QStringLiteral("31.2.2024")));
    EXPECT_FALSE(model.setData(bunka(0, "SU"), QStringLiteral("3a")));
    EXPECT_FALSE(model.setData(bunka(0, "Modul"), QStringLiteral("příliš dlouhý modul")));
    EXPECT_EQ(model.paket().hodnota(0, QStringLiteral("Plati_od")).toDate(), QDate(2024, 7, 1)) << "a refused text keeps the value";
    // An empty text clears the field to null instead of being refused.
    EXPECT_TRUE(model.setData(bunka(0, "Plati_od"), QString()));
    EXPECT_TRUE(model.paket().hodnota(0, QStringLiteral("Plati_od")).isNull());

    // Inserting one row at index 1 shifts the old row 1 down to 2. All of the new row's fields are
    // null, and the row count grows from 3 to 4.
    ASSERT_TRUE(model.insertRows(1, 1));
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.paket().hodnota(0, QStringLiteral("Nazev")).toString(), QStringLiteral("sazba%dph"));
    EXPECT_TRUE(model.paket().hodnota(1, QStringLiteral("Nazev")).isNull());
    EXPECT_EQ(model.paket().hodnota(2, QStringLiteral("Nazev")).toString(), QStringLiteral("sazba_dph"));
    // Removing rows 0 and 1, the original first row and the inserted one, leaves "sazba_dph"
    // first.
    ASSERT_TRUE(model.removeRows(0, 2));
    EXPECT_EQ(model.paket().hodnota(0, QStringLiteral("Nazev")).toString(), QStringLiteral("sazba_dph"));

    // A filter that lets nothing through prints nothing, not everything.
    EXPECT_EQ(sada_z_paketu(QStringLiteral("Definice"), model.paket(), QList<qsizetype>{}).pocet(), 0);
    // Without a row list, every row goes into the set, which here is the 2 rows left after the
    // removal.
    EXPECT_EQ(sada_z_paketu(QStringLiteral("Definice"), model.paket()).pocet(), 2);
}
