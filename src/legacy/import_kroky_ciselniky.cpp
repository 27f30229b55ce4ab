// The steps that refill the codebooks from the previous version's tables: the accounting
// codebooks, the address book, the company's bank accounts, stock (groups, movement types, the
// price list, movements, their posting prescription, non-stock items, delivery points), small
// and long-term property and the livestock codebooks. Each is a declaration run by the
// engine's one loop; what is converted on the way is in the small conversions below.
#include "legacy/import_kroky.h"

#include "core/cisla.h"
#include "core/seznamy.h"

#include <cmath>

namespace {

using V = Vysledek<HodnotaSloupce>;

// Turns a list of Latin-1 literals into a QStringList in the same order; the steps use it for
// lists of column names.
QStringList nazvy(std::initializer_list<const char*> seznam)
{
    QStringList n;
    for (const char* s : seznam)
        n << QString::fromLatin1(s);
    return n;
}

// Builds one step declaration from its number, check box name, caption, source table path and
// target. The target is the company table of that name as tabulka_firmy gives it, and the
// conversions are moved into the step in their given order.
KrokImportu krok(int cislo, const char* zaskrtavatko, const QString& popis, const char* soubor, const char* cil,
                 QList<Prevod> prevody)
{
    KrokImportu k;
    k.cislo = cislo;
    k.zaskrtavatko = QString::fromLatin1(zaskrtavatko);
    k.popis = popis;
    k.zdroj.soubor = QString::fromLatin1(soubor);
    k.cil = tabulka_firmy(QString::fromLatin1(cil));
    k.prevody = std::move(prevody);
    return k;
}

// The cost centres an account or a performance allows, "1,4,10-19": St1 to St10 each holding
// 0 or more, then the range StOd-StDo when StOd holds 0 or more. An empty field names no
// centre; read as 0 it would allow centre 0 on every account.
Prevod seznam_stredisek()
{
    // Columns 0 to 9 of the record are St1 to St10, and columns 10 and 11 are StOd and StDo. For
    // example, St1 = 1, St2 = 4, the other St empty, StOd = 10 and StDo = 19 give "1,4,10-19".
    return vlastni(QStringLiteral("STREDISKA"), rada_nazvu(QStringLiteral("St"), 1, 10) + nazvy({"StOd", "StDo"}),
                   [](const CteniZaznamu& z) -> V {
                       QStringList casti;
                       for (int k = 0; k < 10; ++k) {
                           // Skipping an empty field here keeps it from being read as centre 0.
                           if (z.je_prazdne(k))
                               continue;
                           ZKUS_PRIRAD(const qint64 stredisko, z.cele(k));
                           // A negative centre is dropped without a trace in the list.
                           if (stredisko >= 0)
                               casti << QString::number(stredisko);
                       }
                       // Only StOd decides whether the range is written. StDo is read whenever
                       // StOd is filled, and a negative StOd drops the whole range.
                       if (!z.je_prazdne(10)) {
                           ZKUS_PRIRAD(const qint64 od, z.cele(10));
                           ZKUS_PRIRAD(const qint64 po, z.cele(11));
                           if (od >= 0)
                               casti << QStringLiteral("%1-%2").arg(od).arg(po);
                       }
                       // A record with no centre at all gives an empty text.
                       return HodnotaSloupce(casti.join(QLatin1Char(',')));
                   });
}

// A number of the account text "Ucty" by its character positions (from 1); 0 without a digit.
Prevod cislo_z_pozic(const char* sloupec, int od, int znaku)
{
    // The positions count from 1, so od - 1 turns them into the index QString::mid takes. For
    // example, ("MD_AU", 4, 3) reads characters 4 to 6 of Ucty, that is mid(3, 3).
    return vlastni(QString::fromLatin1(sloupec), {QStringLiteral("Ucty")}, [od, znaku](const CteniZaznamu& z) -> V {
        return HodnotaSloupce(qint64(cislo_z_cislic(z.text(0).mid(od - 1, znaku))));
    });
}

// A document number the previous version kept as a number, as text ("1234"). An empty field or
// 0 gives an empty text, which the stock agenda reads as "none": a "0" would mark every
// movement as invoiced by invoice 0.
Prevod cislo_dokladu_textem(const char* sloupec)
{
    return vlastni(QString::fromLatin1(sloupec), {QString::fromLatin1(sloupec)}, [](const CteniZaznamu& z) -> V {
        // Only the value 0 is turned into an empty text; any other number goes through text_cisla.
        ZKUS_PRIRAD(const double c, z.cislo(0));
        return HodnotaSloupce(c == 0 ? QString() : text_cisla(c, -1, false));
    });
}

// One number of the posting prescription "SU/AU,NJ".
Prevod z_predpisu(const char* sloupec, int PredpisUctu::*cast)
{
    // The member pointer picks su, au or nj from the parsed prescription. Each of the three
    // columns that use it parses PREDPIS again for its own part.
    return vlastni(QString::fromLatin1(sloupec), {QStringLiteral("PREDPIS")}, [cast](const CteniZaznamu& z) -> V {
        return HodnotaSloupce(qint64(predpis_na_cisla(z.text(0), true).*cast));
    });
}

KrokImportu dod_odb()
{
    // Both columns are copied as text under the same names in source and target.
    return krok(1, "scDodOdb", QStringLiteral("Zvířata - Dodavatelé a odběratelé"), "Zvirata/DOD_ODB.DB", "DOD_ODB",
                stejnojmenne(text, nazvy({"DOD_ODB", "NAZEV"})));
}

KrokImportu staje()
{
    return krok(2, "scStaje", QStringLiteral("Stáje"), "Zvirata/Staje.DB", "STAJE",
                {cele(QStringLiteral("STAJ")), orezany_text(QStringLiteral("NAZEV")),
                 vlastni(QStringLiteral("CISLO_UE"), {QStringLiteral("Cislo_UE")},
                         [](const CteniZaznamu& z) -> V {
                             // Cislo_UE is a number in the source and text in the target. It is
                             // cut toward zero and written with no decimals, so 12.7 gives "12".
                             // For -0.4, trunc gives -0, and + 0.0 turns that into "0" instead of
                             // "-0".
                             ZKUS_PRIRAD(const double c, z.cislo(0));
                             // + 0.0 turns the -0 of a cut negative fraction into 0.
                             return HodnotaSloupce(QString::number(std::trunc(c) + 0.0, 'f', 0));
                         }),
                 orezany_text(QStringLiteral("CISLO_UE_PRASATA"))});
}

// The company's own bank accounts carry its bank statements, which the database deletes with
// the account they hang on. So an account with statements is kept and updated in place by its
// number and bank code; the accounts without statements are replaced as any codebook is.
class CilUctyBanky : public CilImportu {
public:
    // Runs once before any row. It first deletes the accounts no statement points to, then binds
    // each parameter of the statement to a column of the step, and then prepares the statement. If
    // a column is missing, it fails after the delete has already been issued, and it prepares no
    // statement.
    Stav zahaj(HromadnyZapis& zapis, const QStringList& sloupce) override
    {
        ZKUS(zapis.proved(QStringLiteral("DELETE FROM BANKA B WHERE NOT EXISTS (SELECT 1 FROM VYPISY V WHERE V.ID_BANKA = B.ID)")));
        // The names follow the order of the ? placeholders in the MERGE below: UCET and KOD_BANKY
        // for the match, BANKA and KOD_STATU for the update, then BANKA, UCET, KOD_BANKY and
        // KOD_STATU for the insert. A column that feeds two placeholders is listed twice.
        const QStringList parametry = nazvy({"UCET", "KOD_BANKY", "BANKA", "KOD_STATU", "BANKA", "UCET", "KOD_BANKY", "KOD_STATU"});
        for (const QString& p : parametry) {
            const qsizetype i = sloupce.indexOf(p);
            if (i < 0)
                return Chyba{QStringLiteral("Krok bankovních účtů nemá sloupec %1.").arg(p)};
            sloupce_parametru_.push_back(int(i));
        }
        // Merging against the one-row RDB$DATABASE makes each run handle exactly one account. A
        // matching number and bank code updates the name and country code, keeping the ID the
        // statements hang on. Any other account is inserted with a new ID from GEN1.
        ZKUS_PRIRAD(prikaz_, zapis.priprav(QStringLiteral("MERGE INTO BANKA B USING RDB$DATABASE ON B.UCET = ? AND B.KOD_BANKY = ? "
                                                          "WHEN MATCHED THEN UPDATE SET BANKA = ?, KOD_STATU = ? "
                                                          "WHEN NOT MATCHED THEN INSERT (ID, BANKA, UCET, KOD_BANKY, KOD_STATU) "
                                                          "VALUES (GEN_ID(GEN1, 1), ?, ?, ?, ?)"),
                                           parametry));
        return hotovo();
    }
    // Gives the text width of the first parameter bound to that step column, or 0 for a column no
    // parameter takes.
    int sirka_textu(int sloupec) const override
    {
        for (size_t p = 0; p < sloupce_parametru_.size(); ++p)
            if (sloupce_parametru_[p] == sloupec)
                return prikaz_->sirka_textu(int(p));
        return 0;
    }
    // Fills every parameter from its bound column of the row and runs the statement once. Each row
    // therefore updates or inserts one account, and the first failing parameter stops the row.
    Stav zapis(const std::vector<HodnotaSloupce>& radek) override
    {
        for (size_t p = 0; p < sloupce_parametru_.size(); ++p)
            ZKUS(prikaz_->nastav(int(p), radek[size_t(sloupce_parametru_[p])]));
        return prikaz_->proved();
    }

private:
    std::vector<int> sloupce_parametru_; // per parameter, the step's column it takes
    // Set only by a successful zahaj, so zapis and sirka_textu may run only after it.
    std::unique_ptr<PripravenyPrikaz> prikaz_;
};

KrokImportu banka()
{
    // BANKA, UCET and KOD_STATU are copied as text under their own names, and KOD_BANKY goes
    // through s_nulami with 4.
    KrokImportu k = krok(3, "scBanka", QStringLiteral("Banky"), "Faktury/Banka.DB", "BANKA",
                         stejnojmenne(text, nazvy({"BANKA", "UCET", "KOD_STATU"}))
                             + QList<Prevod>{s_nulami(QStringLiteral("KOD_BANKY"), {}, 4)});
    // Replacing the target's factory makes the engine write this step through CilUctyBanky instead
    // of its usual replace of the table.
    k.cil.vytvor = [] { return std::make_unique<CilUctyBanky>(); };
    return k;
}

// Partners numbered 0 or less were never valid in the previous version's address book; they
// are left out and counted.
KrokImportu adresy()
{
    // The four address lines Radek1 to Radek4 become FIRMA, KONTAKT, ULICE and OBEC, in that
    // order.
    KrokImportu k = krok(
        5, "scAdresy", QStringLiteral("Adresy"), "Ucet/Adresy.DB", "ADRESY",
        QList<Prevod>{cele(QStringLiteral("CISLO"), QStringLiteral("Cislo")), text(QStringLiteral("FIRMA"), QStringLiteral("Radek1")),
                      text(QStringLiteral("KONTAKT"), QStringLiteral("Radek2")), text(QStringLiteral("ULICE"), QStringLiteral("Radek3")),
                      text(QStringLiteral("OBEC"), QStringLiteral("Radek4")),
                      // The column holds ten characters for foreign codes; only the blanks go.
                      vlastni(QStringLiteral("PSC"), {QStringLiteral("Psc")},
                              [](const CteniZaznamu& z) -> V {
                                  QString psc;
                                  // Every whitespace character is removed, not only those at the
                                  // ends, so "110 00" gives "11000".
                                  for (QChar c : z.text(0))
                                      if (!c.isSpace())
                                          psc += c;
                                  return HodnotaSloupce(psc);
                              }),
                      // Longer numbers than the columns hold are cut by the engine and reported.
                      orezany_text(QStringLiteral("IC"), QStringLiteral("Ico")), orezany_text(QStringLiteral("DIC"), QStringLiteral("Dic"))}
            + stejnojmenne(cele, nazvy({"SU_OD", "AU_OD", "ST_OD", "SU_DO", "AU_DO", "ST_DO"}))
            + QList<Prevod>{text(QStringLiteral("BANKA_UCET"), QStringLiteral("Bankovni_ucet")),
                            text(QStringLiteral("BANKA_KOD"), QStringLiteral("Kod_banky")),
                            vlastni(QStringLiteral("ZKRACENY_NAZEV"), nazvy({"Zkraceny_nazev", "Radek1"}),
                                    [](const CteniZaznamu& z) -> V {
                                        // When the short name is blank after z.orezany, the first
                                        // address line is taken in its place as z.text gives it.
                                        return HodnotaSloupce(z.orezany(0).isEmpty() ? z.text(1) : z.text(0));
                                    })});
    // An empty text keeps the record, and any other text is the reason it is left out. A number
    // that cannot be read, as well as 0 or less, leaves the record out; for example, Cislo = 0 is
    // skipped with this note.
    k.vynechani = Vynechani{{QStringLiteral("Cislo")}, [](const CteniZaznamu& z) {
                                const auto cislo = z.cele(0);
                                return cislo && *cislo > 0 ? QString() : QStringLiteral("Číslo není větší než 0");
                            }};
    return k;
}

KrokImportu osnova()
{
    // PRIZNANI becomes 1 only for a text that equals ANO in any case after z.orezany. Anything
    // else, an empty field included, gives 0.
    return krok(6, "cbUctovyRozvrh", QStringLiteral("Osnova"), "Ucet/Osnova.DB", "OSNOVA",
                {cele(QStringLiteral("SU")), cele(QStringLiteral("AU")), text(QStringLiteral("NAZEV")), text(QStringLiteral("AKTIVNI")),
                 vlastni(QStringLiteral("PRIZNANI"), {QStringLiteral("Priznani")},
                         [](const CteniZaznamu& z) -> V {
                             return HodnotaSloupce(qint64(z.orezany(0).toUpper() == QLatin1String("ANO") ? 1 : 0));
                         }),
                 seznam_stredisek()});
}

KrokImportu vykony()
{
    // Performances carry the same list of allowed cost centres as accounts do.
    return krok(7, "cbPovoleneVykony", QStringLiteral("Povolené výkony"), "Ucet/Vykony.DB", "VYKONY",
                {cele(QStringLiteral("VYKON")), orezany_text(QStringLiteral("TEXT")), seznam_stredisek()});
}

KrokImportu strediska()
{
    // A centre whose name is blank after z.orezany gets the default name, so no centre is written
    // without a name.
    return krok(8, "cbStrediska", QStringLiteral("Střediska"), "Ucet/Stredisk.DB", "STREDISKA",
                {cele(QStringLiteral("STRED")), vlastni(QStringLiteral("TEXT"), {QStringLiteral("TEXT")}, [](const CteniZaznamu& z) -> V {
                     const QString t = z.orezany(0);
                     return HodnotaSloupce(t.isEmpty() ? QStringLiteral("Základní středisko") : t);
                 })});
}

KrokImportu texty()
{
    // Ucty is cut into eight numbers by fixed positions: 1–3 MD_SU, 4–6 MD_AU, 7–8 MD_ST, 9–11
    // MD_VYKON, 12–14 DAL_SU, 15–17 DAL_AU, 18–19 DAL_ST and 20–22 DAL_VYKON.
    return krok(9, "cbPredsazovaneTexty", QStringLiteral("Předsazované texty"), "Ucet/Texty.DB", "TEXTY",
                {cislo_z_pozic("MD_SU", 1, 3), cislo_z_pozic("MD_AU", 4, 3), cislo_z_pozic("MD_ST", 7, 2),
                 cislo_z_pozic("MD_VYKON", 9, 3), cislo_z_pozic("DAL_SU", 12, 3), cislo_z_pozic("DAL_AU", 15, 3),
                 cislo_z_pozic("DAL_ST", 18, 2), cislo_z_pozic("DAL_VYKON", 20, 3), text(QStringLiteral("TEXT"))});
}

KrokImportu souvztaznosti()
{
    // The nine numbers keep their names, and KCS is the only decimal column.
    return krok(10, "cbSouvztaznosti", QStringLiteral("Souvztažnosti"), "Ucet/Souvztaz.DB", "SOUVZTAZ",
                stejnojmenne(cele, nazvy({"PODVOJNOST", "SU_MD", "AU_MD", "ST_MD", "VYKON_MD", "SU_D", "AU_D", "ST_D", "VYKON_D"}))
                    + QList<Prevod>{text(QStringLiteral("TEXT")), desetinne(QStringLiteral("KCS")), text(QStringLiteral("POZNAMKA"))});
}

// A codebook of a number and a name.
KrokImportu cislo_a_nazev(int cislo, const char* zaskrtavatko, const QString& popis, const char* soubor, const char* cil,
                          const char* nazev = "NAZEV")
{
    // The name column is NAZEV unless the caller names another one; the rooms and groups keep it,
    // the persons use JMENO and the costing units use TEXT.
    return krok(cislo, zaskrtavatko, popis, soubor, cil,
                {cele(QStringLiteral("CISLO")), text(QString::fromLatin1(nazev))});
}

KrokImportu skupiny_zasob()
{
    // The VAT rate is read from the source column Proc_dph.
    return krok(13, "scSkupinyZasoby", QStringLiteral("Skupiny zásoby"), "Zasoby/Skupiny.DB", "SKUPINY",
                {cele(QStringLiteral("SKUPINA")), text(QStringLiteral("NAZEV")), desetinne(QStringLiteral("PROC_SKL_A")),
                 desetinne(QStringLiteral("PROC_SKL_B")), desetinne(QStringLiteral("PROC_SKL_C")),
                 desetinne(QStringLiteral("SAZBA_DPH"), QStringLiteral("Proc_dph"))});
}

// The columns small property shares in use and after its disposal.
QList<Prevod> karta_dhim()
{
    // Shared by dhim and dhim_vyr. Each of them appends its own columns after these: the month and
    // year of entry for property in use, and the disposal document, text and month for property
    // disposed of.
    return stejnojmenne(cele, nazvy({"STRED", "MISTNOST", "OSOBA", "SKUPINA"}))
        + stejnojmenne(text, nazvy({"CISLO", "NAZEV"})) + QList<Prevod>{cele(QStringLiteral("KUSY"))}
        + stejnojmenne(desetinne, nazvy({"CENA", "CELKEM"})) + QList<Prevod>{text(QStringLiteral("KLICE"))};
}

KrokImportu dhim()
{
    return krok(15, "scDhim", QStringLiteral("DHIM"), "Inv_maj/DHIM.DB", "DHIM",
                karta_dhim() + stejnojmenne(cele, nazvy({"MES_ZAR", "ROK_ZAR"})));
}

KrokImportu dhim_vyr()
{
    return krok(16, "scDhimVyr", QStringLiteral("DHIM vyřazené"), "Inv_maj/DHIM_VYR.DB", "DHIM_VYR",
                karta_dhim() + QList<Prevod>{cele(QStringLiteral("DOKLAD")), text(QStringLiteral("TEXT")), cele(QStringLiteral("MES_VYR"))});
}

KrokImportu druh_poh()
{
    return krok(22, "scDruhPoh", QStringLiteral("Druhy pohybů"), "Zasoby/DRUH_POH.DB", "DRUH_POH",
                {cele(QStringLiteral("POHYB")), text(QStringLiteral("NAZEV"))});
}

KrokImportu odb_mist()
{
    return krok(27, "scOdbMist", QStringLiteral("Odběrná místa"), "Faktury/Odb_mist.DB", "ODB_MIST",
                {cele(QStringLiteral("ODBERATEL")), cele(QStringLiteral("ODB_MISTO")), text(QStringLiteral("SLOVY"))});
}

KrokImportu cenik()
{
    // Builds the fifteen price columns with the suffix as the outer loop: PROC_SKL_PRIR_A to
    // PRODEJNI_CENA_S_DPH_A, then the same five for B and then for C.
    QStringList ceny;
    for (const char* x : {"A", "B", "C"})
        for (const char* sloupec : {"PROC_SKL_PRIR_", "SKLADOVA_PRIRAZKA_", "PRODEJNI_CENA_BEZ_DPH_", "DPH_", "PRODEJNI_CENA_S_DPH_"})
            ceny << QString::fromLatin1(sloupec) + QString::fromLatin1(x);
    // POC_STAV is written as 0.0 on every row whatever the source holds, and SAZBA_DPH is read
    // from PROC_DPH.
    return krok(29, "scCenik", QStringLiteral("Ceník"), "Zasoby/Cenik.DB", "CENIK",
                stejnojmenne(cele, nazvy({"SKLAD", "MAT_SK"})) + stejnojmenne(text, nazvy({"NOMENKLATURA", "NAZEV", "MJ"}))
                    + stejnojmenne(desetinne, nazvy({"MNOZSTVI", "CENA_SKLADOVA", "KCS_CELKEM"}) + ceny)
                    + stejnojmenne(datum, nazvy({"POSL_PRIJEM_DATUM", "POSL_VYDEJ_DATUM"}))
                    + stejnojmenne(cele, nazvy({"POSL_PRIJEM_DOKLAD", "POSL_PRIJEM_POHYB", "POSL_VYDEJ_DOKLAD", "POSL_VYDEJ_POHYB"}))
                    + QList<Prevod>{pevna_hodnota(QStringLiteral("POC_STAV"), 0.0),
                                    desetinne(QStringLiteral("SAZBA_DPH"), QStringLiteral("PROC_DPH"))});
}

KrokImportu pohyby()
{
    // DOKLAD stays a whole number, while the delivery note and invoice numbers are written as
    // text, so that 0 becomes an empty text.
    return krok(30, "scPohyby", QStringLiteral("Pohyby zásob"), "Zasoby/Pohyby.DB", "POHYBY",
                stejnojmenne(cele, nazvy({"UCETNI_OBDOBI", "POHYB"})) + QList<Prevod>{datum(QStringLiteral("DATUM"))}
                    + stejnojmenne(cele, nazvy({"SKLAD", "MAT_SK"})) + stejnojmenne(text, nazvy({"NOMENKLATURA", "NAZEV", "MJ"}))
                    + QList<Prevod>{cele(QStringLiteral("DOKLAD"))} + stejnojmenne(desetinne, nazvy({"MNOZSTVI", "CENA", "CELKEM_KC"}))
                    + stejnojmenne(cele, nazvy({"STREDISKO", "VYKON"})) + QList<Prevod>{text(QStringLiteral("TEXT"))}
                    + stejnojmenne(desetinne, nazvy({"STAV_MNO", "STAV_KC"}))
                    + stejnojmenne(cele, nazvy({"IND_1", "IND_2", "IND_3", "IND_4", "ODBERATEL", "ODB_MISTO"}))
                    + stejnojmenne(text, nazvy({"ADR1", "ADR2", "ADR3", "ADR4"}))
                    + stejnojmenne(desetinne, nazvy({"PRODEJNI_CENA_BEZ_DPH", "PROCENTO_DPH"}))
                    + QList<Prevod>{cele(QStringLiteral("POLOZKA_UCETNICTVI")), cislo_dokladu_textem("DOD_LIST"),
                                    cislo_dokladu_textem("CIS_FA")});
}

KrokImportu pred_zas()
{
    // SU, AU and NJ are all taken from the one PREDPIS column of the record.
    return krok(31, "scPredZas", QStringLiteral("Předpis zásob"), "Zasoby/Pred_zas.DB", "PRED_ZAS",
                {cele(QStringLiteral("MAT_SK")), cele(QStringLiteral("DRUH_POH")), z_predpisu("SU", &PredpisUctu::su),
                 z_predpisu("AU", &PredpisUctu::au), z_predpisu("NJ", &PredpisUctu::nj)});
}

KrokImportu fnespol()
{
    // The target names CENA_BEZ, CELKEM_BEZ and PROC_DPH are read from the source columns without
    // their underscores.
    return krok(34, "scFnespol", QStringLiteral("Neskladové položky"), "Faktury/Fnespol.DB", "FNESPOL",
                {text(QStringLiteral("TEXT")), text(QStringLiteral("MJ")), desetinne(QStringLiteral("MNOZSTVI")),
                 desetinne(QStringLiteral("SLEVA")), desetinne(QStringLiteral("CENA_BEZ"), QStringLiteral("CENABEZ")),
                 desetinne(QStringLiteral("CELKEM_BEZ"), QStringLiteral("CELKEMBEZ")),
                 desetinne(QStringLiteral("PROC_DPH"), QStringLiteral("PROCDPH"))});
}

// A card of long-term property. "!!!" in its name stops its depreciation; a note beginning
// "VKLAD" gives in its characters 7 to 10 the year the item was brought in as a contribution.
KrokImportu him()
{
    // POZNAMKA is built by spojene_radky from the twelve columns RADEK1 to RADEK12.
    return krok(
        35, "scHim", QStringLiteral("HIM"), "Inv_maj/HIM.DB", "HIM",
        stejnojmenne(text, nazvy({"INV_CISLO", "SKP", "CZ_C", "NAZEV"}))
            + stejnojmenne(cele, nazvy({"MESIC_ZARAZENI", "ROK_ZARAZENI", "KOD_ZARAZENI", "MESIC_VYRAZENI", "KOD_VYRAZENI",
                                        "MAJ_UCET_SU", "MAJ_UCET_AU", "UCETNI_SKUPINA", "ODPISOVA_SKUPINA", "STREDISKO", "VYKON",
                                        "MISTNOST", "STROJ", "DANOVA_SKUPINA", "KTERY_ROK", "ROK_ZVYSENI_VSTUPNI_CENY"}))
            + stejnojmenne(desetinne, nazvy({"VSTUPNI_CENA_UCETNI_11", "OPRAVKY_UCETNI_11", "ZBYTKOVA_HODNOTA", "UCETNI_PROCENTO",
                                             "VSTUPNI_CENA_DANOVA_11", "POVYSENI", "OPRAVKY_DANOVE_11", "DANOVE_PROCENTO",
                                             "ROCNI_DANOVY_ODPIS"})
                                          + rada_nazvu(QStringLiteral("VST"), 1, 12) + rada_nazvu(QStringLiteral("ODPIS"), 1, 12))
            + QList<Prevod>{spojene_radky(QStringLiteral("POZNAMKA"), rada_nazvu(QStringLiteral("RADEK"), 1, 12)),
                            vlastni(QStringLiteral("NEPOCITAT_ODPISY"), {QStringLiteral("NAZEV")},
                                    [](const CteniZaznamu& z) -> V {
                                        // "!!!" anywhere in the name gives 1, and otherwise the
                                        // value is 0.
                                        return HodnotaSloupce(qint64(z.text(0).contains(QLatin1String("!!!")) ? 1 : 0));
                                    }),
                            vlastni(QStringLiteral("VKLAD_ROK"), {QStringLiteral("RADEK1")}, [](const CteniZaznamu& z) -> V {
                                const QString radek = z.text(0);
                                // The prefix is compared after toUpper, so "vklad" counts as well.
                                // A note without the prefix gives year 0.
                                if (radek.left(5).toUpper() != QLatin1String("VKLAD"))
                                    return HodnotaSloupce(qint64(0));
                                // mid(6, 4) takes characters 7 to 10. For example, "VKLAD 1998"
                                // gives "1998" and so 1998.
                                return HodnotaSloupce(qint64(text_na_int_nebo_0(radek.mid(6, 4))));
                            })});
}

KrokImportu pred_him()
{
    QList<Prevod> prevody = {cele(QStringLiteral("KOD"))};
    const QStringList ucty = nazvy({"MD_SU", "MD_AU", "MD_ST", "MD_VY", "DAL_SU", "DAL_AU", "DAL_ST", "DAL_VY"});
    // Source columns U1 to U8 map in order onto the eight account parts; i + 1 matches their
    // numbering from 1, so U5 becomes DAL_SU.
    for (qsizetype i = 0; i < ucty.size(); ++i)
        prevody << cele(ucty[i], QStringLiteral("U%1").arg(i + 1));
    // The acquisition cost ("POŘ") is the one value not posted.
    prevody << vlastni(QStringLiteral("UCTOVAT_HODNOTU"), {QStringLiteral("JAKA_HODNOTA")}, [](const CteniZaznamu& z) -> V {
        // The trimmed text is compared after toUpper, which also raises ř, so "poř" gives 0 as
        // well. Every other value, an empty one included, gives 1.
        return HodnotaSloupce(qint64(z.orezany(0).toUpper() == QStringLiteral("POŘ") ? 0 : 1));
    });
    return krok(36, "scUcetniPredpisHim", QStringLiteral("Účetní předpis HIM"), "Inv_maj/PRED_HIM.DB", "PRED_HIM", prevody);
}

} // namespace

