// The codebooks of the small previous-version folder: accounting, addresses, bank accounts,
// stock, property and livestock, a few records each, texts with Czech letters.
#include "slozka_t7.h"

#include <QDate>

namespace {

using Hodnoty = std::initializer_list<std::pair<const char*, QVariant>>;

// Builds a text field of the given width; the name goes through fromLatin1, so field names here
// are plain ASCII even where the stored values carry Czech letters.
PoleTabulky txt(const char* nazev, int delka)
{
    return {QString::fromLatin1(nazev), TypPole::Text, delka};
}

// Gives every listed name the same type and a length of 0, keeping the given order, so the fields
// of a table follow the order in which these lists are joined with +.
QList<PoleTabulky> cisla(std::initializer_list<const char*> nazvy, TypPole typ)
{
    QList<PoleTabulky> pole;
    for (const char* n : nazvy)
        pole << PoleTabulky{QString::fromLatin1(n), typ, 0};
    return pole;
}

// Numbers a series of fields from od through po inclusive, each with the same type and length; for
// example rada("St", 1, 10, TypPole::Kratke) yields St1 to St10, ten fields, and po below od
// yields none.
QList<PoleTabulky> rada(const char* zacatek, int od, int po, TypPole typ, int delka = 0)
{
    QList<PoleTabulky> pole;
    for (int i = od; i <= po; ++i)
        pole << PoleTabulky{QString::fromLatin1(zacatek) + QString::number(i), typ, delka};
    return pole;
}

// Turns each record's name and value pairs into a map and passes it to zaznam_t7 against the same
// field list, so names may differ in letter case and any field a record leaves out stays empty; a
// name given twice in one record keeps its last value, since insert replaces. The finished
// description is appended, so calling this twice for one file adds two descriptions.
void tabulka(SlozkaT7& s, const char* soubor, const QList<PoleTabulky>& pole, std::initializer_list<Hodnoty> zaznamy)
{
    // Starts with no records; the loop below fills them in the order written.
    PopisTabulky t{QString::fromLatin1(soubor), pole, {}};
    for (const Hodnoty& z : zaznamy) {
        QVariantMap hodnoty;
        for (const auto& [nazev, hodnota] : z)
            hodnoty.insert(QString::fromLatin1(nazev), hodnota);
        t.zaznamy << zaznam_t7(pole, hodnoty);
    }
    s.tabulky << t;
}

void ucetnictvi(SlozkaT7& s)
{
    // Twelve short fields, St1 to St10 then StOd and StDo, shared by Osnova and Vykony; the second
    // account below uses -1 in St2 and StOd and leaves StDo empty, so the centre list holds
    // negative and missing values as well as a range from 10 to 19.
    const auto strediska = rada("St", 1, 10, TypPole::Kratke) + cisla({"StOd", "StDo"}, TypPole::Kratke);
    tabulka(s, "Ucet/Osnova.DB",
            cisla({"SU", "AU"}, TypPole::Kratke) + QList<PoleTabulky>{txt("NAZEV", 40), txt("AKTIVNI", 3), txt("Priznani", 3)}
                + strediska,
            {{{"SU", 311}, {"AU", 0}, {"NAZEV", QStringLiteral("Odběratelé")}, {"AKTIVNI", QStringLiteral("Ano")},
              {"Priznani", QStringLiteral("ano")}, {"St1", 1}, {"St2", 3}, {"StOd", 10}, {"StDo", 19}},
             {{"SU", 518}, {"AU", 100}, {"NAZEV", QStringLiteral("Ostatní služby")}, {"AKTIVNI", QStringLiteral("Ne")},
              {"Priznani", QStringLiteral("NE")}, {"St1", 0}, {"St2", -1}, {"StOd", -1}}});
    // The performance's text has a space at each end and only St1 of the centre numbers set,
    // besides the range from 5 to 7.
    tabulka(s, "Ucet/Vykony.DB", cisla({"VYKON"}, TypPole::Kratke) + QList<PoleTabulky>{txt("TEXT", 30)} + strediska,
            {{{"VYKON", 5}, {"TEXT", QStringLiteral(" Rostlinná výroba ")}, {"St1", 2}, {"StOd", 5}, {"StDo", 7}}});
    // Centre 2's text is nothing but spaces, so the table holds a name that is blank once trimmed.
    tabulka(s, "Ucet/Stredisk.DB", cisla({"STRED"}, TypPole::Kratke) + QList<PoleTabulky>{txt("TEXT", 20)},
            {{{"STRED", 1}, {"TEXT", QStringLiteral("Dílna")}}, {{"STRED", 2}, {"TEXT", QStringLiteral("  ")}}});
    // MD 311/000 centre 01, performance "0  " (none); DAL 321/001 centre " 2", performance " 99".
    tabulka(s, "Ucet/Texty.DB", {txt("Ucty", 22), txt("TEXT", 30)},
            {{{"Ucty", QStringLiteral("311000010  321001 2 99")}, {"TEXT", QStringLiteral("Prodej výrobků")}}});
    // Only the debit side carries an analytic account: Au_d and Vykon_d are not named and stay
    // empty, while the amount 1250.5 is a currency field with a fractional part.
    tabulka(s, "Ucet/Souvztaz.DB",
            cisla({"Podvojnost", "Su_md", "Au_md", "St_md", "Vykon_md", "Su_d", "Au_d", "St_d", "Vykon_d"}, TypPole::Kratke)
                + QList<PoleTabulky>{txt("TEXT", 30), {QStringLiteral("KCS"), TypPole::Mena, 0}, txt("POZNAMKA", 20)},
            {{{"Podvojnost", 1}, {"Su_md", 501}, {"Au_md", 100}, {"St_md", 1}, {"Vykon_md", 5}, {"Su_d", 112}, {"St_d", 1},
              {"TEXT", QStringLiteral("Spotřeba materiálu")}, {"KCS", 1250.5}, {"POZNAMKA", QStringLiteral("měsíčně")}}});
    // Unlike the other codebooks of this function, the unit number is a long integer rather than a
    // short one.
    tabulka(s, "Ucet/Kalk_jed.DB", cisla({"CISLO"}, TypPole::Cele) + QList<PoleTabulky>{txt("TEXT", 30)},
            {{{"CISLO", 1}, {"TEXT", QStringLiteral("Hektar")}}});
}

void adresy(SlozkaT7& s)
{
    // Three partners in pole_adres' layout: number 1 with every field filled and Czech letters
    // throughout, number 0 with only its first line, and number 2 with a foreign postal code, a
    // foreign VAT number and a short name but no Ico.
    tabulka(s, "Ucet/Adresy.DB", pole_adres(),
            {{{"Cislo", 1}, {"Radek1", QStringLiteral("Zemědělské družstvo Žďár")}, {"Radek2", QStringLiteral("Ing. Řehoř Čížek")},
              {"Radek3", QStringLiteral("Náměstí 5")}, {"Radek4", QStringLiteral("Žďár nad Sázavou")}, {"Psc", QStringLiteral("591 01")},
              {"Ico", QStringLiteral("12345678")}, {"Dic", QStringLiteral("CZ12345678")}, {"Su_Od", 311}, {"St_Od", 1},
              {"Su_Do", 321}, {"Au_Do", 1}, {"Bankovni_ucet", QStringLiteral("123456789")}, {"Kod_banky", QStringLiteral("0800")}},
             {{"Cislo", 0}, {"Radek1", QStringLiteral("Bez čísla")}},
             {{"Cislo", 2}, {"Radek1", QStringLiteral("Handelshaus GmbH")}, {"Radek4", QStringLiteral("Wien")},
              {"Psc", QStringLiteral("A-1010")}, {"Dic", QStringLiteral("NL123456789B01")}, {"Zkraceny_nazev", QStringLiteral("Handel")}}});
    // The bank code is an integer here (100), whereas Adresy keeps its bank code as text with a
    // leading zero ("0800").
    tabulka(s, "Faktury/Banka.DB",
            {txt("BANKA", 30), txt("UCET", 20), {QStringLiteral("KOD_BANKY"), TypPole::Cele, 0}, txt("KOD_STATU", 4)},
            {{{"BANKA", QStringLiteral("Komerční banka")}, {"UCET", QStringLiteral("123456789")}, {"KOD_BANKY", 100},
              {"KOD_STATU", QStringLiteral("CZ")}}});
    // Delivery place 2 belongs to partner 1 of Adresy.
    tabulka(s, "Faktury/Odb_mist.DB",
            cisla({"ODBERATEL"}, TypPole::Cele) + cisla({"ODB_MISTO"}, TypPole::Kratke) + QList<PoleTabulky>{txt("SLOVY", 30)},
            {{{"ODBERATEL", 1}, {"ODB_MISTO", 2}, {"SLOVY", QStringLiteral("Sklad Žďár")}}});
    // The line's total matches its quantity times its price, 12 × 25 = 300; SLEVA is not named and
    // stays empty.
    tabulka(s, "Faktury/Fnespol.DB",
            QList<PoleTabulky>{txt("TEXT", 50), txt("MJ", 5)} + cisla({"MNOZSTVI", "SLEVA", "PROCDPH"}, TypPole::Cislo)
                + cisla({"CENABEZ", "CELKEMBEZ"}, TypPole::Mena),
            {{{"TEXT", QStringLiteral("Doprava")}, {"MJ", QStringLiteral("km")}, {"MNOZSTVI", 12.0}, {"CENABEZ", 25.0},
              {"CELKEMBEZ", 300.0}, {"PROCDPH", 21.0}}});
}

void zasoby(SlozkaT7& s)
{
    tabulka(s, "Zasoby/Skupiny.DB",
            cisla({"SKUPINA"}, TypPole::Kratke) + QList<PoleTabulky>{txt("NAZEV", 30)}
                + cisla({"Proc_skl_A", "Proc_skl_B", "Proc_skl_C", "Proc_dph"}, TypPole::Cislo),
            {{{"SKUPINA", 1}, {"NAZEV", QStringLiteral("Hnojiva")}, {"Proc_skl_A", 10.0}, {"Proc_skl_B", 20.0},
              {"Proc_skl_C", 30.5}, {"Proc_dph", 21.0}}});
    // Movement kinds 1 and 51 are the codes used by the movements and posting rules below.
    tabulka(s, "Zasoby/DRUH_POH.DB", cisla({"POHYB"}, TypPole::Kratke) + QList<PoleTabulky>{txt("NAZEV", 30)},
            {{{"POHYB", 1}, {"NAZEV", QStringLiteral("Příjem")}}, {{"POHYB", 51}, {"NAZEV", QStringLiteral("Výdej")}}});

    // Fifteen price fields, five per price level; the outer loop runs over the levels, so all of A
    // come first, then B, then C.
    QList<PoleTabulky> ceny;
    for (const char* x : {"A", "B", "C"})
        for (const char* sloupec : {"PROC_SKL_PRIR_", "SKLADOVA_PRIRAZKA_", "PRODEJNI_CENA_BEZ_DPH_", "DPH_", "PRODEJNI_CENA_S_DPH_"})
            ceny << PoleTabulky{QString::fromLatin1(sloupec) + QString::fromLatin1(x), TypPole::Cislo, 0};
    // The card's values agree with one another: 250.5 × 12.3456 = 3092.5728, stored as 3092.57,
    // and 12.3456 raised by 5 % is 12.96288, stored as 12.96. Only level A is partly filled, and
    // the last issue date and its document stay empty.
    tabulka(s, "Zasoby/Cenik.DB",
            cisla({"SKLAD", "MAT_SK"}, TypPole::Kratke) + QList<PoleTabulky>{txt("NOMENKLATURA", 15), txt("NAZEV", 30), txt("MJ", 8)}
                + cisla({"MNOZSTVI", "CENA_SKLADOVA", "KCS_CELKEM"}, TypPole::Cislo) + ceny
                + cisla({"POSL_PRIJEM_DATUM", "POSL_VYDEJ_DATUM"}, TypPole::Datum)
                + cisla({"POSL_PRIJEM_DOKLAD", "POSL_PRIJEM_POHYB", "POSL_VYDEJ_DOKLAD", "POSL_VYDEJ_POHYB"}, TypPole::Cele)
                + cisla({"PROC_DPH"}, TypPole::Cislo),
            {{{"SKLAD", 1}, {"MAT_SK", 1}, {"NOMENKLATURA", QStringLiteral("NPK-15")}, {"NAZEV", QStringLiteral("Hnojivo NPK")},
              {"MJ", QStringLiteral("kg")}, {"MNOZSTVI", 250.5}, {"CENA_SKLADOVA", 12.3456}, {"KCS_CELKEM", 3092.57},
              {"PROC_SKL_PRIR_A", 5.0}, {"PRODEJNI_CENA_BEZ_DPH_A", 12.96}, {"POSL_PRIJEM_DATUM", QDate(2024, 2, 3)},
              {"POSL_PRIJEM_DOKLAD", 12}, {"POSL_PRIJEM_POHYB", 1}, {"PROC_DPH", 12.0}}});

    // The first movement (kind 51) has a negative quantity and total, −50 × 12.3456 = −617.28,
    // plus a delivery note, invoice number, partner and address line. The second (kind 1) names no
    // delivery note and holds 0 as its invoice number, so the table holds both.
    tabulka(s, "Zasoby/Pohyby.DB",
            cisla({"UCETNI_OBDOBI", "POHYB"}, TypPole::Kratke) + cisla({"DATUM"}, TypPole::Datum)
                + cisla({"SKLAD", "MAT_SK"}, TypPole::Kratke)
                + QList<PoleTabulky>{txt("NOMENKLATURA", 15), txt("NAZEV", 30), txt("MJ", 8)} + cisla({"DOKLAD"}, TypPole::Cele)
                + cisla({"MNOZSTVI", "CENA", "CELKEM_KC"}, TypPole::Cislo) + cisla({"STREDISKO", "VYKON"}, TypPole::Kratke)
                + QList<PoleTabulky>{txt("TEXT", 30)} + cisla({"STAV_MNO", "STAV_KC"}, TypPole::Cislo)
                + cisla({"IND_1", "IND_2", "IND_3", "IND_4", "ODBERATEL"}, TypPole::Cele) + cisla({"ODB_MISTO"}, TypPole::Kratke)
                + rada("ADR", 1, 4, TypPole::Text, 50)
                + cisla({"PRODEJNI_CENA_BEZ_DPH", "PROCENTO_DPH", "DOD_LIST", "CIS_FA"}, TypPole::Cislo)
                + cisla({"POLOZKA_UCETNICTVI"}, TypPole::Cele),
            {{{"UCETNI_OBDOBI", 1}, {"POHYB", 51}, {"DATUM", QDate(2024, 1, 15)}, {"SKLAD", 1}, {"MAT_SK", 1},
              {"NOMENKLATURA", QStringLiteral("NPK-15")}, {"NAZEV", QStringLiteral("Hnojivo NPK")}, {"MJ", QStringLiteral("kg")},
              {"DOKLAD", 7}, {"MNOZSTVI", -50.0}, {"CENA", 12.3456}, {"CELKEM_KC", -617.28}, {"STREDISKO", 2}, {"VYKON", 5},
              {"TEXT", QStringLiteral("Výdej na pole")}, {"ODBERATEL", 1}, {"ADR1", QStringLiteral("Zemědělské družstvo Žďár")},
              {"DOD_LIST", 4711.0}, {"CIS_FA", 240012.0}, {"PROCENTO_DPH", 12.0}, {"POLOZKA_UCETNICTVI", 3}},
             {{"UCETNI_OBDOBI", 1}, {"POHYB", 1}, {"DATUM", QDate(2024, 1, 3)}, {"SKLAD", 1}, {"MAT_SK", 1},
              {"NOMENKLATURA", QStringLiteral("NPK-15")}, {"MNOZSTVI", 300.0}, {"CENA", 12.3456}, {"CIS_FA", 0.0}}});
    // The two rules for material 1 differ in form: one text holds an account, a slash and a comma,
    // the other only an account number.
    tabulka(s, "Zasoby/Pred_zas.DB", cisla({"MAT_SK", "DRUH_POH"}, TypPole::Kratke) + QList<PoleTabulky>{txt("PREDPIS", 15)},
            {{{"MAT_SK", 1}, {"DRUH_POH", 51}, {"PREDPIS", QStringLiteral("501/100,2")}},
             {{"MAT_SK", 1}, {"DRUH_POH", 1}, {"PREDPIS", QStringLiteral("112")}}});
}

void majetek(SlozkaT7& s)
{
    tabulka(s, "Inv_maj/Mistnost.DB", cisla({"CISLO"}, TypPole::Cele) + QList<PoleTabulky>{txt("NAZEV", 25)},
            {{{"CISLO", 1}, {"NAZEV", QStringLiteral("Kancelář")}}});
    tabulka(s, "Inv_maj/Osoby.DB", cisla({"CISLO"}, TypPole::Kratke) + QList<PoleTabulky>{txt("JMENO", 25)},
            {{{"CISLO", 1}, {"JMENO", QStringLiteral("Novák Petr")}}});
    tabulka(s, "Inv_maj/Skupiny.DB", cisla({"CISLO"}, TypPole::Cele) + QList<PoleTabulky>{txt("NAZEV", 25)},
            {{{"CISLO", 3}, {"NAZEV", QStringLiteral("Nábytek")}}});

    // The columns common to both property tables; each appends its own fields after them. The card
    // below is consistent, with 4 × 1500 = 6000.
    const auto karta = cisla({"STRED"}, TypPole::Kratke) + cisla({"MISTNOST", "OSOBA", "SKUPINA"}, TypPole::Cele)
        + QList<PoleTabulky>{txt("CISLO", 20), txt("NAZEV", 30)} + cisla({"KUSY"}, TypPole::Cele)
        + cisla({"CENA", "CELKEM"}, TypPole::Mena) + QList<PoleTabulky>{txt("KLICE", 100)};
    tabulka(s, "Inv_maj/DHIM.DB", karta + cisla({"MES_ZAR", "ROK_ZAR"}, TypPole::Kratke),
            {{{"STRED", 1}, {"MISTNOST", 1}, {"OSOBA", 1}, {"SKUPINA", 3}, {"CISLO", QStringLiteral("D-15")},
              {"NAZEV", QStringLiteral("Židle kancelářská")}, {"KUSY", 4}, {"CENA", 1500.0}, {"CELKEM", 6000.0},
              {"KLICE", QStringLiteral("nábytek")}, {"MES_ZAR", 3}, {"ROK_ZAR", 2019}}});
    // The written-off card leaves room, person and group empty and adds its document, reason and
    // month.
    tabulka(s, "Inv_maj/DHIM_VYR.DB",
            karta + cisla({"DOKLAD"}, TypPole::Cele) + QList<PoleTabulky>{txt("TEXT", 30)} + cisla({"MES_VYR"}, TypPole::Kratke),
            {{{"STRED", 1}, {"CISLO", QStringLiteral("D-9")}, {"NAZEV", QStringLiteral("Stůl")}, {"KUSY", 1}, {"CENA", 2500.0},
              {"CELKEM", 2500.0}, {"DOKLAD", 17}, {"TEXT", QStringLiteral("Rozbitý")}, {"MES_VYR", 5}}});

    // Sixty-five fields: 4 texts, 14 short integers, 2 long integers, 9 numbers, then twelve each
    // of VST, ODPIS and the 60-character RADEK lines.
    const auto him = QList<PoleTabulky>{txt("INV_CISLO", 20), txt("SKP", 8), txt("CZ_C", 8), txt("NAZEV", 60)}
        + cisla({"MESIC_ZARAZENI", "ROK_ZARAZENI", "KOD_ZARAZENI", "MESIC_VYRAZENI", "KOD_VYRAZENI", "MAJ_UCET_SU", "MAJ_UCET_AU",
                 "UCETNI_SKUPINA", "ODPISOVA_SKUPINA", "STREDISKO", "VYKON", "DANOVA_SKUPINA", "KTERY_ROK",
                 "ROK_ZVYSENI_VSTUPNI_CENY"},
                TypPole::Kratke)
        + cisla({"MISTNOST", "STROJ"}, TypPole::Cele)
        + cisla({"VSTUPNI_CENA_UCETNI_11", "OPRAVKY_UCETNI_11", "ZBYTKOVA_HODNOTA", "UCETNI_PROCENTO", "VSTUPNI_CENA_DANOVA_11",
                 "POVYSENI", "OPRAVKY_DANOVE_11", "DANOVE_PROCENTO", "ROCNI_DANOVY_ODPIS"},
                TypPole::Cislo)
        + rada("VST", 1, 12, TypPole::Cislo) + rada("ODPIS", 1, 12, TypPole::Cislo) + rada("RADEK", 1, 12, TypPole::Text, 60);
    // H-1 holds the name with "!!!", a first note line "VKLAD 2015", a second with spaces at both
    // ends, an empty third line before a fourth, and a write-off in month 3 only. H-2 holds none
    // of these.
    tabulka(s, "Inv_maj/HIM.DB", him,
            {{{"INV_CISLO", QStringLiteral("H-1")}, {"NAZEV", QStringLiteral("Traktor Zetor !!!")}, {"ROK_ZARAZENI", 2015},
              {"MAJ_UCET_SU", 22}, {"ODPISOVA_SKUPINA", 2}, {"VSTUPNI_CENA_UCETNI_11", 850000.0}, {"ODPIS3", 1234.5},
              {"RADEK1", QStringLiteral("VKLAD 2015")}, {"RADEK2", QStringLiteral(" od člena družstva ")},
              {"RADEK4", QStringLiteral("převod z roku 2014")}},
             {{"INV_CISLO", QStringLiteral("H-2")}, {"NAZEV", QStringLiteral("Budova dílny")}, {"ROK_ZARAZENI", 2010},
              {"RADEK1", QStringLiteral("Koupeno 2010")}}});
    // Each rule fills U1 to U8 only in part (U7 just for code 2); the three-letter value "POŘ"
    // fills the width with a Czech letter, one byte in CP1250.
    tabulka(s, "Inv_maj/PRED_HIM.DB", cisla({"KOD"}, TypPole::Kratke) + rada("U", 1, 8, TypPole::Kratke) + QList<PoleTabulky>{txt("JAKA_HODNOTA", 3)},
            {{{"KOD", 1}, {"U1", 22}, {"U3", 1}, {"U5", 21}, {"JAKA_HODNOTA", QStringLiteral("POŘ")}},
             {{"KOD", 2}, {"U1", 551}, {"U3", 1}, {"U5", 82}, {"U7", 1}, {"JAKA_HODNOTA", QStringLiteral("ODP")}}});
}

void zvirata(SlozkaT7& s)
{
    // The suppliers and customers are keyed by text codes, not numbers.
    tabulka(s, "Zvirata/DOD_ODB.DB", {txt("DOD_ODB", 10), txt("NAZEV", 30)},
            {{{"DOD_ODB", QStringLiteral("D001")}, {"NAZEV", QStringLiteral("Jatky Kostelec")}},
             {{"DOD_ODB", QStringLiteral("O002")}, {"NAZEV", QStringLiteral("Mlékárna Polná")}}});
    // The stable's name has a space at each end, its number is a fractional value in a numeric
    // field, and the pig number has a trailing space that fills its four characters.
    tabulka(s, "Zvirata/Staje.DB",
            cisla({"STAJ"}, TypPole::Kratke) + QList<PoleTabulky>{txt("NAZEV", 30)} + cisla({"Cislo_UE"}, TypPole::Cislo)
                + QList<PoleTabulky>{txt("CISLO_UE_PRASATA", 4)},
            {{{"STAJ", 1}, {"NAZEV", QStringLiteral(" Kravín ")}, {"Cislo_UE", 123456.7}, {"CISLO_UE_PRASATA", QStringLiteral("P12 ")}}});
}

} // namespace

// Appends every codebook table to the folder in the fixed order below; it adds without checking,
// so a second call on the same folder would give each file twice.
void pridej_ciselniky_t7(SlozkaT7& slozka)
{
    ucetnictvi(slozka);
    adresy(slozka);
    zasoby(slozka);
    majetek(slozka);
    zvirata(slozka);
}
