/*
 * Builds legacy data folders for tests: Paradox tables with fixed field lists and sample records,
 * fixed-length binary settings records, text files in code page 1250 and archived invoice texts.
 * The small folder is first described in memory as a SlozkaT7 and then written by
 * vytvor_slozku_t7. That function makes the subfolders first, then the tables, then the plain
 * files. The large folder and the large journal are written straight to disk from generated rows,
 * table by table. Records are built by zaznam_t7, which places each value in the field whose name
 * matches in any letter case.
 */
#include "slozka_t7.h"

#include "legacy/import_kroky.h"
#include "legacy/kodova_stranka.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <QStringEncoder>

namespace {

// Text field of the given length, 30 unless another length is passed.
PoleTabulky t(const char* nazev, int delka = 30)
{
    return {QString::fromLatin1(nazev), TypPole::Text, delka};
}
// Non-text field of the given type, a whole number by default, with length 0.
PoleTabulky c(const char* nazev, TypPole typ = TypPole::Cele)
{
    return {QString::fromLatin1(nazev), typ, 0};
}

// Appends fields named zacatek plus each number from od to po inclusive, all with length 0. For
// example, "Volit_", 1, 10 gives Volit_1 to Volit_10. Text fields made this way need their length
// set afterwards.
void pridej_rady(QList<PoleTabulky>& pole, const char* zacatek, int od, int po, TypPole typ)
{
    for (int i = od; i <= po; ++i)
        pole << PoleTabulky{QString::fromLatin1(zacatek) + QString::number(i), typ, 0};
}

// Writes the table record by record, so a large one never sits in memory as a list.
Stav zapis_tabulku(const QString& slozka, const QString& soubor, const QList<PoleTabulky>& pole, int pocet,
                   const std::function<Zaznam(int)>& zaznam)
{
    // The table may lie in a subfolder such as Mzdy, so its folder is created before the table.
    const QString cesta = slozka + QLatin1Char('/') + soubor;
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    ZKUS(TabulkaParadoxu::vytvor(cesta, pole));
    // The table is first created empty and then opened again for writing. The generator is called
    // once for each index from 0 to pocet - 1, so a pocet of 0 leaves the table with no records.
    ZKUS_PRIRAD(auto tabulka, TabulkaParadoxu::otevri(cesta, TabulkaParadoxu::Rezim::Zapis));
    for (int i = 0; i < pocet; ++i)
        ZKUS(tabulka->pridej(zaznam(i)));
    // The result of saving is the result of the whole write.
    return tabulka->uloz();
}

QString mesicni(const char* vzor, int mesic)
{
    // Puts the month, as two digits, in place of NN. For example, "Mzdy/HrubeNN.DB" with month 1
    // becomes "Mzdy/Hrube01.DB".
    return QString::fromLatin1(vzor).replace(QStringLiteral("NN"), QStringLiteral("%1").arg(mesic, 2, 10, QLatin1Char('0')));
}

QVariantMap hruba_mzda(int mesic, int pocitadlo, int pracovnik, const QString& prijmeni, double kc)
{
    // One row of the gross wage table; every key must name a field of pole_hrube. Datum becomes
    // day 12 of the month, for example "12.1." for month 1, which fits the field's length of 6.
    // Kc1 and Kc_cel both carry the same amount.
    return {{QStringLiteral("POCITADLO"), pocitadlo},
            {QStringLiteral("Mesic"), mesic},
            {QStringLiteral("Cislo_pracovnika"), pracovnik},
            {QStringLiteral("Prijmeni"), prijmeni},
            {QStringLiteral("Jmeno"), QStringLiteral("Jiří")},
            {QStringLiteral("Modul"), 1},
            {QStringLiteral("Sloupec"), 10},
            {QStringLiteral("Sloupec_slovy"), QStringLiteral("Základní mzda")},
            {QStringLiteral("Dny_od"), 20.0},
            {QStringLiteral("HOD_OD"), 160.0},
            {QStringLiteral("Kc1"), kc},
            {QStringLiteral("Kc_cel"), kc},
            {QStringLiteral("Stredisko"), 2},
            {QStringLiteral("Datum"), QStringLiteral("12.%1.").arg(mesic)},
            {QStringLiteral("Volit_3"), 7}};
}

QVariantMap radek_listiny(int mesic, int pracovnik, const QString& prijmeni, double hodnota)
{
    // One row of the wage list table; every key must name a field of pole_listiny, and fields not
    // given stay empty.
    return {{QStringLiteral("Mesic"), mesic},
            {QStringLiteral("Cislo_pracovnika"), pracovnik},
            {QStringLiteral("Prijmeni"), prijmeni},
            {QStringLiteral("Jmeno"), QStringLiteral("Jiří")},
            {QStringLiteral("Modul"), 3},
            {QStringLiteral("Sloupec"), 20},
            {QStringLiteral("Co_je_to"), QStringLiteral("Čistá mzda")},
            {QStringLiteral("Hodnota"), hodnota},
            {QStringLiteral("Poznamka"), QStringLiteral("výplata")}};
}

} // namespace

PopisTabulky* SlozkaT7::tabulka(const QString& soubor)
{
    // Compares paths exactly, letter case included. Returns a pointer into tabulky, or null when
    // no table matches. The pointer stays valid only while the list is unchanged.
    for (PopisTabulky& p : tabulky)
        if (p.soubor == soubor)
            return &p;
    return nullptr;
}

const QStringList& podslozky_t7()
{
    // Every folder that vytvor_slozku_t7 makes before writing anything. Plain files in
    // SlozkaT7::soubory must lie in one of these or in the data folder itself, because they are
    // written without creating folders.
    static const QStringList podslozky = {QStringLiteral("Mzdy"),    QStringLiteral("Ucet"),    QStringLiteral("Faktury"),
                                          QStringLiteral("Faktury/Archiv_d"), QStringLiteral("Inv_maj"),
                                          QStringLiteral("Zasoby"),  QStringLiteral("Zvirata"), QStringLiteral("Firma")};
    return podslozky;
}

