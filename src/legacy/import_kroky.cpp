/*
 * Declares the steps flagged mzdovy that read files under Mzdy as data. Each builder function
 * returns one KrokImportu with its source file, the company table it refills and one conversion
 * per target column. kroky_importu joins these with the steps from kroky_nastaveni,
 * kroky_ciselniku and kroky_deniku_a_faktur into one static list that is built on the first call.
 * The two krok_importu overloads look a step up in that list. The helpers above the builders
 * handle the legacy formats: birth numbers typed with separators, DDMMYY dates, day-and-month
 * dates completed by the company's year, and the legacy empty date kept as 1.1.1900.
 */
#include "legacy/import_kroky.h"

#include "core/adresa.h"
#include "core/cisla.h"

#include <cmath>

namespace {

using V = Vysledek<HodnotaSloupce>;

// Joins the groups in the order they are listed, so a step's conversions keep the order in which
// its groups are written.
QList<Prevod> spoj(std::initializer_list<QList<Prevod>> casti)
{
    QList<Prevod> vse;
    for (const auto& c : casti)
        vse += c;
    return vse;
}

// "85.03.12/1234" as it was typed with separators becomes "850312/1234".
Prevod rodne_cislo_karty()
{
    // Cuts by position rather than by character class: for "85.03.12/1234", mid(0,2) gives "85",
    // mid(3,2) gives "03" and mid(6,7) gives "12/1234", which makes "850312/1234". The separators
    // are expected at indexes 2 and 5.
    return vlastni(QStringLiteral("RODNE_CISLO"), {QStringLiteral("RODNE_CISLO")}, [](const CteniZaznamu& z) -> V {
        const QString t = z.orezany(0);
        // A field that is blank after trimming yields an empty HodnotaSloupce rather than an empty
        // text.
        if (t.isEmpty())
            return HodnotaSloupce();
        return HodnotaSloupce(t.mid(0, 2) + t.mid(3, 2) + t.mid(6, 7));
    });
}

Prevod poznamka_z_radku()
{
    // POZNAMKA is built from the twelve fields TEXT_ML_1 to TEXT_ML_12.
    return spojene_radky(QStringLiteral("POZNAMKA"), rada_nazvu(QStringLiteral("TEXT_ML_"), 1, 12));
}

// The legacy text when it is a non-empty part of `povolene`, else `jinak`.
Prevod cast_kodu(const QString& sloupec, const QString& povolene, const QString& jinak)
{
    // The field read has the column's own name and is not trimmed. QString::contains tests for a
    // substring, so more than single characters pass: with povolene "1245", "12" is kept, while
    // "3" and an empty text give jinak.
    return vlastni(sloupec, {sloupec}, [povolene, jinak](const CteniZaznamu& z) -> V {
        const QString t = z.text(0);
        return HodnotaSloupce(!t.isEmpty() && povolene.contains(t) ? t : jinak);
    });
}

// DDMMYY, the year placed in the hundred years that begin fifty years before this one.
Prevod datum_ddmmrr(const QString& sloupec)
{
    // The field read has the column's own name, which is also used in the error message.
    return vlastni(sloupec, {sloupec}, [sloupec](const CteniZaznamu& z) -> V {
        const QString t = z.orezany(0);
        if (t.isEmpty())
            return HodnotaSloupce();
        // ok starts as the length check. On a wrong length, nullptr is passed to the first toInt,
        // so ok stays false and the two later parses are skipped.
        bool ok = t.size() == 6;
        const int den = t.mid(0, 2).toInt(ok ? &ok : nullptr);
        const int mesic = ok ? t.mid(2, 2).toInt(&ok) : 0;
        const int rr = ok ? t.mid(4, 2).toInt(&ok) : 0;
        // The window begins fifty years before the year of dnes. With dnes in 2024, od is 1974 and
        // the base is 1900: rr 85 gives 1985, and rr 12 gives 1912, which is below 1974 and so
        // becomes 2012. Every year therefore falls within 1974 to 2073.
        const int od = z.kontext().dnes.year() - 50;
        int rok = od - od % 100 + rr;
        if (rok < od)
            rok += 100;
        // When parsing failed, month and day are 0, so the QDate is invalid. The check below
        // rejects either cause with the same message.
        const QDate d(rok, mesic, den);
        if (!ok || !d.isValid())
            return Chyba{QStringLiteral("Záznam %1, pole %2: „%3“ není datum DDMMRR.").arg(z.cislo_zaznamu()).arg(sloupec, t)};
        return HodnotaSloupce(d);
    });
}

// "12.3." of the gross wage completed by the company's year.
Prevod datum_v_roce()
{
    // Column DATUM reads the field spelled "Datum". The company's accounting year from the context
    // is appended to the text.
    return vlastni(QStringLiteral("DATUM"), {QStringLiteral("Datum")}, [](const CteniZaznamu& z) -> V {
        const QString t = z.orezany(0);
        if (t.isEmpty())
            return HodnotaSloupce();
        // "12.3." becomes "12.3.2024" for the year 2024 and parses as d.M.yyyy. A text without the
        // trailing dot, such as "12.3", becomes "12.32024" and fails.
        const QString uplne = t + QString::number(z.kontext().ucetni_rok);
        const QDate d = QDate::fromString(uplne, QStringLiteral("d.M.yyyy"));
        if (!d.isValid())
            return Chyba{QStringLiteral("Záznam %1, pole Datum: „%2“ není den a měsíc.").arg(z.cislo_zaznamu()).arg(t)};
        return HodnotaSloupce(d);
    });
}

// A date, or 1.1.1900 for a legacy empty date (empty, or not after 30.12.1899).
Prevod datum_nebo_prazdne(const QString& sloupec, bool s_casem)
{
    // The field is read as a date and time. When the date part is the legacy empty date, the
    // result is the date 1.1.1900, not an empty value as with datum_t7.
    return vlastni(sloupec, {sloupec}, [s_casem](const CteniZaznamu& z) -> V {
        const QDateTime d = z.cas(0);
        if (je_prazdne_datum_t7(d.date()))
            return HodnotaSloupce(QDate(1900, 1, 1));
        // With s_casem the time of day is kept; otherwise only the date is written.
        return s_casem ? HodnotaSloupce(d) : HodnotaSloupce(d.date());
    });
}

KrokImportu krok(int cislo, const char* zaskrtavatko, const QString& popis, const char* soubor, const char* cil,
                 QList<Prevod> prevody, bool mesicni = false)
{
    // Every step built here is flagged mzdovy. Its check box, file and table names are converted
    // from Latin-1.
    KrokImportu k;
    k.cislo = cislo;
    k.zaskrtavatko = QString::fromLatin1(zaskrtavatko);
    k.popis = popis;
    k.mzdovy = true;
    k.zdroj.soubor = QString::fromLatin1(soubor);
    k.zdroj.mesicni = mesicni;
    // Its target is the company table of that name, emptied and refilled with IDs from GEN1.
    k.cil = tabulka_firmy(QString::fromLatin1(cil));
    k.prevody = std::move(prevody);
    return k;
}

KrokImportu vstup_ex()
{
    // Step 4 writes CISLO_PRACE, SAZBA and TEXT from fields of another spelling.
    return krok(4, "scExterniVstup", QStringLiteral("Externí vstup"), "Mzdy/Vstup_ex.DB", "VSTUP_EX",
                {cele(QStringLiteral("CISLO_PRACE"), QStringLiteral("Cislo_prace")),
                 vlastni(QStringLiteral("SAZBA"), {QStringLiteral("Sazba")},
                         [](const CteniZaznamu& z) -> V {
                             ZKUS_PRIRAD(const double s, z.cislo(0));
                             // std::trunc drops the fraction toward zero, so 12.7 is written as 12
                             // and -3.9 as -3.
                             return HodnotaSloupce(qint64(std::trunc(s)));
                         }),
                 text(QStringLiteral("TEXT"), QStringLiteral("Text"))});
}

KrokImportu zdr_poj()
{
    // Step 17: five same-named text columns, with KOD_BANKY written as text padded to four digits,
    // so 800 becomes "0800".
    return krok(17, "scZdrPojFondy", QStringLiteral("Zdravotní pojišťovny a fondy"), "Mzdy/ZDR_POJ.DB", "ZDR_POJ",
                spoj({{cele(QStringLiteral("CISLO"))},
                      stejnojmenne(text, {QStringLiteral("NAZEV"), QStringLiteral("UCET"), QStringLiteral("VARIABILNI"),
                                          QStringLiteral("SPECIFICKY"), QStringLiteral("KOD_ZP")}),
                      {s_nulami(QStringLiteral("KOD_BANKY"), {}, 4),
                       vlastni(QStringLiteral("KONSTANTNI"), {QStringLiteral("KONSTANTNI")}, [](const CteniZaznamu& z) -> V {
                           // KONSTANTNI is read as an integer and written as plain text without
                           // padding, so 308 becomes "308". The fixni step pads the same column
                           // instead.
                           ZKUS_PRIRAD(const qint64 c, z.cele(0));
                           return HodnotaSloupce(QString::number(c));
                       })}}));
}

KrokImportu deti()
{
    // Step 18 copies the children's columns from same-named fields.
    return krok(18, "scDeti", QStringLiteral("Děti"), "Mzdy/DETI.DB", "DETI",
                {cele(QStringLiteral("CISLO_PRACOVNIKA")), text(QStringLiteral("PRIJMENI")), text(QStringLiteral("JMENO")),
                 text(QStringLiteral("BYDLISTE")),
                 vlastni(QStringLiteral("RODNE_CISLO"), {QStringLiteral("RODNE_CISLO")},
                         [](const CteniZaznamu& z) -> V {
                             // Keeps only digits and slashes, wherever they stand: "85 03 12/1234"
                             // becomes "850312/1234". An empty field gives an empty text, not an
                             // empty value.
                             QString rc;
                             for (QChar c : z.text(0))
                                 if (c.isDigit() || c == QLatin1Char('/'))
                                     rc += c;
                             return HodnotaSloupce(rc);
                         }),
                 cele(QStringLiteral("ODPOCITATELNA_DAN")), datum(QStringLiteral("DATUM_NAROZENI")),
                 cele(QStringLiteral("PORADI"))});
}

// Each name is both a BLOK column and the integer field it is read from.
const QStringList sloupce_bloku = {
    QStringLiteral("CISLO_PRACOVNIKA"),     QStringLiteral("SOCIALNI_ZAKLAD_ABS"), QStringLiteral("SOCIALNI_ZAKLAD_DIF"),
    QStringLiteral("SOCIALNI_ABS"),         QStringLiteral("SOCIALNI_DIF"),        QStringLiteral("ZDRAVOTNI_ZAKLAD_ABS"),
    QStringLiteral("ZDRAVOTNI_ZAKLAD_DIF"), QStringLiteral("ZDRAVOTNI_ABS"),       QStringLiteral("ZDRAVOTNI_DIF"),
    QStringLiteral("DAN_ZAKLAD_ABS"),       QStringLiteral("DAN_ZAKLAD_DIF"),      QStringLiteral("DAN_ABS"),
    QStringLiteral("DAN_DIF")};

// Step 19 reads one file per month, BlokNN.DB with NN from 01 to 12. The trailing space in "Blok "
// comes before the month number in messages.
KrokImportu blok()
{
    // MESIC reads no field; its value is the month of the file the record came from.
    return krok(19, "scBlok", QStringLiteral("Blok "), "Mzdy/BlokNN.DB", "BLOK",
                spoj({{vlastni(QStringLiteral("MESIC"), {},
                               [](const CteniZaznamu& z) -> V { return HodnotaSloupce(qint64(z.mesic())); })},
                      stejnojmenne(cele, sloupce_bloku)}),
                true);
}

// A column of the target from the legacy field of another spelling.
QList<Prevod> z_poli(Prevod (*prevod)(const QString&, const QString&), const QStringList& sloupce, const QStringList& pole)
{
    // Pairs sloupce[i] with pole[i], so pole must have at least as many names as sloupce.
    QList<Prevod> prevody;
    for (qsizetype i = 0; i < sloupce.size(); ++i)
        prevody << prevod(sloupce[i], pole[i]);
    return prevody;
}

KrokImportu hrube()
{
    // The wage compensation columns are same-named fields of the joined Nahrady table, not of the
    // monthly source.
    QList<Prevod> nahrada = spoj(
        {stejnojmenne(cele, {QStringLiteral("TYP_NAHRADY"), QStringLiteral("VYLOUCENE_DNY")}),
         stejnojmenne(text, {QStringLiteral("CISLO_DOKLADU"), QStringLiteral("FOND_A"), QStringLiteral("FOND_B"),
                             QStringLiteral("FOND_C")}),
         stejnojmenne(datum, {QStringLiteral("TRVANI_OD"), QStringLiteral("TRVANI_DO")}),
         stejnojmenne(desetinne, {QStringLiteral("DNU_KALENDARNICH"), QStringLiteral("DNU_PRACOVNICH"),
                                  QStringLiteral("PRUM_HOD_VYDELEK"), QStringLiteral("RED_HOD_VYDELEK"),
                                  QStringLiteral("HOD_NAHRADA_A"), QStringLiteral("HOD_NAHRADA_B"), QStringLiteral("NAHRADA_A"),
                                  QStringLiteral("NAHRADA_B"), QStringLiteral("CELKOVA_NAHRADA")})});
    // z_pripojene marks each of these conversions so it reads the joined record. A gross wage with
    // no partner gets an empty value in each of these columns.
    for (Prevod& p : nahrada)
        p = z_pripojene(p);
    // Step 20 reads HrubeNN.DB for each month. Most columns come from the source's mixed-case
    // field names paired by z_poli.
    KrokImportu k = krok(
        20, "scHrube", QStringLiteral("Hrubé mzdy"), "Mzdy/HrubeNN.DB", "HRUBE",
        spoj({z_poli(cele,
                     QStringList{QStringLiteral("MESIC"), QStringLiteral("CISLO_PRACOVNIKA"), QStringLiteral("MODUL"),
                                 QStringLiteral("SLOUPEC"), QStringLiteral("STREDISKO"), QStringLiteral("VYKON"),
                                 QStringLiteral("STROJ")} + rada_nazvu(QStringLiteral("VOLIT_"), 1, 10),
                     QStringList{QStringLiteral("Mesic"), QStringLiteral("Cislo_pracovnika"), QStringLiteral("Modul"),
                                 QStringLiteral("Sloupec"), QStringLiteral("Stredisko"), QStringLiteral("Vykon"),
                                 QStringLiteral("Stroj")} + rada_nazvu(QStringLiteral("Volit_"), 1, 10)),
              z_poli(text,
                     {QStringLiteral("PRIJMENI"), QStringLiteral("JMENO"), QStringLiteral("SLOUPEC_SLOVY"), QStringLiteral("TEXT")},
                     {QStringLiteral("Prijmeni"), QStringLiteral("Jmeno"), QStringLiteral("Sloupec_slovy"), QStringLiteral("Text")}),
              z_poli(desetinne,
                     {QStringLiteral("DNY_OD"), QStringLiteral("DNY_NEOD"), QStringLiteral("HOD_OD"), QStringLiteral("HOD_NEOD"),
                      QStringLiteral("HOD_VEDL"), QStringLiteral("KC1"), QStringLiteral("KC2"), QStringLiteral("KC3"),
                      QStringLiteral("KC4"), QStringLiteral("KC_CEL")},
                     {QStringLiteral("Dny_od"), QStringLiteral("Dny_neod"), QStringLiteral("HOD_OD"), QStringLiteral("HOD_NEOD"),
                      QStringLiteral("HOD_VEDL"), QStringLiteral("Kc1"), QStringLiteral("Kc2"), QStringLiteral("Kc3"),
                      QStringLiteral("Kc4"), QStringLiteral("Kc_cel")}),
              {datum_v_roce()}, nahrada}),
        true);
    // Nahrady.DB is read once, whole, before the step. Its MESIC and ID_HRUBE are matched in that
    // order with the source's Mesic and POCITADLO.
    k.pripojena = PripojenaTabulka{QStringLiteral("Mzdy/Nahrady.DB"),
                                   {QStringLiteral("MESIC"), QStringLiteral("ID_HRUBE")},
                                   {QStringLiteral("Mesic"), QStringLiteral("POCITADLO")}};
    return k;
}

KrokImportu listin()
{
    // Step 21 reads ListinNN.DB for each month, with integer, text and decimal columns from the
    // mixed-case fields.
    return krok(21, "scListin", QStringLiteral("Výplatní listina "), "Mzdy/ListinNN.DB", "LISTIN",
                spoj({z_poli(cele,
                             QStringList{QStringLiteral("MESIC"), QStringLiteral("CISLO_PRACOVNIKA"), QStringLiteral("MODUL"),
                                         QStringLiteral("SLOUPEC")} + rada_nazvu(QStringLiteral("VOLIT_"), 1, 10),
                             QStringList{QStringLiteral("Mesic"), QStringLiteral("Cislo_pracovnika"), QStringLiteral("Modul"),
                                         QStringLiteral("Sloupec")} + rada_nazvu(QStringLiteral("Volit_"), 1, 10)),
                      z_poli(text,
                             {QStringLiteral("PRIJMENI"), QStringLiteral("JMENO"), QStringLiteral("CO_JE_TO"),
                              QStringLiteral("POZNAMKA")},
                             {QStringLiteral("Prijmeni"), QStringLiteral("Jmeno"), QStringLiteral("Co_je_to"),
                              QStringLiteral("Poznamka")}),
                      {desetinne(QStringLiteral("HODNOTA"), QStringLiteral("Hodnota"))}}),
                true);
}

KrokImportu os_karty()
{
    // The card's columns are grouped by conversion. Each name in these four lists is both the
    // OS_KARTY column and the field read for it.
    const QStringList cela = QStringList{QStringLiteral("CISLO"),          QStringLiteral("CISLO_MIN_ROK"),
                                         QStringLiteral("CELY_PLAT_SPORIT"), QStringLiteral("JAKE_SOCIALNI"),
                                         QStringLiteral("JAKE_ZDRAVOTNI"), QStringLiteral("JAKA_DAN"),
                                         QStringLiteral("KDO_PLATI_DAN"),  QStringLiteral("CISLO_ZDRAV_POJ"),
                                         QStringLiteral("CISLO_PENZ_FONDU"), QStringLiteral("INVALIDITA"),
                                         QStringLiteral("ODP_POPLATNIK"),  QStringLiteral("ODP_INVALIDITA"),
                                         QStringLiteral("ODP_OSTATNI"),    QStringLiteral("ODP_MANZELKA")}
        + rada_nazvu(QStringLiteral("VOLIT_"), 1, 10) + QStringList{QStringLiteral("CSSZ104")};
    const QStringList desetinna = QStringList{QStringLiteral("SAZBA_OT"), QStringLiteral("TPD")}
        + rada_nazvu(QStringLiteral("PRUM_NEMOC_"), 0, 12)
        + QStringList{QStringLiteral("PENZ_FOND_PODNIK_SAZBA"), QStringLiteral("CSSZ108"), QStringLiteral("CSSZ109"),
                      QStringLiteral("CSSZ110")}
        + rada_nazvu(QStringLiteral("PDOVD"), 1, 4, QStringLiteral("AKT")) + rada_nazvu(QStringLiteral("PDOVH"), 1, 4, QStringLiteral("AKT"))
        + QStringList{QStringLiteral("PDOVD4MIN"), QStringLiteral("PDOVH4MIN")} + rada_nazvu(QStringLiteral("BENEFIT"), 1, 13);
    const QStringList texty =
        QStringList{QStringLiteral("PRIJMENI"), QStringLiteral("PRIJMENI_PUVODNI"), QStringLiteral("JMENO"),
                    QStringLiteral("TITUL"), QStringLiteral("POSTA"), QStringLiteral("MISTO_NAROZENI"),
                    QStringLiteral("PENZ_FOND_PODNIK_SMLOUVA"), QStringLiteral("UDAJ_PRO_ISP"), QStringLiteral("CSSZ101"),
                    QStringLiteral("CSSZ106"), QStringLiteral("CSSZ107"), QStringLiteral("CSSZ111"), QStringLiteral("CSSZ113")}
        + rada_nazvu(QStringLiteral("CSSZ"), 121, 124) + rada_nazvu(QStringLiteral("CSSZ"), 131, 137)
        + QStringList{QStringLiteral("CSSZ_DRUH_CINNOSTI"), QStringLiteral("CSSZ_INSP"), QStringLiteral("CSSZ_INSO"),
                      QStringLiteral("PROHLASENI_MESICE"), QStringLiteral("AA0750"), QStringLiteral("AA0085"),
                      QStringLiteral("AA0568"), QStringLiteral("AA1598"), QStringLiteral("AA1597"), QStringLiteral("AA1596"),
                      QStringLiteral("AA1595"), QStringLiteral("AA1587"), QStringLiteral("AA1586"), QStringLiteral("AA0745"),
                      QStringLiteral("AA1591"), QStringLiteral("AA1592"), QStringLiteral("AA1593"), QStringLiteral("AA1594"),
                      QStringLiteral("AA0749"), QStringLiteral("AA0603"), QStringLiteral("AA0744")};
    const QStringList logicka = {QStringLiteral("CLENSTVI_OS"),     QStringLiteral("ZAMESTNANEC"),
                                 QStringLiteral("DUCHODCE"),        QStringLiteral("STUDENT"),
                                 QStringLiteral("OSAMELA_OSOBA"),   QStringLiteral("PODEPSAL_PROHLASENI"),
                                 QStringLiteral("VZDY_SUPERHRUBA"), QStringLiteral("KRATITPLAT"),
                                 QStringLiteral("SPLNUJE_SLEVY"),   QStringLiteral("ZAM_MALEHO_ROZSAHU"),
                                 QStringLiteral("NEREZIDENT"),      QStringLiteral("ROCNI_ZUCTOVANI")};
    // Step 23 uses a check box named cbPracovnici. The ULICE field feeds both ULICE and
    // CISLO_POPISNE through the address helpers, and OBEC comes from BYDLISTE.
    return krok(
        23, "cbPracovnici", QStringLiteral("Os_karty"), "Mzdy/Os_karty.DB", "OS_KARTY",
        spoj({stejnojmenne(cele, cela), stejnojmenne(desetinne, desetinna), stejnojmenne(text, texty),
              stejnojmenne(ano_ne, logicka),
              z_poli(cele,
                     {QStringLiteral("STALY_PLAT"), QStringLiteral("OS_OH1"), QStringLiteral("OS_OH2"), QStringLiteral("OS_OH3"),
                      QStringLiteral("OS_OH4"), QStringLiteral("OS_OH5"), QStringLiteral("STREDISKO"), QStringLiteral("VYKON"),
                      QStringLiteral("OSOBNI_UCET"), QStringLiteral("RPD_CISLO"), QStringLiteral("RPD_CISLO_MIN")},
                     {QStringLiteral("Staly_plat"), QStringLiteral("Os_oh_1"), QStringLiteral("Os_oh_2"), QStringLiteral("Os_oh_3"),
                      QStringLiteral("Os_oh_4"), QStringLiteral("Os_oh_5"), QStringLiteral("Stredisko"), QStringLiteral("Vykon"),
                      QStringLiteral("Osobni_ucet"), QStringLiteral("ID_RPD"), QStringLiteral("ID_RPD_MIN")}),
              z_poli(desetinne, {QStringLiteral("DOVOLENA_NEVYCERPANO"), QStringLiteral("DOVOLENA_NAROK")},
                     {QStringLiteral("Dovolena_nevycerpano"), QStringLiteral("Dovolena_narok")}),
              {vlastni(QStringLiteral("ULICE"), {QStringLiteral("ULICE")},
                       [](const CteniZaznamu& z) -> V { return HodnotaSloupce(ulice_z_textu(z.text(0))); }),
               vlastni(QStringLiteral("CISLO_POPISNE"), {QStringLiteral("ULICE")},
                       [](const CteniZaznamu& z) -> V { return HodnotaSloupce(cislo_domu_z_textu(z.text(0))); }),
               vlastni(QStringLiteral("PSC"), {QStringLiteral("PSC")},
                       [](const CteniZaznamu& z) -> V { return HodnotaSloupce(psc_z_textu(z.text(0))); }),
               text(QStringLiteral("OBEC"), QStringLiteral("BYDLISTE")), rodne_cislo_karty(),
               textove_datum(QStringLiteral("DATUM_NAROZENI"), QStringLiteral("DAT_NAR_TEXT")),
               textove_datum(QStringLiteral("ZAM_OD")), textove_datum(QStringLiteral("ZAM_DO")), poznamka_z_radku(),
               cast_kodu(QStringLiteral("CSSZ102"), QStringLiteral("MŽ0"), QStringLiteral("0")),
               cast_kodu(QStringLiteral("CSSZ103"), QStringLiteral("1245"), QStringLiteral("X")),
               text(QStringLiteral("KOD_STATU"), QStringLiteral("CSSZ105")), datum_ddmmrr(QStringLiteral("CSSZ112")),
               datum_ddmmrr(QStringLiteral("CSSZ114")),
               vlastni(QStringLiteral("CNP_SPECIFIKACE"), {QStringLiteral("CNP_SPECIFIKACE")},
                       [](const CteniZaznamu& z) -> V {
                           // A field that is blank after trimming becomes "X"; any other text is
                           // written untrimmed.
                           return HodnotaSloupce(z.orezany(0).isEmpty() ? QStringLiteral("X") : z.text(0));
                       }),
               pevna_hodnota(QStringLiteral("SLEDOVAT_ISP"), qint64(0))}}));
}

KrokImportu rpd()
{
    // Step 24 writes CISLO from the legacy field POCITADLO, then the twelve texts FOND1 to FOND12.
    return krok(24, "scRpd", QStringLiteral("RPD"), "Mzdy/RPD.DB", "RPD",
                spoj({{cele(QStringLiteral("CISLO"), QStringLiteral("POCITADLO")), cele(QStringLiteral("ROK")),
                       text(QStringLiteral("NAZEV"))},
                      stejnojmenne(text, rada_nazvu(QStringLiteral("FOND"), 1, 12))}));
}

KrokImportu fixni()
{
    // Step 25 pads both codes to four digits, and a 0 in either gives an empty text: a KONSTANTNI
    // of 308 is written "0308" and a 0 is written "".
    return krok(25, "scFixni", QStringLiteral("Fixní"), "Mzdy/Fixni.DB", "FIXNI",
                spoj({stejnojmenne(cele, {QStringLiteral("CISLO_PRACOVNIKA"), QStringLiteral("SLOUPEC"), QStringLiteral("KCS")}),
                      stejnojmenne(text, {QStringLiteral("UCET"), QStringLiteral("VARIABILNI"), QStringLiteral("SPECIFICKY")}),
                      {s_nulami(QStringLiteral("KOD_BANKY"), {}, 4, true), s_nulami(QStringLiteral("KONSTANTNI"), {}, 4, true)}}));
}

KrokImportu stroje()
{
    // Step 28 writes five integer columns and the decimal SAZBA from same-named fields.
    return krok(28, "scStroje", QStringLiteral("Stroje"), "Mzdy/Stroje.DB", "STROJE",
                spoj({stejnojmenne(cele, {QStringLiteral("STROJ"), QStringLiteral("SU"), QStringLiteral("AU"),
                                          QStringLiteral("ST"), QStringLiteral("VYKON")}),
                      {desetinne(QStringLiteral("SAZBA"))}}));
}

KrokImportu epodani()
{
    // Step 37: ODESLANO keeps its time and PLATNOST_KE_DNI only its date, and both become 1.1.1900
    // for the legacy empty date.
    return krok(37, "scEPodani", QStringLiteral("e-Podání"), "Mzdy/EPODANI.DB", "EPODANI",
                spoj({stejnojmenne(cele, {QStringLiteral("CISLO_PRACOVNIKA"), QStringLiteral("DRUH_PODANI"),
                                          QStringLiteral("TYP_PODANI")}),
                      {text(QStringLiteral("SOUBOR")), datum_nebo_prazdne(QStringLiteral("ODESLANO"), true),
                       datum_nebo_prazdne(QStringLiteral("PLATNOST_KE_DNI"), false)}}));
}

} // namespace

const QList<KrokImportu>& kroky_importu()
{
    // A function-local static is built once, on the first call. The list order is declaration
    // order, not run order, because importuj orders the steps by their numbers. The list is never
    // changed afterwards, so pointers into it stay valid for the rest of the program.
    static const QList<KrokImportu> kroky = QList<KrokImportu>{vstup_ex(), zdr_poj(), deti(),    blok(),   hrube(), listin(),
                                                               os_karty(), rpd(),     fixni(),   stroje(), epodani()}
                                            + kroky_nastaveni() + kroky_ciselniku() + kroky_deniku_a_faktur();
    return kroky;
}

const KrokImportu* krok_importu(int cislo)
{
    // Linear search that returns the first step with that number, or nullptr when none has it.
    for (const KrokImportu& k : kroky_importu())
        if (k.cislo == cislo)
            return &k;
    return nullptr;
}

const KrokImportu* krok_importu(const QString& zaskrtavatko)
{
    // The same search by check box name: the first match, or nullptr when no step uses that name.
    for (const KrokImportu& k : kroky_importu())
        if (k.zaskrtavatko == zaskrtavatko)
            return &k;
    return nullptr;
}
