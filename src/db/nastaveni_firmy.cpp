/*
 * Declares the company settings fields once, in dialog order, and builds a list of them on first
 * use; reading, checking and saving all walk that list in that order. Each field is read from the
 * definitions at its own date and turned into display text keyed by klic(). The texts are checked
 * against the column limits read from six other settings, turned into stored form and written
 * field by field inside one transaction. The company's name, year and VAT rates are also loaded
 * into Tdm, and its row in the company list is updated.
 */
#include "db/nastaveni_firmy.h"

#include "core/cesty.h"
#include "core/cisla.h"
#include "db/hodnoty.h"
#include "db/tdm.h"
#include "db/transakce.h"

#include <QSqlDatabase>
#include <cmath>
#include <optional>

namespace {

using D = PoleNastaveni::Druh;

// Fields are declared in the order the dialog shows them; the place (tab, page, group) holds
// for the fields that follow until it changes.
class Deklarace {
public:
    // Starting a new place clears the group, so a group never carries over onto another tab or
    // page.
    void misto(const char* karta, const char* stranka = "")
    {
        karta_ = QString::fromUtf8(karta);
        stranka_ = QString::fromUtf8(stranka);
        skupina_.clear();
    }
    // Called with no argument, this ends the current group, so the fields after it have none.
    void skupina(const char* skupina = "") { skupina_ = QString::fromUtf8(skupina); }

    // Appends a copy and returns a reference into pole_. That reference is valid only until the
    // next append, which may reallocate the list, so callers set extra members in the same
    // expression. sloupec labels a column within a row that shares one popisek.
    PoleNastaveni& pole(const char* nazev, D druh, int sirka, const char* popisek, const char* sloupec = "")
    {
        PoleNastaveni p;
        p.nazev = QString::fromLatin1(nazev);
        p.druh = druh;
        p.sirka = sirka;
        p.karta = karta_;
        p.stranka = stranka_;
        p.skupina = skupina_;
        p.popisek = QString::fromUtf8(popisek);
        p.sloupec = QString::fromUtf8(sloupec);
        pole_ << p;
        return pole_.last();
    }
    // Option fields have width 0. posun is the number stored when the text is not an integer;
    // ulozeny_text uses it as the fallback.
    PoleNastaveni& volba(const char* nazev, const char* popisek, QStringList polozky, int posun = 0)
    {
        PoleNastaveni& p = pole(nazev, D::Volba, 0, popisek);
        p.polozky = std::move(polozky);
        p.posun = posun;
        return p;
    }