Stav vytvor_slozku_t7(const QString& slozka, const SlozkaT7& obsah)
{
    // All subfolders exist before any table or file is written. The error message names the
    // subfolder that could not be made.
    for (const QString& p : podslozky_t7())
        if (!QDir().mkpath(slozka + QLatin1Char('/') + p))
            return Chyba{QStringLiteral("Složku %1 nelze vytvořit.").arg(p)};
    // With an empty SlozkaT7 only the folders are made, which is how vytvor_velkou_slozku_t7 uses
    // it.
    for (const PopisTabulky& tabulka : obsah.tabulky)
        ZKUS(vytvor_tabulku(slozka, tabulka));
    for (const SouborT7& s : obsah.soubory) {
        QFile f(slozka + QLatin1Char('/') + s.soubor);
        // A short write counts as a failure, just like a failed open.
        if (!f.open(QIODevice::WriteOnly) || f.write(s.obsah) != s.obsah.size())
            return Chyba{QStringLiteral("Soubor %1 nelze zapsat.").arg(s.soubor)};
    }
    return hotovo();
}

Zaznam zaznam_t7(const QList<PoleTabulky>& pole, const QVariantMap& hodnoty)
{
    // Starts with one empty value per field. Fields missing from hodnoty stay empty, and the order
    // of values follows pole, not the map.
    Zaznam z(pole.size());
    for (auto i = hodnoty.cbegin(); i != hodnoty.cend(); ++i) {
        qsizetype k = 0;
        // Field names match keys in any letter case, so a key "cislo" fills CISLO. The first
        // matching field wins.
        while (k < pole.size() && pole[k].nazev.compare(i.key(), Qt::CaseInsensitive) != 0)
            ++k;
        // Every key must name a field; in a debug build, a misspelt key stops here.
        Q_ASSERT_X(k < pole.size(), "zaznam_t7", qPrintable(i.key()));
        z[k] = i.value();
    }
    return z;
}

QList<PoleTabulky> pole_os_karty()
{
    // The fixed personal card fields; plain text fields get length 30 through t.
    QList<PoleTabulky> pole = {c("CISLO"),         t("PRIJMENI"),      t("JMENO", 20),    t("RODNE_CISLO", 13),
                               t("ULICE"),         t("PSC", 6),        t("BYDLISTE"),     t("DAT_NAR_TEXT", 10),
                               t("ZAM_OD", 10),    t("ZAM_DO", 10),    t("CSSZ102", 3),   t("CSSZ103", 3),
                               t("CSSZ106", 3),    t("CSSZ112", 6),    t("CNP_SPECIFIKACE", 2),
                               c("STUDENT", TypPole::Logicke),         c("SAZBA_OT", TypPole::Mena),
                               c("Stredisko", TypPole::Kratke),        c("ID_RPD")};
    pridej_rady(pole, "TEXT_ML_", 1, 12, TypPole::Text);
    // Only the TEXT_ML_ fields were added with length 0, so only they become 40 long.
    for (PoleTabulky& p : pole)
        if (p.typ == TypPole::Text && p.delka == 0)
            p.delka = 40;
    // Adds each field that the conversions of import step 23 use but the list lacks, as text 12
    // long, comparing names in any letter case. The check also sees fields added in earlier
    // passes, so a name used by several conversions is added only once. mala_slozka_t7 relies on
    // this for ODP_POPLATNIK, which is not in the fixed list.
    for (const Prevod& prevod : krok_importu(23)->prevody)
        for (const QString& nazev : prevod.pole)
            if (std::none_of(pole.cbegin(), pole.cend(), [&](const PoleTabulky& p) { return p.nazev.compare(nazev, Qt::CaseInsensitive) == 0; }))
                pole << PoleTabulky{nazev, TypPole::Text, 12};
    return pole;
}

QList<PoleTabulky> pole_hrube()
{
    // Gross wage fields: the fixed ones, then Volit_1 to Volit_10 as whole numbers, then ten
    // number fields in the listed order.
    QList<PoleTabulky> pole = {c("POCITADLO"), c("Mesic", TypPole::Kratke), c("Cislo_pracovnika"), t("Prijmeni"), t("Jmeno", 20),
                               c("Modul", TypPole::Kratke), c("Sloupec", TypPole::Kratke), t("Sloupec_slovy"),
                               c("Stredisko", TypPole::Kratke), c("Vykon", TypPole::Kratke), c("Stroj"), t("Text", 60),
                               t("Datum", 6)};
    pridej_rady(pole, "Volit_", 1, 10, TypPole::Cele);
    for (const char* n : {"Dny_od", "Dny_neod", "HOD_OD", "HOD_NEOD", "HOD_VEDL", "Kc1", "Kc2", "Kc3", "Kc4", "Kc_cel"})
        pole << c(n, TypPole::Cislo);
    return pole;
}

QList<PoleTabulky> pole_listiny()
{
    // Wage list fields, with Hodnota as currency and Volit_1 to Volit_10 appended as whole
    // numbers.
    QList<PoleTabulky> pole = {c("Mesic", TypPole::Kratke), c("Cislo_pracovnika"), t("Prijmeni"), t("Jmeno", 20),
                               c("Modul", TypPole::Kratke), c("Sloupec", TypPole::Kratke), t("Co_je_to"),
                               c("Hodnota", TypPole::Mena), t("Poznamka", 100)};
    pridej_rady(pole, "Volit_", 1, 10, TypPole::Cele);
    return pole;
}

QList<PoleTabulky> pole_bloku()
{
    return {c("CISLO_PRACOVNIKA"),     c("SOCIALNI_ZAKLAD_ABS"), c("SOCIALNI_ZAKLAD_DIF"), c("SOCIALNI_ABS"),
            c("SOCIALNI_DIF"),         c("ZDRAVOTNI_ZAKLAD_ABS"), c("ZDRAVOTNI_ZAKLAD_DIF"), c("ZDRAVOTNI_ABS"),
            c("ZDRAVOTNI_DIF"),        c("DAN_ZAKLAD_ABS"),      c("DAN_ZAKLAD_DIF"),      c("DAN_ABS"),
            c("DAN_DIF")};
}

