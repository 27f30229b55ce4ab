// The VAT return: which line of the form each journal code fills, the month's file compared
// with its recorded form (which the official schema accepts), whole crowns and the result on
// either side, and the codes the form has no line for.
#include "accounting/priznani_dph.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString vzor_leden = QStringLiteral(TARVEL_ZDROJE "/tests/data/dph/priznani_dph_leden.xml");

Podatel podatel()
{
    Podatel p;
    p.nazev = QStringLiteral("Zemědělské družstvo Úžice");
    p.ulice = QStringLiteral("Návesní 15");
    p.obec = QStringLiteral("Úžice");
    p.psc = QStringLiteral("27745");
    p.dic = QStringLiteral("CZ12345679");
    p.c_ufo = QStringLiteral("451");
    return p;
}

} // namespace

TEST(PriznaniDph, EachCodeFillsItsLineOfTheForm)
{
    const std::pair<int, int> kody[] = {{1, 1},   {2, 2},   {35, 2}, {30, 11}, {39, 41}, {10, 10},
                                        {11, 11}, {25, 25}, {40, 40}, {43, 43}, {0, 0},  {99, 0}};
    for (const auto& [kod, radek] : kody)
        EXPECT_EQ(radek_priznani(kod), radek) << kod;
}

// Sales at both rates (the former second reduced rate on the reduced line), a reverse charge
// received (output tax on line 10, its deduction on line 43), supplies in reverse charge
// (line 25, a value only) and purchases at both rates: the tax due is output less deduction.
TEST(PriznaniDph, TheMonthsReturnIsTheRecordedOneAndTheSchemaAcceptsIt)
{
    const QMap<int, RadekPriznani> kody{{1, {10000.40, 2100.50}}, {2, {1000, 120}}, {35, {500, 50}},
                                        {25, {3000, 0}},          {10, {2000, 420}}, {43, {2000, 420}},
                                        {40, {5000, 1050}},       {41, {200, 24}}};
    const auto xml = priznani_dph_xml(podatel(), obdobi_z_volby(2023, 0), u'B', kody, QDate(2023, 2, 20));
    ASSERT_TRUE(xml.ok()) << xml.chyba().toStdString();
    QFile vzor(vzor_leden);
    if (qEnvironmentVariableIntValue("TARVEL_PREPIS_VZORY") == 1) {
        ASSERT_TRUE(vzor.open(QIODevice::WriteOnly));
        vzor.write(*xml);
        vzor.close();
    }
    ASSERT_TRUE(vzor.open(QIODevice::ReadOnly)) << vzor_leden.toStdString();
    EXPECT_EQ(xml->toStdString(), vzor.readAll().toStdString());
}

TEST(PriznaniDph, TheResultStandsOnTheSideItFallsOn)
{
    const struct {
        QChar forma;
        QMap<int, RadekPriznani> kody;
        const char* vysledek;
    } pripady[] = {
        {u'B', {{40, {5000, 1050}}, {1, {1000, 210}}}, "<Veta6 dan_zocelk=\"210\" odp_zocelk=\"1050\" dano_no=\"840\"/>"},
        {u'B', {}, "<Veta6 dan_zocelk=\"0\" odp_zocelk=\"0\" dano_da=\"0\"/>"},
        {u'D', {{40, {5000, 1050}}, {1, {1000, 210}}}, "<Veta6 dan_zocelk=\"210\" odp_zocelk=\"1050\" dano=\"-840\"/>"},
    };
    for (const auto& p : pripady) {
        const auto xml = priznani_dph_xml(podatel(), obdobi_z_volby(2023, 12), p.forma, p.kody, QDate(2023, 4, 20));
        ASSERT_TRUE(xml.ok()) << xml.chyba().toStdString();
        EXPECT_TRUE(xml->contains(p.vysledek)) << xml->toStdString();
    }
}

TEST(PriznaniDph, AReturnWithACodeWithoutALineIsNotBuilt)
{
    const auto xml = priznani_dph_xml(podatel(), obdobi_z_volby(2023, 0), u'N', {{99, {100, 21}}}, QDate(2023, 2, 20));
    EXPECT_EQ(xml.chyba().toStdString(),
              QStringLiteral("Přiznání k DPH nelze vytvořit:\nForma přiznání k DPH musí být B, O, D nebo E.\n"
                             "Zápisy deníku mají kód DPH 99, pro který přiznání nemá řádek.")
                  .toStdString());
}