    // Returns a copy, which pole_nastaveni_firmy keeps as its static list.
    QList<PoleNastaveni> hotovo() { return pole_; }

private:
    QList<PoleNastaveni> pole_;
    QString karta_, stranka_, skupina_;
};

QList<PoleNastaveni> deklaruj()
{
    Deklarace d;
    d.misto("Firma");
    d.pole("fir_ucetni_rok", D::Cele, 4, "Účetní rok");
    d.pole("fir_ic", D::Text, 8, "IČO");
    d.pole("fir_nazev1", D::Text, 100, "Název");
    d.pole("fir_nazev2", D::Text, 100, "Dodatek");
    d.pole("fir_ulice", D::Text, 100, "Ulice");
    d.pole("fir_psc", D::Text, 10, "PSČ");
    d.pole("fir_obec", D::Text, 100, "Obec");
    d.pole("fir_dic", D::Text, 12, "DIČ");
    d.volba("fir_typ_organizace", "Typ organizace", {QStringLiteral("Hospodářská"), QStringLiteral("Příspěvková")});
    d.pole("fir_zapis_v_evidenci", D::Text, 200, "Organizace je zapsána v evidenci");
    d.pole("fir_dir_dat_tarvel7", D::Slozka, 0, "Odpovídající složka dat Tarvel 7");
    // Display-only: the field is read and shown, but saving and the number check skip it.
    d.pole("casovac_obnoveni", D::Cele, 4, "Interval obnovení dat v síti v sekundách").jen_zobrazit = true;

    d.misto("Účetnictví", "Základní nastavení");
    d.skupina("Sazby DPH");
    d.pole("s1", D::Mena, 4, "Základní (%)");
    d.pole("s2", D::Mena, 4, "Snížená (%)");
    d.pole("s3", D::Mena, 4, "Druhá snížená (%)");
    d.skupina();
    d.pole("platce_dph", D::AnoNe, 0, "Plátce DPH");
    d.skupina("Uzavřené měsíce");
    // Thirteen labels for i = 0..12, giving uc_uzav_mes0 for the opening state and
    // uc_uzav_mes1..12 for the months.
    const char* mesice[] = {"Stav k 1.1.", "Leden",    "Únor",  "Březen",   "Duben",   "Květen",  "Červen",
                            "Červenec",    "Srpen",    "Září",  "Říjen",    "Listopad", "Prosinec"};
    for (int i = 0; i <= 12; ++i)
        d.pole(QStringLiteral("uc_uzav_mes%1").arg(i).toLatin1().constData(), D::AnoNe, 0, mesice[i]);
    d.skupina();
    d.pole("uc_doklad_tisk_osob", D::AnoNe, 0, "Tisk jmen zodpovědných osob na účetním dokladu");
    d.pole("uc_doklad_prikazce", D::Text, 50, "Příkazce operace");
    d.pole("uc_doklad_spravce", D::Text, 50, "Správce rozpočtu");
    d.pole("uc_doklad_prubezna_kontrola", D::Text, 50, "Průběžná řídící kontrola");
    d.pole("uc_doklad_nasledna_kontrola", D::Text, 50, "Následná řídící kontrola");

    d.misto("Účetnictví", "Účty");
    d.pole("uc_naklady", D::Ucty, 100, "Náklady");
    d.pole("uc_vynosy", D::Ucty, 100, "Výnosy");
    d.pole("uc_zobr_zust_uctu", D::Ucty, 100, "Zobrazovat zůstatky na účtech");
    d.pole("uc_mat_na_ceste", D::Cele, 3, "Materiál na cestě");
    d.pole("uc_cen_rozd_mat", D::Cele, 3, "Cenový rozdíl materiálu");
    d.pole("uc_odb", D::Cele, 3, "Odběratelé");
    d.pole("uc_dod", D::Cele, 3, "Dodavatelé (neinvestiční)");
    d.pole("uc_pokl", D::Cele, 3, "Pokladna");
    d.pole("uc_dph", D::Cele, 3, "DPH");
    d.skupina("Účty saldokonta");
    d.pole("uc_saldo_dph_odb", D::Ucty, 100, "Sledované ve výkazu DPH", "Odběratelé");
    d.pole("uc_saldo_dph_dod", D::Ucty, 100, "Sledované ve výkazu DPH", "Dodavatelé");
    d.pole("uc_saldo_nedph_odb", D::Ucty, 100, "Nesledované ve výkazu DPH", "Odběratelé");
    d.pole("uc_saldo_nedph_dod", D::Ucty, 100, "Nesledované ve výkazu DPH", "Dodavatelé");
    d.skupina("Účty jdoucí do DPH, ale ne do saldokonta");
    d.pole("uc_dph_nesaldo_prod", D::Ucty, 100, "Prodeje");
    d.pole("uc_dph_nesaldo_nak", D::Ucty, 100, "Nákupy");

    d.misto("Účetnictví", "Finanční úřad");
    // The list's item text is shown, but only its first three characters are stored (see
    // ulozeny_text).
    d.pole("mfcr_c_ufo", D::KodZeSeznamu, 0, "Finančnímu úřadu pro").polozky = financni_urady();
    d.pole("mfcr_c_pracufo", D::Text, 4, "Územní pracoviště v, ve, pro");
    d.volba("mfcr_typ_ds", "Typ daňového subjektu", {QStringLiteral("F - fyzická osoba"), QStringLiteral("P - právnická osoba")});
    d.skupina("Sestavil");
    d.pole("mfcr_sest_prijmeni", D::Text, 36, "Příjmení");
    d.pole("mfcr_sest_jmeno", D::Text, 20, "Jméno");
    d.pole("mfcr_sest_telef", D::Text, 14, "Telefon");
    d.pole("mfcr_email", D::Text, 255, "E-mail");
    d.pole("mfcr_id_dats", D::Text, 7, "ID datové schránky");
    d.skupina("Oprávněná osoba");
    d.pole("mfcr_opr_prijmeni", D::Text, 36, "Příjmení");
    d.pole("mfcr_opr_jmeno", D::Text, 20, "Jméno");
    d.pole("mfcr_opr_postaveni", D::Text, 40, "Vztah k právnické osobě");

    d.misto("Mzdy", "Legislativa");
    d.pole("mz_minimalni_mzda", D::Cele, 6, "Minimální mzda");
    d.pole("mz_sazba_ocr", D::Desetinne, 6, "Sazba OČR");
    // Kept whole, as the definitions and every reader of the value take it.
    d.pole("mz_sazba_ppm", D::Cele, 6, "Sazba PPM");
    d.pole("mz_bonus_maximalni_mesicni", D::Cele, 6, "Bonus maximální měsíční");
    d.pole("mz_max_vz_soc", D::Cele, 7, "Max. VZ roční pro soc. poj.");
    d.pole("mz_max_vz_zdr", D::Cele, 7, "Max. VZ roční pro zdr. poj.");
    d.pole("mz_limit_prijmu_manzela_rocni", D::Cele, 7, "Limit příjmu manžela/ky roční");
    d.pole("mz_sleva_na_skolku_rocni", D::Cele, 7, "Sleva na školku roční");
    d.pole("idx3_duchodce_neplati", D::Cele, 6, "Částka, ze které důchodce neplatí zdravotní pojištění");
    d.pole("mz_hranice_solid_zaklad", D::Cele, 7, "Hranice základu pro solid. daň");
    d.skupina("Fond pojištění");
    d.pole("idx3_proc_soc_prac", D::Desetinne, 6, "Pracovník", "Sociální");
    d.pole("idx3_proc_zdrav_prac", D::Desetinne, 6, "Pracovník", "Zdravotní");
    d.pole("idx3_proc_soc_org", D::Desetinne, 6, "Org. za zaměst.", "Sociální");
    d.pole("idx3_proc_zdrav_org", D::Desetinne, 6, "Org. za zaměst.", "Zdravotní");
    d.skupina("Slevy na dani měsíční");
    d.pole("mz_sleva_na_dani_mesicni_zakladni", D::Cele, 6, "Základní");
    d.pole("mz_sleva_na_dani_mesicni_manzelka", D::Cele, 6, "Manželka");
    d.pole("mz_sleva_na_dani_mesicni_castecne_invalidni", D::Cele, 6, "Částečně invalidní");
    d.pole("mz_sleva_na_dani_mesicni_plne_invalidni", D::Cele, 6, "Plně invalidní");
    d.pole("mz_sleva_na_dani_mesicni_ztpp", D::Cele, 6, "Držitel ZTP/P");
    d.pole("mz_sleva_na_dani_mesicni_student", D::Cele, 6, "Student");
    d.skupina("2. pilíř");
    d.pole("mz_druhy_pilir_prac", D::Desetinne, 6, "Odvod pracovník");
    d.pole("mz_druhy_pilir_pf", D::Desetinne, 6, "Odvod do PF");
    // The one dated family: the first column is the undated value, the others hold from the
    // day the law changed, and each is read at its own date.
    d.skupina("Sleva na děti platná od");
    // This column has no plati_od, so its key is the bare name and it is read at the newest date.
    d.pole("mz_sleva_dite1", D::Cele, 6, "1.", "2000");
    // The undated column is read where no dated row holds yet, or it would show the newest.
    const struct {
        const char* sloupec;
        QDate od;
        QDate cteni;
    } slevy[] = {{"2000", {}, {2000, 1, 1}},
                 {"2015", {2015, 1, 1}, {}},
                 {"5/2016", {2016, 5, 1}, {}},
                 {"7/2017", {2017, 7, 1}, {}}};
    // Children 2 and 3 each get four columns, for 8 fields, labelled "2." and "3. a další".
    for (const char* dite : {"2", "3"})
        for (const auto& s : slevy) {
            PoleNastaveni& p = d.pole((QByteArray("mz_sleva_dite") + dite).constData(), D::Cele, 6,
                                      QByteArray(dite).append(*dite == '2' ? "." : ". a další").constData(), s.sloupec);
            p.plati_od = s.od;
            p.cteni = s.cteni;
        }

    d.misto("Mzdy", "Základní parametry");
    d.pole("idx3_staly_plat_sl", D::Cele, 2, "Stálý plat započítat do sloupce");
    d.skupina("Osobní ohodnocení");
    // Five rows, each with a column number and a text under the labels "Sloup." and "Text".
    for (int i = 1; i <= 5; ++i) {
        const QByteArray radek = QByteArray::number(i);
        d.pole(("idx3_os_oh_sl" + radek).constData(), D::Cele, 2, radek.constData(), "Sloup.");
        d.pole(("idx3_os_oh_text" + radek).constData(), D::Text, 20, radek.constData(), "Text");
    }
    d.skupina("Přesčasy a noční práce");
    d.pole("idx3_prescasy_sloupec", D::Cele, 2, "Přesčasy", "Sloup.");
    d.pole("idx3_prescasy_poradi", D::Cele, 1, "Přesčasy", "Pořadí").napoveda =
        QStringLiteral("(kolikáté v pořadí jsou hodiny)");
    d.pole("idx3_nocni_prace_sloupec", D::Cele, 2, "Noční práce", "Sloup.");
    d.pole("idx3_nocni_prace_poradi", D::Cele, 1, "Noční práce", "Pořadí").napoveda =
        QStringLiteral("(kolikáté v pořadí jsou hodiny)");
    d.skupina("Příspěvek odborovému svazu");
    // Two rows for the union contribution, each a worker range as text and a rate.
    for (const char* i : {"1", "2"}) {
        d.pole((QByteArray("idx3_os") + i).constData(), D::Text, 50, i, "Pro interval pracovníků");
        d.pole((QByteArray("idx3_sazba_os") + i).constData(), D::Desetinne, 6, i, "Sazba").napoveda =
            QStringLiteral("0,01 až 0,99 pro procenta, 1 a více pro Kč, 0 nesráží se");
    }
    d.skupina("Sledované sloupce");
    d.pole("idx3_sledovany_sloupec_dov", D::Cele, 2, "Dovolená");
    d.pole("idx3_sledovany_sloupec_propl_dov", D::Cele, 2, "Proplacená dovolená");
    d.pole("idx3_sledovany_sloupec_nepl_volno", D::Cele, 2, "Neplacené volno");
    d.skupina("Sloupce náhrad pracovní neschopnosti");
    d.pole("mz_nahrada_nemoc_sloupec", D::Cele, 2, "Nemoc");
    d.pole("mz_nahrada_karantena_sloupec", D::Cele, 2, "Karanténa");
    d.pole("mz_nahrada_ocr_sloupec", D::Cele, 2, "OČR");
    d.pole("mz_nahrada_ppm_sloupec", D::Cele, 2, "PPM");
    d.skupina("Volitelná hlediska");
    for (int i = 1; i <= 10; ++i)
        d.pole(QByteArray("idx3_volit_text").append(QByteArray::number(i)).constData(), D::Text, 20,
               QByteArray::number(i).constData());
    d.skupina();
    d.pole("idx3_proplacime_soc_davky", D::AnoNe, 0, "Organizace proplácí nemocenské dávky");
    d.pole("mz_vstup_do_uzavrenych_mesicu", D::AnoNe, 0, "Vstup do uzavřených měsíců");

    d.misto("Mzdy", "Pojištění, daně a účtování");
    d.skupina("Sloupce hrubých mezd, které NEJDOU do");
    d.pole("mz_nejde_do_pojisteni_soc", D::Text, 50, "Sociální pojištění");
    d.pole("mz_nejde_do_pojisteni_zdr", D::Text, 50, "Zdravotní pojištění");
    d.pole("mz_nejde_do_pojisteni_dan", D::Text, 50, "Daně");
    d.skupina("Penzijní připojištění placené organizací");
    d.pole("idx3_pf_podnik_davky", D::Cele, 2, "Sloupec Dávek (modul 5)");
    d.pole("idx3_pf_podnik_srazky", D::Cele, 2, "Sloupec Srážek (modul 10)");
    d.skupina();
    d.pole("mz_limit_vydelkua", D::Cele, 7, "Limit výdělku A");
    d.pole("mz_limit_vydelkub", D::Cele, 7, "Limit výdělku B");

    d.misto("Mzdy", "ČSSZ");
    d.skupina("Údaje přidělené ČSSZ");
    d.pole("mz_cssz_okres", D::Text, 3, "Číslo okresu");
    d.pole("mz_cssz_vs", D::Text, 10, "Přidělený variabilní symbol");
    d.skupina("Program pro komunikaci s Portálem veřejné správy");
    d.pole("mz_pvs_program", D::Text, 255, "Komunikační program");
    d.pole("mz_pvs_parametry", D::Text, 20, "Parametry příkaz. řádku");
    d.skupina("Redukční hranice");
    // 3 × 5 = 15 fields. Each name appears five times with a different plati_od, so the keys
    // differ only by suffix, e.g. "mz_redukcni_hranice1_20130101" through "..._20170101".
    for (int i = 1; i <= 3; ++i)
        for (int rok = 2013; rok <= 2017; ++rok)
            d.pole(QByteArray("mz_redukcni_hranice").append(QByteArray::number(i)).constData(), D::Desetinne, 7,
                   QByteArray::number(i).append('.').constData(), QByteArray::number(rok).constData())
                .plati_od = QDate(rok, 1, 1);
    d.skupina("Redukční procento");
    for (int i = 1; i <= 3; ++i)
        d.pole(QByteArray("mz_redukcni_procento").append(QByteArray::number(i)).constData(), D::Cele, 3,
               QByteArray("Pro ").append(QByteArray::number(i)).append(". hranici").constData());
    d.skupina("Následné redukční procento");
    d.pole("mz_redukce_nemoca", D::Cele, 3, "Pro nemoc", "1-3. den");
    d.pole("mz_redukce_nemocb", D::Cele, 3, "Pro nemoc", "4-14. den");
    d.pole("mz_redukce_karantenaa", D::Cele, 3, "Pro karanténu", "1-3. den");
    d.pole("mz_redukce_karantenab", D::Cele, 3, "Pro karanténu", "4-14. den");
    d.skupina("Sazba nemocenského (pro starší nemoci)");
    d.pole("mz_sazba_nemocenskeho_1az3", D::Desetinne, 6, "1. až 3. den");
    d.pole("mz_sazba_nemocenskeho_4az30", D::Desetinne, 6, "4. až 30. den");
    d.pole("mz_sazba_nemocenskeho_31az60", D::Desetinne, 6, "31. až 60. den");
    d.pole("mz_sazba_nemocenskeho_61vice", D::Desetinne, 6, "61. a další den");
    d.skupina();
    // posun 1 means a text that is not an integer is stored as 1.
    d.volba("mz_cssz_kod_sazby_pojistneho", "Kód sazby pojistného (ČSSZ)",
            {QStringLiteral("1=základní"), QStringLiteral("2=zvýšená")}, 1);

    d.misto("Zásoby");
    d.pole("idx4_vydej_zacina", D::Cele, 2, "Výdej od pohybu");
    d.pole("idx4_nevyfakturovane_dodavky", D::Text, 100, "Do nevyfakturovaných dodávek zařadit druhy pohybu");
    d.pole("idx4_povinne_vykony", D::Text, 100, "Výkony povinně zadávat u pohybů");
    d.pole("idx4_fakturace_pohyby", D::Text, 100, "Do fakturace zařadit druhy pohybu");
    d.pole("idx4_fakturace_mat_sk", D::Text, 100, "Do fakturace zařadit materiálové skupiny");
    d.pole("idx4_prevod_plus", D::Cele, 2, "Druh pohybu pro převod plus");
    d.pole("idx4_prevod_minus", D::Cele, 2, "Druh pohybu pro převod mínus");
    d.pole("idx4_majetkove_ucty", D::AnoNe, 0, "Sledování Majetkových účtů podle středisek");
    d.pole("idx4_nakladove_ucty", D::AnoNe, 0, "Sledování Nákladových účtů podle středisek");
    d.volba("idx4_zaporny_stav", "Povolení záporných stavů",
            {QStringLiteral("Ano"), QStringLiteral("Ne"), QStringLiteral("Individuálně")});
    d.skupina("Indikace");
    for (int i = 1; i <= 4; ++i) {
        const QByteArray c = QByteArray::number(i);
        const QByteArray radek = "Indikace " + c;
        d.pole(("idx4_indikace" + c).constData(), D::Text, 15, radek.constData(), "Název");
        d.pole(("idx4_indikace" + c + "_povinna").constData(), D::AnoNe, 0, radek.constData(), "Povinný").napoveda =
            QStringLiteral("Indikace je povinná pouze u povinného výkonu.");
    }
    d.skupina();
    d.pole("idx4_indikace_ke_zuctovani", D::Cele, 1, "Do účetnictví se přenáší indikace číslo");
    d.pole("idx4_kde_je_ucetnictvi", D::Text, 1, "Účetnictví na disku");

    d.misto("Majetek");
    d.pole("idx5_danove_hodnoty", D::AnoNe, 0, "Sledovat daňové údaje");
    return d.hotovo();
}

// Whitespace is trimmed first. An empty text, a non-integer text, or a value outside int gives
// nullopt.
std::optional<int> cele_cislo(const QString& text)
{
    bool ok = false;
    const int cislo = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(cislo) : std::nullopt;
}

// Empty text is refused here before je_float is asked, so an empty decimal field is never taken as
// a number.
std::optional<double> desetinne_cislo(const QString& text)
{
    if (text.trimmed().isEmpty() || !je_float(text))
        return std::nullopt;
    return text_na_float(text);
}

// Only integer, decimal and money fields are checked; every other kind passes.
bool je_cislo(const PoleNastaveni& p, const QString& text)
{
    switch (p.druh) {
    case D::Cele:
        return cele_cislo(text).has_value();
    case D::Desetinne:
    case D::Mena:
        return desetinne_cislo(text).has_value();
    default:
        return true;
    }
}

// Decimal comma, no thousands separator, no trailing zeros.
QString desetinny_text(double cislo, int desetin)
{
    // Trailing zeros are cut only after a comma, so "100" keeps its zeros. With 4 decimals,
    // "21,5000" becomes "21,5" and "15,0000" becomes "15," and then "15"; a rounded "-0" becomes
    // "0".
    QString text = text_cisla(cislo, desetin, false);
    if (text.contains(QLatin1Char(','))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

// The date suffix separates the dated columns that share one name, e.g. mz_redukcni_hranice2 from
// 1.1.2016 has the key "mz_redukcni_hranice2_20160101". Undated fields use their plain name.
QString PoleNastaveni::klic() const
{
    return plati_od.isValid() ? nazev + QLatin1Char('_') + plati_od.toString(QStringLiteral("yyyyMMdd")) : nazev;
}

// Only the tab, not the page, leads the text, then the non-empty group, label and column joined by
// " - ", e.g. "Mzdy: Fond pojištění - Pracovník - Sociální".
QString PoleNastaveni::popis() const
{
    QStringList casti;
    for (const QString& c : {skupina, popisek, sloupec})
        if (!c.isEmpty())
            casti << c;
    return karta + QStringLiteral(": ") + casti.join(QStringLiteral(" - "));
}

const QList<PoleNastaveni>& pole_nastaveni_firmy()
{
    // The function-local static is built on the first call and kept for the life of the program,
    // so pointers and references into it stay valid.
    static const QList<PoleNastaveni> pole = deklaruj();
    return pole;
}

// Linear search by key; it returns the first match, or nullptr when no field has that key.
const PoleNastaveni* pole_nastaveni(const QString& klic)
{
    for (const PoleNastaveni& p : pole_nastaveni_firmy())
        if (p.klic() == klic)
            return &p;
    return nullptr;
}

QStringList financni_urady()
{
    // An item's position in this list is the index that polozka_uradu returns.
    return {QStringLiteral("451  - Praha"),
            QStringLiteral("452 - Středočeský kraj"),
            QStringLiteral("453 - Jihočeský kraj"),
            QStringLiteral("454 - Plzeňský kraj"),
            QStringLiteral("455 - Karlovarský kraj"),
            QStringLiteral("456 - Ústecký kraj"),
            QStringLiteral("457 - Liberecký kraj"),
            QStringLiteral("458 - Královohradecký kraj"),
            QStringLiteral("459 - Pardubický kraj"),
            QStringLiteral("460 - Kraj Vysočina"),
            QStringLiteral("461 - Jihomoravký kraj"),
            QStringLiteral("462 - Olomoucký kraj"),
            QStringLiteral("463 - Moravskoslezský kraj"),
            QStringLiteral("464 - Zlínský kraj"),
            QStringLiteral("013 - Specializovaný úřad")};
}

int polozka_uradu(const QString& kod)
{
    // Every item contains an empty string, so without this check an empty code would match the
    // first item.
    if (kod.isEmpty())
        return -1;
    const QStringList urady = financni_urady();
    for (int i = 0; i < urady.size(); ++i)
        if (urady[i].contains(kod))
            return i;
    return -1;
}

Vysledek<TextyNastaveni> nacti_nastaveni_firmy(const QSqlDatabase& db, const DatovyPaket& definice)
{
    // The reader is kept alive for the whole loop, around every precti_hodnotu call.
    SpolecneCteni cteni(db);
    TextyNastaveni texty;
    for (const PoleNastaveni& p : pole_nastaveni_firmy()) {
        // Date precedence: an explicit read date first, then the field's own plati_od, then the
        // newest date.
        const QDate datum = p.cteni.isValid() ? p.cteni : p.plati_od.isValid() ? p.plati_od : nejnovejsi_datum();
        auto hodnota = precti_hodnotu(db, definice, p.nazev, datum);
        // The first failed read ends the load and returns that error; no partial map is returned.
        if (!hodnota)
            return Chyba{hodnota.chyba()};
        QString text = hodnota->text;
        if (p.druh == D::Mena) {
            // Money is shown as it is kept, to four decimals; a stored text that is no number is
            // shown as it is, for the checks to name.
            if (const auto cislo = desetinne_cislo(text))
                text = desetinny_text(*cislo, 4);
        } else if (p.druh == D::AnoNe) {
            // Any stored text other than "1", including an empty one, is shown as "0".
            text = text == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
        }
        texty.insert(p.klic(), text);
    }
    return texty;
}

// Six column limits are read at the newest date, and a missing or non-integer value counts as 0.
// They fill MezeSloupcu by position, so the order of nazvy must match its members.
Vysledek<MezeSloupcu> nacti_meze_sloupcu(const QSqlDatabase& db, const DatovyPaket& definice)
{
    SpolecneCteni cteni(db);
    int meze[6] = {};
    const char* nazvy[] = {"idx3_modul1", "idx3_modul2", "idx3_modul7", "idx3_modul8", "idx3_modul13", "idx3_modul14"};
    for (int i = 0; i < 6; ++i) {
        const QString nazev = QString::fromLatin1(nazvy[i]);
        auto hodnota = precti_hodnotu(db, definice, nazev, nejnovejsi_datum());
        if (!hodnota)
            return Chyba{hodnota.chyba()};
        meze[i] = cele_cislo(hodnota->text).value_or(0);
    }
    return MezeSloupcu{meze[0], meze[1], meze[2], meze[3], meze[4], meze[5]};
}

QStringList chyby_nastaveni_firmy(const TextyNastaveni& texty, const MezeSloupcu& meze,
                                  const std::function<bool(const QString&)>& slozka_existuje)
{
    // A text that will not parse where a number is required ends the check at once, adding the
    // general message to those found so far. A key missing from texty reads as empty and ends it
    // the same way.
    QStringList chyby;
    const QString nelze = QStringLiteral("Chyba zadávání údajů.");
    const auto text = [&](const char* klic) { return texty.value(QString::fromLatin1(klic)); };
    // Column 0 means unused and always passes. With limits 1-20, 0 and 20 pass and 21 fails.
    const auto v_rozsahu = [](int sloupec, int od, int po) { return sloupec == 0 || (sloupec >= od && sloupec <= po); };

    const auto rok = cele_cislo(text("fir_ucetni_rok"));
    if (!rok)
        return chyby << nelze;
    // Only years 2000 through 2500 are accepted.
    if (*rok <= 1999 || *rok >= 2501)
        chyby << QStringLiteral("Firma: Účetní rok musí být vyplněn.");
    if (text("fir_nazev1").trimmed().isEmpty())
        chyby << QStringLiteral("Firma: Název musí být vyplněn.");
    if (text("fir_ic").trimmed().isEmpty())
        chyby << QStringLiteral("Firma: IČ musí být vyplněno.");
    const QString slozka = text("fir_dir_dat_tarvel7").trimmed();
    // An empty folder is allowed; only a folder that was entered must exist.
    if (!slozka.isEmpty() && !slozka_existuje(slozka))
        chyby << QStringLiteral("Firma: Odpovídající složka dat Tarvel7 musí existovat.");

    const auto indikace = cele_cislo(text("idx4_indikace_ke_zuctovani"));
    if (!indikace)
        return chyby << nelze;
    // Accepts indication numbers 0 to 4.
    if (*indikace < 0 || *indikace > 4)
        chyby << QStringLiteral("Zásoby: Indikace pro přenos do účetnictví v rozsahu 0-4.");

    const QString hrube = QStringLiteral("%1-%2").arg(meze.hrube_od).arg(meze.hrube_do);
    const auto staly = cele_cislo(text("idx3_staly_plat_sl"));
    if (!staly)
        return chyby << nelze;
    if (!v_rozsahu(*staly, meze.hrube_od, meze.hrube_do))
        chyby << QStringLiteral("Mzdy: \"Stálý plat započítat do sloupce\" musí být v rozsahu %1 (Hrubé mzdy), nebo 0.")
                     .arg(hrube);
    // All five columns must parse before one shared message is given for any column out of range.
    bool ohodnoceni_v_rozsahu = true;
    for (int i = 1; i <= 5; ++i) {
        const auto sloupec = cele_cislo(texty.value(QStringLiteral("idx3_os_oh_sl%1").arg(i)));
        if (!sloupec)
            return chyby << nelze;
        ohodnoceni_v_rozsahu = ohodnoceni_v_rozsahu && v_rozsahu(*sloupec, meze.hrube_od, meze.hrube_do);
    }
    if (!ohodnoceni_v_rozsahu)
        chyby << QStringLiteral(
                     "Mzdy: Všechny sloupce \"Osobního ohodnocení\" musí být v rozsahu %1 (Hrubé mzdy), nebo 0.")
                     .arg(hrube);

    const struct {
        const char* klic;
        const char* popis;
    } fondy[] = {{"idx3_proc_soc_prac", "Pracovník - Sociální"},
                 {"idx3_proc_soc_org", "Org. za zaměst. - Sociální"},
                 {"idx3_proc_zdrav_prac", "Pracovník - Zdravotní"},
                 {"idx3_proc_zdrav_org", "Org. za zaměst. - Zdravotní"}};
    for (const auto& f : fondy) {
        const auto sazba = desetinne_cislo(text(f.klic));
        if (!sazba)
            return chyby << nelze;
        // Each fund rate must be strictly positive, so 0 is refused as well as negatives.
        if (*sazba <= 0)
            chyby << QStringLiteral("Mzdy: \"Fond pojištění - %1\" musí být > 0.").arg(QString::fromUtf8(f.popis));
    }

    const auto davky = cele_cislo(text("idx3_pf_podnik_davky"));
    const auto srazky = cele_cislo(text("idx3_pf_podnik_srazky"));
    if (!davky || !srazky)
        return chyby << nelze;
    // Both columns or neither: for example, 5 and 0 is refused, while 0 and 0 or 5 and 7 pass this
    // test.
    if ((*davky == 0) != (*srazky == 0))
        chyby << QStringLiteral(
            "Mzdy: Sloupce penzijního připojištění \"Dávky\" a \"Srážky\" musí být zadány obě, nebo žádná.");
    // The range checks run even when the pair test failed, so one entry can produce two messages.
    if (!v_rozsahu(*davky, meze.davky_od, meze.davky_do))
        chyby << QStringLiteral("Mzdy: Sloupce penzijního připojištění \"Dávky\" musí být v rozsahu %1-%2 (Dávky), nebo 0.")
                     .arg(meze.davky_od)
                     .arg(meze.davky_do);
    if (!v_rozsahu(*srazky, meze.srazky_od, meze.srazky_do))
        chyby << QStringLiteral("Mzdy: Sloupce penzijního připojištění \"Srážky\" musí být v rozsahu %1-%2")
                     .arg(meze.srazky_od)
                     .arg(meze.srazky_do);

    // Every other number is checked too: saving it would otherwise fail half way.
    for (const PoleNastaveni& p : pole_nastaveni_firmy())
        if (!p.jen_zobrazit && !je_cislo(p, texty.value(p.klic())))
            chyby << QStringLiteral("%1 musí být číslo.").arg(p.popis());
    return chyby;
}

// Turns display text into the text stored for the field's kind. Numbers that do not parse become 0
// (options become posun). A list code keeps its first three characters, so "451  - Praha" gives
// "451". Text and account fields are stored unchanged.
QString ulozeny_text(const PoleNastaveni& p, const QString& text)
{
    switch (p.druh) {
    case D::Cele:
        return QString::number(cele_cislo(text).value_or(0));
    case D::Desetinne:
        // Passes -1 decimals, unlike the fixed 4 used for money.
        return desetinny_text(desetinne_cislo(text).value_or(0), -1);
    case D::Mena:
        return desetinny_text(desetinne_cislo(text).value_or(0), 4);
    case D::AnoNe:
        return text == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    case D::Volba:
        return QString::number(cele_cislo(text).value_or(p.posun));
    case D::KodZeSeznamu:
        return text.left(3);
    case D::Slozka:
        return bez_koncoveho_oddelovace(text);
    case D::Text:
    case D::Ucty:
        break;
    }
    return text;
}

Stav uloz_nastaveni_firmy(const QSqlDatabase& db, const DatovyPaket& definice, const TextyNastaveni& texty)
{
    // Fields are written one by one, and potvrd runs only after every write has succeeded.
    Transakce transakce(db);
    for (const PoleNastaveni& p : pole_nastaveni_firmy()) {
        // Display-only fields and keys absent from texty are skipped, so a map holding some keys
        // writes only those fields.
        if (p.jen_zobrazit || !texty.contains(p.klic()))
            continue;
        // Dated columns are written at their plati_od and undated ones at the newest date,
        // matching where nacti_nastaveni_firmy reads them, except for fields whose read date is
        // set explicitly.
        const auto zapsano = zapis_hodnotu(db, definice, p.nazev, p.plati_od.isValid() ? p.plati_od : nejnovejsi_datum(),
                                           ulozeny_text(p, texty.value(p.klic())));
        if (!zapsano)
            return Chyba{QStringLiteral("%1: %2").arg(p.popis(), zapsano.chyba())};
    }
    return transakce.potvrd();
}

Stav nacti_udaje_firmy(Tdm& dm)
{
    // All five values are read before any error is checked, and the first non-empty error in this
    // order is returned. dm is only changed once all five reads have succeeded.
    const auto nazev = dm.hodnota_text(QStringLiteral("fir_nazev1"), nejnovejsi_datum());
    const auto rok = dm.hodnota_int(QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
    // The rates are kept as money: a reduced rate with decimals must not make the company
    // impossible to open.
    const auto s1 = dm.hodnota_mena(QStringLiteral("s1"), nejnovejsi_datum());
    const auto s2 = dm.hodnota_mena(QStringLiteral("s2"), nejnovejsi_datum());
    const auto s3 = dm.hodnota_mena(QStringLiteral("s3"), nejnovejsi_datum());
    for (const QString& c : {nazev.chyba(), rok.chyba(), s1.chyba(), s2.chyba(), s3.chyba()})
        if (!c.isEmpty())
            return Chyba{c};
    dm.nazev_firmy = *nazev;
    dm.ucetni_rok = *rok;
    // The money rates are rounded to whole percent by qRound, so 12.5 becomes 13 and 10.4 becomes
    // 10.
    dm.s1 = qRound(*s1);
    dm.s2 = qRound(*s2);
    dm.s3 = qRound(*s3);
    return hotovo();
}

Stav obnov_udaje_firmy(Tdm& dm)
{
    ZKUS(nacti_udaje_firmy(dm));
    // The title is the year, four spaces, then the company name; it is sent to listeners before
    // the company list is touched.
    dm.titulek_firmy = QString::number(dm.ucetni_rok) + QStringLiteral("    ") + dm.nazev_firmy;
    Q_EMIT dm.titulek_firmy_zmenen(dm.titulek_firmy);
    const QString soubor = QStringLiteral("SOUBOR");
    for (qsizetype i = 0; i < dm.tbFirmy.pocet(); ++i)
        if (dm.tbFirmy.hodnota(i, soubor).toString().compare(dm.aktualni_firma, Qt::CaseInsensitive) == 0) {
            dm.tbFirmy.nastav(i, QStringLiteral("NAZEV"), dm.nazev_firmy);
            dm.tbFirmy.nastav(i, QStringLiteral("ROK"), dm.ucetni_rok);
        }
    // Sorting follows the update because a changed name or year can move the row; the list is then
    // saved, and that result is returned.
    dm.tbFirmy.serad({{QStringLiteral("NAZEV")}, {QStringLiteral("ROK"), true}});
    return dm.uloz_firmy();
}