QList<PoleTabulky> pole_nahrady()
{
    // Compensation fields: the two TRVANI_ fields are dates, the amounts are number fields and the
    // document and fund fields are text 10 long.
    return {c("MESIC", TypPole::Kratke), c("ID_HRUBE"), c("TYP_NAHRADY", TypPole::Kratke),
                                            c("VYLOUCENE_DNY", TypPole::Kratke), t("CISLO_DOKLADU", 10), t("FOND_A", 10),
                                            t("FOND_B", 10), t("FOND_C", 10), c("TRVANI_OD", TypPole::Datum),
                                            c("TRVANI_DO", TypPole::Datum), c("DNU_KALENDARNICH", TypPole::Cislo),
                                            c("DNU_PRACOVNICH", TypPole::Cislo), c("PRUM_HOD_VYDELEK", TypPole::Cislo),
                                            c("RED_HOD_VYDELEK", TypPole::Cislo), c("HOD_NAHRADA_A", TypPole::Cislo),
                                            c("HOD_NAHRADA_B", TypPole::Cislo), c("NAHRADA_A", TypPole::Cislo),
                                            c("NAHRADA_B", TypPole::Cislo), c("CELKOVA_NAHRADA", TypPole::Cislo)};
}

QList<PoleTabulky> pole_adres()
{
    // Partner address fields; vytvor_velkou_slozku_t7 fills only Cislo, Radek1, Radek3, Radek4 and
    // Psc.
    return {c("Cislo"),        t("Radek1", 50), t("Radek2", 50), t("Radek3", 50), t("Radek4", 50),
            t("Psc", 6),       t("Ico", 10),    t("Dic", 14),    c("Su_Od", TypPole::Kratke),
            c("Au_Od", TypPole::Kratke),        c("St_Od", TypPole::Kratke),      c("Su_Do", TypPole::Kratke),
            c("Au_Do", TypPole::Kratke),        c("St_Do", TypPole::Kratke),      t("Bankovni_ucet", 20),
            t("Kod_banky", 4), t("Zkraceny_nazev", 20)};
}

// Starts as delka zero bytes. Every setter writes in place at a byte offset and needs the record
// to be long enough.
PevnyZaznamT7::PevnyZaznamT7(int delka) : data(delka, '\0') {}

PevnyZaznamT7& PevnyZaznamT7::text(int od, const QString& hodnota)
{
    // Writes a length byte at od, followed by the text in code page 1250. For example, "Prémie" at
    // 24 puts 6 at byte 24 and its six encoded bytes at 25 to 30. The record keeps its length
    // because exactly as many bytes are replaced as are written.
    const QByteArray b = paradox::kodova_stranka(1250).koduj(hodnota);
    data[od] = char(b.size());
    data.replace(od + 1, b.size(), b);
    return *this;
}

PevnyZaznamT7& PevnyZaznamT7::cele(int od, qint64 hodnota, int bajtu)
{
    // Stores the lowest bajtu bytes of the value, least significant first. For example, cele(136,
    // 10000, 4) gives 0x10 0x27 0x00 0x00, and cele(508, -1, 2) gives 0xff 0xff through the
    // unsigned cast.
    for (int k = 0; k < bajtu; ++k)
        data[od + k] = char(quint64(hodnota) >> (8 * k) & 0xff);
    return *this;
}

PevnyZaznamT7& PevnyZaznamT7::realne(int od, double hodnota)
{
    // Copies the eight bytes of the double into an integer, so that cele stores its bit pattern
    // least significant byte first.
    quint64 u = 0;
    std::memcpy(&u, &hodnota, sizeof u);
    return cele(od, qint64(u), 8);
}

