/*
 * Checks the company settings, which are held as texts keyed by field name. The tests cover the
 * validator chyby_nastaveni_firmy and the order of its messages, the field list against the
 * value-definitions template, and the tax-office lookup. They also load and save through the
 * fixture's company database. Each validator case starts from platne(), a map that passes every
 * check, and changes only the keys it names. The database tests read raw HODNOTY rows by name and
 * validity date, to see what uloz_nastaveni_firmy actually wrote, and reload the map to compare it
 * with what was saved.
 */
#include "db/hodnoty.h"
#include "db/nastaveni_firmy.h"
#include "otevrena_firma.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using D = PoleNastaveni::Druh;

// The expected messages are compared verbatim and in order, so any change of wording in the
// validator must be made here too.
const QString chyba_zadani = QStringLiteral("Chyba zadávání údajů.");
const QString rok_chybi = QStringLiteral("Firma: Účetní rok musí být vyplněn.");
const QString nazev_chybi = QStringLiteral("Firma: Název musí být vyplněn.");
const QString ic_chybi = QStringLiteral("Firma: IČ musí být vyplněno.");
const QString slozka_chybi = QStringLiteral("Firma: Odpovídající složka dat Tarvel7 musí existovat.");
const QString indikace = QStringLiteral("Zásoby: Indikace pro přenos do účetnictví v rozsahu 0-4.");
const QString staly_plat = QStringLiteral("Mzdy: \"Stálý plat započítat do sloupce\" musí být v rozsahu 1-20 (Hrubé mzdy), nebo 0.");
const QString ohodnoceni =
    QStringLiteral("Mzdy: Všechny sloupce \"Osobního ohodnocení\" musí být v rozsahu 1-20 (Hrubé mzdy), nebo 0.");
const QString fond_org_soc = QStringLiteral("Mzdy: \"Fond pojištění - Org. za zaměst. - Sociální\" musí být > 0.");
const QString obe_nebo_zadna =
    QStringLiteral("Mzdy: Sloupce penzijního připojištění \"Dávky\" a \"Srážky\" musí být zadány obě, nebo žádná.");
const QString davky_mimo = QStringLiteral("Mzdy: Sloupce penzijního připojištění \"Dávky\" musí být v rozsahu 30-39 (Dávky), nebo 0.");
const QString srazky_mimo = QStringLiteral("Mzdy: Sloupce penzijního připojištění \"Srážky\" musí být v rozsahu 40-49");

// Settings that pass every check: every number a number, the required texts filled.
TextyNastaveni platne()
{
    TextyNastaveni t;
    // Every defined field gets a value by its kind. Decimal and currency fields get 1, text,
    // account, folder and code-list fields stay empty, and every other kind gets 0.
    for (const PoleNastaveni& p : pole_nastaveni_firmy())
        t.insert(p.klic(), p.druh == D::Desetinne || p.druh == D::Mena ? QStringLiteral("1")
                           : p.druh == D::Text || p.druh == D::Ucty || p.druh == D::Slozka || p.druh == D::KodZeSeznamu
                               ? QString()
                               : QStringLiteral("0"));
    // The year must lie in 2000–2500, as the boundary cases below show, and the name and IČ must
    // not be blank.
    t[QStringLiteral("fir_ucetni_rok")] = QStringLiteral("2024");
    t[QStringLiteral("fir_nazev1")] = QStringLiteral("Družstvo Lhota");
    t[QStringLiteral("fir_ic")] = QStringLiteral("47114983");
    return t;
}

} // namespace