// Builds every codebook step afresh on each call, listed in ascending step number. The header
// comment of kroky_importu states the run order of the whole import.
QList<KrokImportu> kroky_ciselniku()
{
    return {dod_odb(),
            staje(),
            banka(),
            adresy(),
            osnova(),
            vykony(),
            strediska(),
            texty(),
            souvztaznosti(),
            cislo_a_nazev(11, "scMistnosti", QStringLiteral("Místnosti"), "Inv_maj/Mistnost.DB", "MISTNOST"),
            cislo_a_nazev(12, "scOsoby", QStringLiteral("Osoby"), "Inv_maj/Osoby.DB", "OSOBY", "JMENO"),
            skupiny_zasob(),
            cislo_a_nazev(14, "scSkupinyMajetek", QStringLiteral("Skupiny majetek"), "Inv_maj/Skupiny.DB", "MA_SKUPINY"),
            dhim(),
            dhim_vyr(),
            druh_poh(),
            cislo_a_nazev(26, "scKalkJed", QStringLiteral("Kalkulační jednotky"), "Ucet/Kalk_jed.DB", "KALK_JED", "TEXT"),
            odb_mist(),
            cenik(),
            pohyby(),
            pred_zas(),
            fnespol(),
            him(),
            pred_him()};
}

namespace {

// A step of the previous version that this version does not convert, found by either its number or
// its check box name.
struct NeprevadenyKrok {
    int cislo;
    const char* zaskrtavatko;
    QString duvod;
};

const QList<NeprevadenyKrok>& neprevadene_kroky()
{
    // Built once, on the first call, and then shared by both lookups.
    static const QList<NeprevadenyKrok> kroky = {
        {33, "cbFAP",
         QStringLiteral("Knihy přijatých faktur předchozí verze se nepřevádějí: tabulka KNIHA v datech této verze už není.")},
        {50, "cbIsp",
         QStringLiteral("Data ISP předchozí verze se nepřevádějí: tabulka ISP v datech této verze už není, pololetí se "
                        "vytvoří a přepočítá v agendě ISP.")}};
    return kroky;
}

} // namespace

QString proc_se_krok_neprevadi(int cislo)
{
    // Searches the list in order; a number not in it gives an empty text, meaning the step is not
    // left out.
    for (const NeprevadenyKrok& k : neprevadene_kroky())
        if (k.cislo == cislo)
            return k.duvod;
    return {};
}

QString proc_se_krok_neprevadi(const QString& zaskrtavatko)
{
    // The check box name must match exactly, case included, to give the reason; any other name
    // gives an empty text.
    for (const NeprevadenyKrok& k : neprevadene_kroky())
        if (zaskrtavatko == QLatin1String(k.zaskrtavatko))
            return k.duvod;
    return {};
}