QList<SouborT7> soubory_nastaveni_t7()
{
    // Each record is built at its fixed length, with values only at the offsets set here and zeros
    // everywhere else.
    PevnyZaznamT7 mzdy(676);
    mzdy.cele(0, 1, 1).cele(1, 40, 1).cele(18, 3, 1).cele(19, 5, 1).text(24, QStringLiteral("Prémie"));
    mzdy.cele(136, 10000, 4).cele(140, 12, 2).realne(156, 6.5).realne(172, 4.5);
    mzdy.cele(188, 1, 4).cele(192, 50, 4).cele(196, 5, 4).realne(204, 0.01).cele(220, 1, 1);
    mzdy.cele(506, 524, 2).cele(508, -1, 2).cele(538, 5, 2).text(292 + 21, QStringLiteral("Řidič"));
    mzdy.text(542, QStringLiteral("1.1.15")).text(553, QStringLiteral("31.1.2015")).text(674, QStringLiteral("D"));

    PevnyZaznamT7 zasoby(108);
    zasoby.cele(0, 51, 2).cele(2, 1, 2).cele(4, 0, 2).cele(6, 2, 2).cele(8, 5, 2).cele(10, 7, 2).cele(12, 0, 2);
    zasoby.cele(14, 3, 2).cele(16, 4, 2).cele(18, 2, 2).cele(20, 5, 2).cele(22, 7, 2).cele(24, 9, 2);
    zasoby.text(26, QStringLiteral("Odrůda")).cele(90, 1, 1).cele(98, 1, 2).cele(100, 2, 2).cele(102, 2, 2).cele(104, 3, 2);

    PevnyZaznamT7 pomocne(27);
    pomocne.cele(0, 1, 1).cele(5, -2, 1).text(8, QStringLiteral("5000")).cele(14, 1, 1).text(18, QStringLiteral("4"));

    PevnyZaznamT7 vyroba(545);
    vyroba.text(0, QStringLiteral("100 ")).text(4, QStringLiteral("199")).text(8, QStringLiteral("200"));
    vyroba.text(16, QStringLiteral("501")).cele(48, 1, 1).text(49, QStringLiteral("501")).text(57, QStringLiteral(" "));
    vyroba.text(145, QStringLiteral("A1")).text(153, QStringLiteral("B2"));

    PevnyZaznamT7 cssz(357);
    cssz.text(0, QStringLiteral("Zemědělské družstvo Úsobí")).text(101, QStringLiteral("12345678")).text(275, QStringLiteral("Havlíčkův Brod"));

    PevnyZaznamT7 banka(888);
    banka.text(0, QStringLiteral("123456789")).text(84, QStringLiteral("0100")).text(212, QStringLiteral("19-2000145399"));
    banka.text(881, QStringLiteral("1,5")).cele(887, 3, 1);

    PevnyZaznamT7 fond(153);
    fond.text(22, QStringLiteral("Penzijní fond Čech"));

    PevnyZaznamT7 majetek(4);
    majetek.text(0, QStringLiteral("D")).cele(2, 1, 1);

    // The ini text uses CRLF line ends and is encoded in code page 1250 when it is returned.
    const QString ini = QStringLiteral("[ucetni_doklad_podrobnosti]\r\nprikazce=Josef Šťastný\r\ntisk_informaci=1\r\n"
                                       "[mfcr]\r\nc_ufo=0460\r\nc_pracufo=2101\r\nsest_prijmeni=Nováková\r\n");
    // The statistics' structure: ISP_2.txt gives the employer's lines, ISP_1.txt the rest; its
    // line 8 replaces the first line of ISP_2.txt.
    QStringList isp2 = {QStringLiteral("Kód z ISP_2")};
    for (int i = 2; i <= 13; ++i)
        isp2 << QStringLiteral("isp2 %1").arg(i);
    // Sixty-two lines, all empty except those set below; index 61 is the last line.
    QStringList isp1(62);
    isp1[0] = QStringLiteral("2024");
    isp1[1] = QStringLiteral("12345678/87654321");
    isp1[4] = QStringLiteral("#PŘÍJMENÍ");
    isp1[7] = QStringLiteral("Kód z ISP_1");
    isp1[61] = QStringLiteral("#POSLEDNÍ");
    // Joins the lines with CRLF, ends the text with one more CRLF and encodes it in code page
    // 1250. isp2 thus gives 13 lines.
    const auto text_souboru = [](const QStringList& radky) {
        return paradox::kodova_stranka(1250).koduj(radky.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    };
    // Paths are relative to the data folder and all lie in folders listed by podslozky_t7, so
    // vytvor_slozku_t7 can write them.
    return {{QStringLiteral("Mzdy/ISP_2.txt"), text_souboru(isp2)},
            {QStringLiteral("Mzdy/ISP_1.txt"), text_souboru(isp1)},
            {QStringLiteral("Mzdy/rid_mzdy.idx"), mzdy.data},      {QStringLiteral("Zasoby/rid_zas.idx"), zasoby.data},
            {QStringLiteral("Mzdy/rid_pom.idx"), pomocne.data},    {QStringLiteral("Ucet/rid_nv.idx"), vyroba.data},
            {QStringLiteral("Mzdy/cssz.idx"), cssz.data},          {QStringLiteral("Mzdy/rid_bank.idx"), banka.data},
            {QStringLiteral("Mzdy/rid_fond.idx"), fond.data},      {QStringLiteral("Inv_maj/rid_him.idx"), majetek.data},
            {QStringLiteral("Ucet/Nastaveni.ini"), paradox::kodova_stranka(1250).koduj(ini)}};
}

SlozkaT7 mala_slozka_t7()
{
    SlozkaT7 s;
    const auto pole_karty = pole_os_karty();
    // Three workers: the first fills most fields, the second and third leave many empty, and
    // TEXT_ML_1 keeps its outer spaces. ODP_POPLATNIK is not a fixed field, so the first record
    // depends on the fields added for import step 23.
    s.tabulky << PopisTabulky{
        QStringLiteral("Mzdy/Os_karty.DB"),
        pole_karty,
        {zaznam_t7(pole_karty, {{QStringLiteral("CISLO"), 1},
                                {QStringLiteral("PRIJMENI"), QStringLiteral("Kovář")},
                                {QStringLiteral("JMENO"), QStringLiteral("Jiří")},
                                {QStringLiteral("RODNE_CISLO"), QStringLiteral("85.03.12/1234")},
                                {QStringLiteral("ULICE"), QStringLiteral("Na Vyhlídce 12/3")},
                                {QStringLiteral("PSC"), QStringLiteral("530 02")},
                                {QStringLiteral("BYDLISTE"), QStringLiteral("Pardubice")},
                                {QStringLiteral("DAT_NAR_TEXT"), QStringLiteral("12.3.1985")},
                                {QStringLiteral("ZAM_OD"), QStringLiteral("1.2.2010")},
                                {QStringLiteral("CSSZ102"), QStringLiteral("X")},
                                {QStringLiteral("CSSZ106"), QStringLiteral("AB")},
                                {QStringLiteral("CSSZ112"), QStringLiteral("010285")},
                                {QStringLiteral("STUDENT"), true},
                                {QStringLiteral("SAZBA_OT"), 152.5},
                                {QStringLiteral("Stredisko"), 2},
                                {QStringLiteral("ID_RPD"), 1},
                                {QStringLiteral("TEXT_ML_1"), QStringLiteral(" Přesčasy ")},
                                {QStringLiteral("TEXT_ML_4"), QStringLiteral("Žádá o zálohu")},
                                {QStringLiteral("ODP_POPLATNIK"), QStringLiteral("1")}}),
         zaznam_t7(pole_karty, {{QStringLiteral("CISLO"), 2},
                                {QStringLiteral("PRIJMENI"), QStringLiteral("Dvořáková")},
                                {QStringLiteral("JMENO"), QStringLiteral("Růžena")},
                                {QStringLiteral("ULICE"), QStringLiteral("5. května 10")},
                                {QStringLiteral("CSSZ102"), QStringLiteral("Ž")},
                                {QStringLiteral("CSSZ103"), QStringLiteral("4")},
                                {QStringLiteral("CNP_SPECIFIKACE"), QStringLiteral("A")}}),
         zaznam_t7(pole_karty, {{QStringLiteral("CISLO"), 3},
                                {QStringLiteral("PRIJMENI"), QStringLiteral("Šťastný")},
                                {QStringLiteral("JMENO"), QStringLiteral("Ondřej")},
                                {QStringLiteral("RODNE_CISLO"), QStringLiteral("90.11.30/0012")},
                                {QStringLiteral("ULICE"), QStringLiteral("Lhota")}})}};

    // Children table, whose rodné číslo values come in different forms and may be empty.
    const QList<PoleTabulky> pole_deti = {c("CISLO_PRACOVNIKA"), t("PRIJMENI"), t("JMENO", 20), t("BYDLISTE"),
                                          t("RODNE_CISLO", 16), c("ODPOCITATELNA_DAN", TypPole::Kratke),
                                          c("DATUM_NAROZENI", TypPole::Datum), c("PORADI", TypPole::Kratke)};
    // Every child gets the same surname, residence and ODPOCITATELNA_DAN of 1. Only the worker,
    // name, rodné číslo, birth date and order differ.
    const auto dite = [&](int pracovnik, const QString& jmeno, const QString& rc, const QDate& narozeni, int poradi) {
        return zaznam_t7(pole_deti, {{QStringLiteral("CISLO_PRACOVNIKA"), pracovnik},
                                     {QStringLiteral("PRIJMENI"), QStringLiteral("Kovářová")},
                                     {QStringLiteral("JMENO"), jmeno},
                                     {QStringLiteral("BYDLISTE"), QStringLiteral("Pardubice")},
                                     {QStringLiteral("RODNE_CISLO"), rc},
                                     {QStringLiteral("ODPOCITATELNA_DAN"), 1},
                                     {QStringLiteral("DATUM_NAROZENI"), narozeni},
                                     {QStringLiteral("PORADI"), poradi}});
    };
    // Worker 1 has two children, with order 1 and 2. Worker 3 has one child, with an empty rodné
    // číslo.
    s.tabulky << PopisTabulky{QStringLiteral("Mzdy/DETI.DB"),
                              pole_deti,
                              {dite(1, QStringLiteral("Eliška"), QStringLiteral("15 06 12 / 1234"), QDate(2015, 6, 12), 1),
                               dite(1, QStringLiteral("Matěj"), QStringLiteral("180101/5678"), QDate(2018, 1, 1), 2),
                               dite(3, QStringLiteral("Anežka"), QString(), QDate(2020, 5, 5), 1)}};

    const QList<PoleTabulky> pole_zp = {c("CISLO", TypPole::Kratke), t("NAZEV"), t("UCET", 20), t("VARIABILNI", 10),
                                        t("SPECIFICKY", 10), t("KOD_ZP", 3), c("KOD_BANKY"), c("KONSTANTNI")};
    // The second insurance row has number 0 and zero in both bank fields.
    s.tabulky << PopisTabulky{
        QStringLiteral("Mzdy/ZDR_POJ.DB"),
        pole_zp,
        {zaznam_t7(pole_zp, {{QStringLiteral("CISLO"), 111}, {QStringLiteral("NAZEV"), QStringLiteral("Všeobecná zdravotní")},
                             {QStringLiteral("KOD_BANKY"), 100}, {QStringLiteral("KONSTANTNI"), 558}}),
         zaznam_t7(pole_zp, {{QStringLiteral("CISLO"), 0}, {QStringLiteral("NAZEV"), QStringLiteral("Penzijní fond")},
                             {QStringLiteral("KOD_BANKY"), 0}, {QStringLiteral("KONSTANTNI"), 0}})}};

    const QList<PoleTabulky> pole_vstupu = {c("Cislo_prace"), c("Sazba", TypPole::Cislo), t("Text", 40)};
    // The second work rate is negative.
    s.tabulky << PopisTabulky{QStringLiteral("Mzdy/Vstup_ex.DB"),
                              pole_vstupu,
                              {zaznam_t7(pole_vstupu, {{QStringLiteral("Cislo_prace"), 5}, {QStringLiteral("Sazba"), 12.7},
                                                       {QStringLiteral("Text"), QStringLiteral("Orba")}}),
                               zaznam_t7(pole_vstupu, {{QStringLiteral("Cislo_prace"), 6}, {QStringLiteral("Sazba"), -3.5},
                                                       {QStringLiteral("Text"), QStringLiteral("Srážka")}})}};

    const QList<PoleTabulky> pole_fixni = {c("CISLO_PRACOVNIKA"), c("SLOUPEC", TypPole::Kratke), c("KCS"), t("UCET", 20),
                                           t("VARIABILNI", 10), t("SPECIFICKY", 10), c("KOD_BANKY"), c("KONSTANTNI")};
    s.tabulky << PopisTabulky{
        QStringLiteral("Mzdy/Fixni.DB"),
        pole_fixni,
        {zaznam_t7(pole_fixni, {{QStringLiteral("CISLO_PRACOVNIKA"), 1}, {QStringLiteral("SLOUPEC"), 40},
                                {QStringLiteral("KCS"), 500}, {QStringLiteral("KOD_BANKY"), 800},
                                {QStringLiteral("KONSTANTNI"), 0}})}};

    const QList<PoleTabulky> pole_stroje = {c("STROJ"), c("SU", TypPole::Kratke), c("AU", TypPole::Kratke),
                                            c("ST", TypPole::Kratke), c("VYKON", TypPole::Kratke), c("SAZBA", TypPole::Mena)};
    // Only STROJ, SU and SAZBA are set; AU, ST and VYKON stay empty.
    s.tabulky << PopisTabulky{QStringLiteral("Mzdy/Stroje.DB"),
                              pole_stroje,
                              {zaznam_t7(pole_stroje, {{QStringLiteral("STROJ"), 7}, {QStringLiteral("SU"), 518},
                                                       {QStringLiteral("SAZBA"), 250.25}})}};

    // FOND1 to FOND12 are each text 186 long. Only FOND1 is filled, with five values separated by
    // semicolons.
    QList<PoleTabulky> pole_rpd = {c("POCITADLO"), c("ROK", TypPole::Kratke), t("NAZEV", 50)};
    pridej_rady(pole_rpd, "FOND", 1, 12, TypPole::Text);
    for (PoleTabulky& p : pole_rpd)
        if (p.delka == 0 && p.typ == TypPole::Text)
            p.delka = 186;
    s.tabulky << PopisTabulky{QStringLiteral("Mzdy/RPD.DB"),
                              pole_rpd,
                              {zaznam_t7(pole_rpd, {{QStringLiteral("POCITADLO"), 1}, {QStringLiteral("ROK"), 2024},
                                                    {QStringLiteral("NAZEV"), QStringLiteral("Jednosměnný")},
                                                    {QStringLiteral("FOND1"), QStringLiteral("8;8;8;0;0")}})}};

    const auto blok = pole_bloku();
    // Blok01.DB and Blok02.DB each hold one row for worker 1, with DAN_ABS equal to 1000 times the
    // month: 1000 and 2000.
    for (int m : {1, 2})
        s.tabulky << PopisTabulky{mesicni("Mzdy/BlokNN.DB", m),
                                  blok,
                                  {zaznam_t7(blok, {{QStringLiteral("CISLO_PRACOVNIKA"), 1},
                                                    {QStringLiteral("DAN_ABS"), 1000 * m}})}};

    const auto hrube = pole_hrube();
    // Month 1 holds rows for workers 1 and 2, month 2 only for worker 1. POCITADLO runs 1, 2, 3
    // across both months.
    s.tabulky << PopisTabulky{mesicni("Mzdy/HrubeNN.DB", 1),
                              hrube,
                              {zaznam_t7(hrube, hruba_mzda(1, 1, 1, QStringLiteral("Kovář"), 25000.5)),
                               zaznam_t7(hrube, hruba_mzda(1, 2, 2, QStringLiteral("Dvořáková"), 18000))}};
    s.tabulky << PopisTabulky{mesicni("Mzdy/HrubeNN.DB", 2),
                              hrube,
                              {zaznam_t7(hrube, hruba_mzda(2, 3, 1, QStringLiteral("Kovář"), 26000))}};
    const auto pole_nahrad = pole_nahrady();
    // A single compensation row for month 1. Its ID_HRUBE of 2 equals the POCITADLO of the second
    // worker's month 1 gross row, and it spans seven calendar days.
    s.tabulky << PopisTabulky{QStringLiteral("Mzdy/Nahrady.DB"),
                              pole_nahrad,
                              {zaznam_t7(pole_nahrad, {{QStringLiteral("MESIC"), 1},
                                                       {QStringLiteral("ID_HRUBE"), 2},
                                                       {QStringLiteral("TYP_NAHRADY"), 1},
                                                       {QStringLiteral("CISLO_DOKLADU"), QStringLiteral("NES-1")},
                                                       {QStringLiteral("TRVANI_OD"), QDate(2024, 1, 3)},
                                                       {QStringLiteral("TRVANI_DO"), QDate(2024, 1, 9)},
                                                       {QStringLiteral("DNU_KALENDARNICH"), 7.0},
                                                       {QStringLiteral("CELKOVA_NAHRADA"), 3210.5}})}};

    const auto listina = pole_listiny();
    s.tabulky << PopisTabulky{mesicni("Mzdy/ListinNN.DB", 1),
                              listina,
                              {zaznam_t7(listina, radek_listiny(1, 1, QStringLiteral("Kovář"), 19876.25)),
                               zaznam_t7(listina, radek_listiny(1, 2, QStringLiteral("Dvořáková"), 14000))}};

    const QList<PoleTabulky> pole_podani = {c("CISLO_PRACOVNIKA"), c("DRUH_PODANI", TypPole::Kratke),
                                            c("TYP_PODANI", TypPole::Kratke), t("SOUBOR", 20),
                                            c("ODESLANO", TypPole::CasovaZnacka), c("PLATNOST_KE_DNI", TypPole::Datum)};
    // The first filing has a timestamp and a date; the second leaves both empty.
    s.tabulky << PopisTabulky{
        QStringLiteral("Mzdy/EPODANI.DB"),
        pole_podani,
        {zaznam_t7(pole_podani, {{QStringLiteral("CISLO_PRACOVNIKA"), 1}, {QStringLiteral("DRUH_PODANI"), 1},
                                 {QStringLiteral("SOUBOR"), QStringLiteral("onz_1.xml")},
                                 {QStringLiteral("ODESLANO"), QDateTime(QDate(2024, 2, 1), QTime(10, 30))},
                                 {QStringLiteral("PLATNOST_KE_DNI"), QDate(2024, 2, 1)}}),
         zaznam_t7(pole_podani, {{QStringLiteral("CISLO_PRACOVNIKA"), 2}, {QStringLiteral("DRUH_PODANI"), 2},
                                 {QStringLiteral("SOUBOR"), QStringLiteral("eldp_2.xml")}})}};
    // The settings records and text files are added here; the invoice files follow in
    // pridej_denik_a_faktury.
    s.soubory += soubory_nastaveni_t7();
    const QList<PoleTabulky> pole_firmy = {t("Adr1", 40), t("Adr2", 40), t("Adr3", 40), t("Ico", 10), t("Dic", 14), t("Cesta", 40)};
    // The second company row has only Adr1 and a Cesta that is not a drive path.
    s.tabulky << PopisTabulky{
        QStringLiteral("Firma/Setup.DB"),
        pole_firmy,
        {zaznam_t7(pole_firmy, {{QStringLiteral("Adr1"), QStringLiteral("Zemědělské družstvo Úsobí")},
                                {QStringLiteral("Adr2"), QStringLiteral("Hlavní 5")},
                                {QStringLiteral("Adr3"), QStringLiteral("582 54 Úsobí")},
                                {QStringLiteral("Ico"), QStringLiteral("12345678")},
                                {QStringLiteral("Dic"), QStringLiteral("CZ12345678")},
                                {QStringLiteral("Cesta"), QStringLiteral("C:\\T7\\DATA15")}}),
         zaznam_t7(pole_firmy, {{QStringLiteral("Adr1"), QStringLiteral("Jiná firma")}, {QStringLiteral("Cesta"), QStringLiteral("X99")}})}};
    // Code lists, the journal and invoices are appended last, to the same tabulky and soubory
    // lists.
    pridej_ciselniky_t7(s);
    pridej_denik_a_faktury(s);
    return s;
}

Stav vytvor_velkou_slozku_t7(const QString& slozka, int pracovniku, int partneru)
{
    // Creates only the folders; every table below is written straight to disk instead of being
    // held in a SlozkaT7.
    ZKUS(vytvor_slozku_t7(slozka, {}));
    const auto karty = pole_os_karty();
    // One card per worker, numbered from 1, with street numbers cycling through 1 to 300.
    ZKUS(zapis_tabulku(slozka, QStringLiteral("Mzdy/Os_karty.DB"), karty, pracovniku, [&](int i) {
        return zaznam_t7(karty, {{QStringLiteral("CISLO"), i + 1},
                                 {QStringLiteral("PRIJMENI"), QStringLiteral("Příjmení %1").arg(i + 1)},
                                 {QStringLiteral("JMENO"), QStringLiteral("Jméno")},
                                 {QStringLiteral("ULICE"), QStringLiteral("Dlouhá %1").arg(i % 300 + 1)},
                                 {QStringLiteral("DAT_NAR_TEXT"), QStringLiteral("1.1.1980")}});
    }));
    const auto hrube = pole_hrube();
    const auto listina = pole_listiny();
    // The compensation table exists but has no records.
    ZKUS(vytvor_tabulku(slozka, {QStringLiteral("Mzdy/Nahrady.DB"), pole_nahrady(), {}}));
    for (int m = 1; m <= 12; ++m) {
        // Each month has two rows per worker: row i belongs to worker i / 2 + 1. With 3 workers,
        // the six rows go to workers 1, 1, 2, 2, 3, 3. POCITADLO restarts at 1 every month, and
        // amounts are 20000 plus i modulo 1000.
        ZKUS(zapis_tabulku(slozka, mesicni("Mzdy/HrubeNN.DB", m), hrube, 2 * pracovniku, [&](int i) {
            return zaznam_t7(hrube, hruba_mzda(m, i + 1, i / 2 + 1, QStringLiteral("Příjmení"), 20000 + i % 1000));
        }));
        // The wage list uses the same two rows per worker, with amounts from 15000 plus i modulo
        // 1000.
        ZKUS(zapis_tabulku(slozka, mesicni("Mzdy/ListinNN.DB", m), listina, 2 * pracovniku, [&](int i) {
            return zaznam_t7(listina, radek_listiny(m, i / 2 + 1, QStringLiteral("Příjmení"), 15000 + i % 1000));
        }));
    }
    const auto adresy = pole_adres();
    // partneru address rows, numbered from 1, with street numbers cycling through 1 to 90.
    return zapis_tabulku(slozka, QStringLiteral("Ucet/Adresy.DB"), adresy, partneru, [&](int i) {
        return zaznam_t7(adresy, {{QStringLiteral("Cislo"), i + 1},
                                  {QStringLiteral("Radek1"), QStringLiteral("Zemědělské družstvo %1").arg(i + 1)},
                                  {QStringLiteral("Radek3"), QStringLiteral("Náměstí Míru %1").arg(i % 90 + 1)},
                                  {QStringLiteral("Radek4"), QStringLiteral("530 02 Pardubice")},
                                  {QStringLiteral("Psc"), QStringLiteral("530 02")}});
    });
}

namespace {

ZaznamDeniku radek_s_dph(int doklad, double zaklad, double dph)
{
    // A T7FV journal row for document doklad, whose amount is the base plus the VAT. Every
    // invoice, partner and VAT field is filled; the DIC keeps its outer spaces and cfa has a
    // fractional part.
    ZaznamDeniku z = radek_deniku(QStringLiteral("T7FV"), 1, doklad, 311, zaklad + dph, 0, QStringLiteral("Osivo pšenice"));
    z.datum_zapisu = QDate(2026, 3, 16);
    z.datum_vystaveni = QDate(2026, 3, 14);
    z.datum_splatnosti = QDate(2026, 3, 28);
    z.datum_zdanitelneho_plneni = QDate(2026, 3, 15);
    z.dod_odb = 42;
    z.a1 = QStringLiteral("Zemědělské družstvo Ždánice");
    z.a2 = QStringLiteral("Ing. Řehoř Šťastný");
    z.a3 = QStringLiteral("Hlavní 12");
    z.a4 = QStringLiteral("696 32 Ždánice");
    z.banka = QStringLiteral("123456789/0800");
    z.dic = QStringLiteral(" CZ1234567890123 ");
    z.dph_doklad = QStringLiteral("FV2026/15");
    z.cfa = 20260015.7;
    z.dph22_zaklad = zaklad;
    z.dph22_kcs = dph;
    z.dph22_kod = 1;
    z.kh_sekce = QStringLiteral("A.4.");
    z.kh_predmet = 1;
    z.kh_pomer = true;
    z.nj1 = 5;
    z.kalk_jed = 3;
    return z;
}

} // namespace

QByteArray soubor_faktury_t7(const QStringList& radky)
{
    // Joins the lines with CRLF, adds a final CRLF and encodes the text as windows-1250 through
    // QStringEncoder.
    QStringEncoder cp1250("windows-1250");
    return cp1250(radky.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QStringList radky_faktury_t7()
{
    // Forty-two lines in a fixed order: 31 invoice lines, then eleven advance deduction lines.
    // Several values keep outer spaces, and three of the first 31 lines are empty.
    return {QStringLiteral("0"), QStringLiteral("FV"), QStringLiteral("20260015"), QStringLiteral("42"),
            QStringLiteral("Zemědělské družstvo Ždánice"), QStringLiteral("Ing. Řehoř Šťastný"), QStringLiteral("Hlavní 12"),
            QStringLiteral("Ždánice"), QStringLiteral("696 32"), QStringLiteral(" 12345678 "), QStringLiteral("CZ12345678"),
            QStringLiteral("15.3.2026"), QStringLiteral("14.3.2026"), QStringLiteral("28.3.2026"), QStringLiteral("CZ"),
            QStringLiteral("0800"), QStringLiteral("123456789"), QStringLiteral("Česká spořitelna"), QStringLiteral("0308"),
            QStringLiteral("CZK"), QStringLiteral("převodem"), QStringLiteral("Statek Lhota"), QStringLiteral("p. Dvořák"),
            QStringLiteral("Lhota 5"), QStringLiteral("696 32 Ždánice"), QStringLiteral("14"),
            QStringLiteral("Fakturujeme Vám"), QStringLiteral("dodávku osiva"), QString(), QString(), QString(),
            // The advance deductions: the first, a blank one, the third.
            QStringLiteral("Z1"), QStringLiteral("21"), QStringLiteral("1 000,00"), QStringLiteral("210,00"),
            QStringLiteral("1 210,00"), QStringLiteral(" "), QStringLiteral("Z3"), QStringLiteral("12"),
            QStringLiteral("500"), QStringLiteral("60"), QStringLiteral("560")};
}

void pridej_denik_a_faktury(SlozkaT7& s)
{
    // Three journal rows: document 15 with VAT, its negative counterpart 16 with small values in
    // the second VAT group, and document 17 with no VAT.
    const auto pole = pole_deniku();
    ZaznamDeniku dobropis = radek_s_dph(16, -1000, -210);
    dobropis.datum_splatnosti = QDate(1899, 12, 30);
    dobropis.dph5_zaklad = 0.004;
    dobropis.dph5_kcs = 0.001;
    dobropis.dph5_kod = -3;
    dobropis.banka = QStringLiteral("19-2000145399");
    // A T7IN row with no VAT; only datum_zapisu is set here beyond what radek_deniku fills.
    ZaznamDeniku bez_dph = radek_deniku(QStringLiteral("T7IN"), 2, 17, 501, 0, 350, QStringLiteral("Nafta"));
    bez_dph.datum_zapisu = QDate(2026, 3, 20);
    s.tabulky << PopisTabulky{QStringLiteral("Ucet/Uctovano.DB"),
                              pole,
                              {zaznam_deniku(pole, radek_s_dph(15, 1000, 210)), zaznam_deniku(pole, dobropis),
                               zaznam_deniku(pole, bez_dph)}};

    // Keeps the first 31 lines, dropping the advance deductions, and gives the invoice a number of
    // its own.
    QStringList dlouha = radky_faktury_t7().mid(0, 31);
    dlouha[2] = QStringLiteral("20260016");
    // Indices 26 to 30 are the five text lines. Each becomes "Řádek 27 " and so on, padded with
    // dots to 80 characters: 9 characters plus 71 dots.
    for (int i = 26; i < 31; ++i)
        dlouha[i] = QStringLiteral("Řádek %1 ").arg(i + 1).leftJustified(80, QLatin1Char('.'));
    // fa_lower.txt repeats FA0001.txt under a lower-case name.
    s.soubory << SouborT7{QStringLiteral("Faktury/Archiv_d/FA0001.txt"), soubor_faktury_t7(radky_faktury_t7())}
              << SouborT7{QStringLiteral("Faktury/Archiv_d/FA0002.txt"), soubor_faktury_t7(dlouha)}
              << SouborT7{QStringLiteral("Faktury/Archiv_d/fa_lower.txt"), soubor_faktury_t7(radky_faktury_t7())};
}

Stav zapis_velky_denik_t7(const QString& slozka, int radku)
{
    const auto pole = pole_deniku();
    const QString cesta = slozka + QStringLiteral("/Ucet/Uctovano.DB");
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    ZKUS(TabulkaParadoxu::vytvor(cesta, pole));
    // Rows are written in parts of 50000, each opened, filled and saved on its own. For example,
    // 120000 rows make parts 0–49999, 50000–99999 and 100000–119999, and 0 rows leave the newly
    // created table empty.
    constexpr int dil = 50000;
    for (int od = 0; od < radku; od += dil) {
        ZKUS_PRIRAD(auto tabulka, TabulkaParadoxu::otevri(cesta, TabulkaParadoxu::Rezim::Zapis));
        for (int i = od; i < std::min(radku, od + dil); ++i) {
            // Every third row, starting with row 0, is a VAT row. Document numbers are i / 3 + 1,
            // so rows 0, 1 and 2 share document 1.
            ZaznamDeniku z = i % 3 == 0 ? radek_s_dph(i / 3 + 1, 1000 + i % 500, 210 + i % 100)
                                        : radek_deniku(QStringLiteral("T7IN"), 1, i / 3 + 1, 501 + i % 20, 0, 100 + i % 900,
                                                       QStringLiteral("Spotřeba %1").arg(i % 50));
            // Months cycle from 1 to 12, and dates of entry cycle through 360 days from a fixed
            // start.
            z.mesic_zuctovani = 1 + i % 12;
            z.datum_zapisu = QDate(2026, 1, 1).addDays(i % 360);
            ZKUS(tabulka->pridej(zaznam_deniku(pole, z)));
        }
        ZKUS(tabulka->uloz());
    }
    return hotovo();
}