TEST(NastaveniFirmy, ChecksGiveTheirMessagesInOrder)
{
    QTemporaryDir slozka;
    // These are the column bounds the payroll checks use: 1–20 for gross-pay columns, 30–39 for
    // benefits and 40–49 for deductions, matching the message texts.
    const MezeSloupcu meze{1, 20, 30, 39, 40, 49};
    // The folder check is passed in, so here it is a real existence test on the local disk.
    const auto existuje = [](const QString& cesta) { return QDir(cesta).exists(); };
    // Each case lists edits over platne() and the exact messages expected. The pairs 1999/2000,
    // 2500/2501, 4/5 and 20/21 pin the ranges as inclusive. A year that is not a number yields
    // only the general input error and hides the blank name. A bad insurance rate instead adds the
    // general error after what was already found. The messages follow the order of the fields, not
    // of the edits: "12.5" with a dot is refused for the VAT rate, and a dated key such as
    // _20160501 appears as 5/2016 in its label.
    const struct {
        const char* pripad;
        QList<std::pair<const char*, QString>> zmeny;
        QStringList chyby;
    } pripady[] = {
        {"all good", {}, {}},
        {"year 1999", {{"fir_ucetni_rok", "1999"}}, {rok_chybi}},
        {"year 2000", {{"fir_ucetni_rok", "2000"}}, {}},
        {"year 2500", {{"fir_ucetni_rok", "2500"}}, {}},
        {"year 2501", {{"fir_ucetni_rok", "2501"}}, {rok_chybi}},
        {"year not a number stops the checks", {{"fir_ucetni_rok", "20x4"}, {"fir_nazev1", ""}}, {chyba_zadani}},
        {"blank name and IČO", {{"fir_nazev1", "   "}, {"fir_ic", ""}}, {nazev_chybi, ic_chybi}},
        {"no legacy folder", {{"fir_dir_dat_tarvel7", ""}}, {}},
        {"existing legacy folder", {{"fir_dir_dat_tarvel7", slozka.path()}}, {}},
        {"missing legacy folder", {{"fir_dir_dat_tarvel7", slozka.filePath("chybi")}}, {slozka_chybi}},
        {"indication 4", {{"idx4_indikace_ke_zuctovani", "4"}}, {}},
        {"indication 5", {{"idx4_indikace_ke_zuctovani", "5"}}, {indikace}},
        {"fixed pay in range", {{"idx3_staly_plat_sl", "20"}}, {}},
        {"fixed pay out of range", {{"idx3_staly_plat_sl", "21"}}, {staly_plat}},
        {"one bonus column out of range", {{"idx3_os_oh_sl1", "5"}, {"idx3_os_oh_sl4", "25"}}, {ohodnoceni}},
        {"insurance rate 0", {{"idx3_proc_soc_org", "0"}}, {fond_org_soc}},
        {"insurance rate not a number keeps what was found", {{"fir_ic", ""}, {"idx3_proc_zdrav_org", "x"}},
         {ic_chybi, chyba_zadani}},
        {"benefits 35 with deductions 0", {{"idx3_pf_podnik_davky", "35"}}, {obe_nebo_zadna}},
        {"deductions alone", {{"idx3_pf_podnik_srazky", "45"}}, {obe_nebo_zadna}},
        {"both 0", {{"idx3_pf_podnik_davky", "0"}, {"idx3_pf_podnik_srazky", "0"}}, {}},
        {"both in range", {{"idx3_pf_podnik_davky", "35"}, {"idx3_pf_podnik_srazky", "45"}}, {}},
        {"both out of range", {{"idx3_pf_podnik_davky", "45"}, {"idx3_pf_podnik_srazky", "35"}}, {davky_mimo, srazky_mimo}},
        {"another number field", {{"mz_minimalni_mzda", "2O000"}, {"s2", "12.5"}},
         {QStringLiteral("Účetnictví: Sazby DPH - Snížená (%) musí být číslo."),
          QStringLiteral("Mzdy: Minimální mzda musí být číslo.")}},
        {"a dated column", {{"mz_sleva_dite3_20160501", ""}},
         {QStringLiteral("Mzdy: Sleva na děti platná od - 3. a další - 5/2016 musí být číslo.")}},
        {"the shown-only interval is not checked", {{"casovac_obnoveni", "x"}}, {}},
        {"several at once, in order",
         {{"idx3_pf_podnik_davky", "35"}, {"idx4_indikace_ke_zuctovani", "9"}, {"fir_ucetni_rok", "1800"}, {"fir_nazev1", ""}},
         {rok_chybi, nazev_chybi, indikace, obe_nebo_zadna}},
    };
    for (const auto& p : pripady) {
        TextyNastaveni t = platne();
        // Only keys already in the map may be changed, so a renamed field makes the case fail
        // instead of passing unchecked.
        for (const auto& [klic, text] : p.zmeny) {
            ASSERT_TRUE(t.contains(QString::fromLatin1(klic))) << klic;
            t[QString::fromLatin1(klic)] = text;
        }
        // The case name is printed on failure, since every case shares this one assertion.
        EXPECT_EQ(chyby_nastaveni_firmy(t, meze, existuje), p.chyby) << p.pripad;
    }
}

// A field whose value the definitions do not know, or know as another kind, would be refused
// on saving; every key must name one control.
TEST(NastaveniFirmy, EveryFieldIsADefinedValueOfItsKind)
{
    // The template lists each defined value with its Nazev and a one-letter Typ.
    auto definice = DatovyPaket::nacti(QStringLiteral(TARVEL_ZDROJE "/templates/definice_hodnot.xml"));
    ASSERT_TRUE(definice.ok()) << definice.chyba().toStdString();
    QSet<QString> klice;
    for (const PoleNastaveni& p : pole_nastaveni_firmy()) {
        // A key seen twice would mean two controls write the same value.
        EXPECT_FALSE(klice.contains(p.klic())) << p.klic().toStdString();
        klice.insert(p.klic());
        QString typ;
        // The search stops at the first definition with the same name. A field with no definition
        // leaves typ empty, which fails the comparison below.
        for (qsizetype i = 0; i < definice->pocet() && typ.isEmpty(); ++i)
            if (definice->hodnota(i, QStringLiteral("Nazev")).toString() == p.nazev)
                typ = definice->hodnota(i, QStringLiteral("Typ")).toString();
        // Whole numbers and choices must be defined as I, decimals as F, currency as M, yes/no as
        // B, and every other kind as text T.
        const QString ocekavany = p.druh == D::Cele || p.druh == D::Volba ? QStringLiteral("I")
            : p.druh == D::Desetinne                                   ? QStringLiteral("F")
            : p.druh == D::Mena                                        ? QStringLiteral("M")
            : p.druh == D::AnoNe                                       ? QStringLiteral("B")
                                                                       : QStringLiteral("T");
        EXPECT_EQ(typ, ocekavany) << p.nazev.toStdString();
    }
}

TEST(NastaveniFirmy, TaxOfficeShownIsTheFirstItemHoldingTheCode)
{
    // polozka_uradu gives the index of the first item in the office list that holds the code. It
    // gives -1 for an empty code or one no item holds.
    EXPECT_EQ(polozka_uradu(QStringLiteral("451")), 0);
    EXPECT_EQ(polozka_uradu(QStringLiteral("013")), 14);
    EXPECT_EQ(polozka_uradu(QStringLiteral("46")), 9); // "460 - Kraj Vysočina" comes first
    EXPECT_EQ(polozka_uradu(QString()), -1);
    EXPECT_EQ(polozka_uradu(QStringLiteral("999")), -1);
}

class NastaveniFirmyDb : public OtevrenaFirma {
protected:
    // Reads one raw HODNOTY row. An empty plati_od selects the undated row with IS NULL, since
    // comparing with = would match nothing. A date is given as d.M.yyyy, for example 1.5.2016. The
    // result is an invalid QVariant when no row exists.
    QVariant hodnota_radku(const QString& nazev, const QString& plati_od)
    {
        QSqlQuery q(dm.dbData());
        q.prepare(plati_od.isEmpty() ? QStringLiteral("SELECT HODNOTA FROM HODNOTY WHERE NAZEV=? AND PLATI_OD IS NULL")
                                     : QStringLiteral("SELECT HODNOTA FROM HODNOTY WHERE NAZEV=? AND PLATI_OD=?"));
        q.addBindValue(nazev);
        if (!plati_od.isEmpty())
            q.addBindValue(QDate::fromString(plati_od, QStringLiteral("d.M.yyyy")));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
};

TEST_F(NastaveniFirmyDb, SavedFieldsReadBackEachAtItsDate)
{
    // tbGetDefHodnotu supplies the defaults from the definitions for values not yet stored.
    auto nactene = nacti_nastaveni_firmy(dm.dbData(), dm.tbGetDefHodnotu);
    ASSERT_TRUE(nactene.ok()) << nactene.chyba().toStdString();
    TextyNastaveni t = *nactene;
    // The dated columns start from the definitions' defaults valid on their dates.
    EXPECT_EQ(t.value(QStringLiteral("mz_sleva_dite2")), QStringLiteral("1117"));
    EXPECT_EQ(t.value(QStringLiteral("mz_sleva_dite2_20160501")), QStringLiteral("1417"));
    EXPECT_EQ(t.value(QStringLiteral("mz_redukcni_hranice1_20150101")), QStringLiteral("888"));

    t[QStringLiteral("fir_nazev1")] = QStringLiteral("Zemědělské družstvo Lhota");
    // Decimals are typed with a comma. 12,50 is expected back as 12,5, so saving drops the
    // trailing zero.
    t[QStringLiteral("s2")] = QStringLiteral("12,50");
    t[QStringLiteral("mz_sazba_ocr")] = QStringLiteral("60,5");
    t[QStringLiteral("mz_sleva_dite2")] = QStringLiteral("1100");
    t[QStringLiteral("mz_sleva_dite2_20160501")] = QStringLiteral("1500");
    t[QStringLiteral("mz_redukcni_hranice3_20170101")] = QStringLiteral("2824,5");
    t[QStringLiteral("uc_uzav_mes3")] = QStringLiteral("1");
    t[QStringLiteral("mfcr_c_ufo")] = QStringLiteral("013");
    t[QStringLiteral("mz_cssz_kod_sazby_pojistneho")] = QStringLiteral("2");
    // The trailing backslash is removed on saving, as the read-back below shows.
    t[QStringLiteral("fir_dir_dat_tarvel7")] = QStringLiteral("C:\\T7\\DATA\\");
    // On reload this field gives 60 again rather than this 5.
    t[QStringLiteral("casovac_obnoveni")] = QStringLiteral("5");
    ASSERT_TRUE(uloz_nastaveni_firmy(dm.dbData(), dm.tbGetDefHodnotu, t).ok());

    EXPECT_EQ(hodnota_radku(QStringLiteral("s2"), {}).toString(), QStringLiteral("12,5"));
    EXPECT_EQ(hodnota_radku(QStringLiteral("mz_sleva_dite2"), {}).toString(), QStringLiteral("1100"));
    EXPECT_EQ(hodnota_radku(QStringLiteral("mz_sleva_dite2"), QStringLiteral("1.5.2016")).toString(), QStringLiteral("1500"));
    EXPECT_EQ(hodnota_radku(QStringLiteral("mz_redukcni_hranice3"), QStringLiteral("1.1.2017")).toString(),
              QStringLiteral("2824,5"));
    EXPECT_EQ(hodnota_radku(QStringLiteral("fir_dir_dat_tarvel7"), {}).toString(), QStringLiteral("C:\\T7\\DATA"));
    // Shown only: never written.
    EXPECT_FALSE(hodnota_radku(QStringLiteral("casovac_obnoveni"), {}).isValid());
    // hodnota_int picks the row valid on the date. August 2016 falls after the 1.5.2016 row and
    // gets 1500. August 2015 gets 1317, not the 1100 just saved to the undated row.
    EXPECT_EQ(*dm.hodnota_int(QStringLiteral("mz_sleva_dite2"), QDate(2016, 8, 1)), 1500);
    EXPECT_EQ(*dm.hodnota_int(QStringLiteral("mz_sleva_dite2"), QDate(2015, 8, 1)), 1317);

    auto znovu = nacti_nastaveni_firmy(dm.dbData(), dm.tbGetDefHodnotu);
    ASSERT_TRUE(znovu.ok());
    // The expected map is first set to the stored forms, then compared key by key with the reload.
    t[QStringLiteral("s2")] = QStringLiteral("12,5");
    t[QStringLiteral("fir_dir_dat_tarvel7")] = QStringLiteral("C:\\T7\\DATA");
    t[QStringLiteral("casovac_obnoveni")] = QStringLiteral("60");
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        EXPECT_EQ(znovu->value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(NastaveniFirmyDb, AFailedSaveLeavesTheSettingsAsTheyWere)
{
    auto nactene = nacti_nastaveni_firmy(dm.dbData(), dm.tbGetDefHodnotu);
    ASSERT_TRUE(nactene.ok());
    TextyNastaveni t = *nactene;
    t[QStringLiteral("fir_nazev1")] = QStringLiteral("Nový název");
    // A dated column is changed too, so the rollback must also cover rows that carry a date.
    t[QStringLiteral("mz_sleva_dite3_20170701")] = QStringLiteral("2500");
    // The last field written holds a character the database cannot store.
    t[QStringLiteral("idx4_kde_je_ucetnictvi")] = QStringLiteral("中");
    const Stav ulozeno = uloz_nastaveni_firmy(dm.dbData(), dm.tbGetDefHodnotu, t);
    ASSERT_FALSE(ulozeno.ok());
    // The error names the section and field label of the value that could not be stored.
    EXPECT_TRUE(ulozeno.chyba().startsWith(QStringLiteral("Zásoby: Účetnictví na disku"))) << ulozeno.chyba().toStdString();
    auto potom = nacti_nastaveni_firmy(dm.dbData(), dm.tbGetDefHodnotu);
    ASSERT_TRUE(potom.ok());
    // Equal maps show that the name and the dated value, written earlier in the same save, were
    // undone.
    EXPECT_EQ(*potom, *nactene);
}
