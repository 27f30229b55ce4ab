#include "app/akce_menu.h"

namespace {

using D = DruhAkce;

PopisAkce a(const char* nazev, const char* titulek, const char* formular, D druh = D::Agenda,
            const char* napoveda = "", const char* popis = "", QStringList klavesy = {})
{
    return {QString::fromUtf8(nazev), QString::fromUtf8(titulek), klavesy, QString::fromUtf8(napoveda),
            QString::fromUtf8(popis), QString::fromUtf8(formular), druh};
}

QList<PopisAkce> sestav_akce()
{
    return {
        a("acDomu", "Domů", "", D::Vlastni, "Návrat zpět do hlavní nabídky.", "", {"Esc"}),
        a("acFirma", "Vyber aktivní firmu", "TForm76"),
        // Kancelář
        a("acAdresar", "Adresář", "TForm2", D::AgendaDatabaze),
        a("acInformace", "Informace", "TForm80", D::AgendaDatabaze,
          "Zaznamenejte si různorodé informace do jediného systému a rychle je opět vyhledejte."),
        a("acMajetkovePodily", "Majetkové podíly", "TForm83", D::AgendaDatabaze, "Tzv. desetiny",
          "Evidujte majetkové podíly vašich pracovníků a evidujte jejich čerpání."),
        a("acCeskaPosta", "Česká pošta", "TForm170"),
        // Účetnictví
        a("acUcetniPredpis", "Účetní předpis", "TForm120", D::DialogDatabaze),
        a("acPokladna", "Pokladna", "TForm135"),
        a("acTiskUcetnihoDeniku", "Tisk účetního deníku", "TForm89", D::DialogDatabaze),
        a("acKontrolniHlaseni", "Kontrolní hlášení", "TForm149", D::DialogDatabaze),
        a("acPriznaniDph", "Přiznání k DPH", "TFPriznaniDph", D::DialogDatabaze),
        a("acSouhrnneHlaseni", "Souhrnné hlášení", "TForm159", D::DialogDatabaze),
        a("acUcetniDenik", "Účetní deník", "TForm86", D::AgendaDatabaze),
        a("acStrediska", "Střediska", "TForm7"),
        a("acPovoleneVykony", "Povolené výkony", "TForm9"),
        a("acSouvztaznosti", "Souvztažnosti", "TForm13"),
        a("acPredsazovaneTexty", "Předsazované texty", "TForm11"),
        a("acKalkulacniJednotky", "Kalkulační jednotky", "TForm6"),
        a("acUctovyRozvrh", "Účtový rozvrh", "TForm4"),
        a("acTiskUcetnichDokladu", "Tisk účetních dokladů", "TForm105", D::DialogDatabaze),
        a("acHlavniKniha", "Hlavní kniha", "TForm15", D::DialogDatabaze),
        a("acPokladniKniha", "Pokladní kniha", "TForm96", D::DialogDatabaze),
        a("acPohybyNaUctu", "Pohyby na účtu", "TForm16", D::DialogDatabaze),
        // Mzdy
        a("acDochazkaCinnosti", "Docházka činnosti", "TForm143"),
        a("acVyplatniListiny", "Výplatní listiny", "TForm112"),
        a("acPracovnici", "Pracovníci", "TForm93"),
        a("acPracovniKancelar", "Pracovní kalendář", "TForm38"),
        a("acSvatky", "Svátky", "TForm61"),
        a("acUzaverkyMezd", "Uzávěrky mezd", "TForm72"),
        a("acHrube", "Hrubé", "TForm111"),
        a("acBlok", "Blok", "TForm109"),
        a("acStroje", "Stroje", "TForm27"),
        a("acPojistovnyFondy", "Pojišťovny a fondy", "TForm29"),
        a("acExterniVstup", "Externí vstup", "TForm31"),
        a("acFixniPolozky", "Fixní položky", "TForm35"),
        a("acISP", "ISP", "TForm94"),
        a("acEPodani", "e-Podání", "TForm127"),
        a("acISPV", "ISPV", "TForm131", D::Agenda, "Informační systém o průměrném výdělku"),
        // Majetek
        a("acMistnosti", "Místnosti", "TForm49", D::AgendaDatabaze),
        a("acOsoby", "Osoby", "TForm51", D::AgendaDatabaze),
        a("acSkupinyDhim", "Skupiny DHIM", "TForm53", D::AgendaDatabaze),
        a("acDrobnyMajetek", "Drobný majetek", "TForm26", D::AgendaDatabaze),
        a("acDrobnyMajetekVyrazeny", "Drobný majetek vyřazený", "TForm58", D::AgendaDatabaze),
        a("acDlouhodobyMajetek", "Dlouhodobý majetek", "TForm121", D::AgendaDatabaze),
        a("acUcetniPredpisHIM", "Účetní předpis HIM", "TForm125", D::AgendaDatabaze),
        // Faktury
        a("acFakturyVydane", "Faktury vydané", "TForm55", D::AgendaDatabaze),
        a("acFakturyPrijate", "Faktury přijaté", "TForm165", D::AgendaDatabaze),
        a("acVlastniBankovniUcty", "Vlastní bankovní účty", "TForm17", D::AgendaDatabaze),
        a("acBankovniVypisy", "Bankovní výpisy", "TForm107", D::AgendaDatabaze),
        a("acServisniChod1", "Servisní chod SCh1 @ 6.3.2021", "TForm168", D::DialogDatabaze),
        // Zásoby
        a("acNeskladovePolozky", "Neskladové položky", "TForm62"),
        a("acCenik", "Ceník", "TForm22"),
        a("acOdbernaMista", "Odběrná místa", "TForm115"),
        a("acMaterialoveSkupiny", "Materiálové skupiny", "TForm19"),
        a("acDruhyPohybu", "Druhy pohybů", "TForm113", D::AgendaDatabaze),
        a("acProhlizeniPohybu", "Prohlížení pohybů", "TForm117", D::AgendaDatabaze),
        a("acTiskCeniku", "Tisk ceníku", "TForm119", D::DialogDatabaze),
        a("acZruseniSkladoveFakturace", "Zrušení skladové fakturace", "TForm161", D::DialogDatabaze),
        // Zvířata
        a("acAdresarVeZviratech", "Adresář ve zvířatech", "TForm40", D::AgendaDatabaze),
        a("acZvirataPovoleneDruhyPohybu", "Povolené druhy pohybu", "TForm42", D::AgendaDatabaze),
        a("acStaje", "Stáje", "TForm44", D::AgendaDatabaze),
        a("acKategorie", "Kategorie", "TForm46", D::AgendaDatabaze),
        // Obslužné
        a("acNastaveniUcetnihoData", "Změna účetního data", "TForm65", D::Dialog,
          "Dočasná změna účetního data, pokud přidáváte více záznamů se stejným datem pořízení."),
        a("acCiselneRady", "Číselné řady", "TForm25"),
        a("acImportT7", "Import z Tarvel7", "TForm73"),
        a("acRocniPrevod", "Roční převod", "TForm175"),
        a("acZalohujHned", "Zálohuj hned", "", D::Vlastni),
        a("acAnalyzaZaloh", "Analýza záloh", "TForm176"),
        // Nastavení
        a("acNastaveniProgramu", "Nastavení programu", "TForm79", D::Dialog,
          "Nastevení vzhledu a chování programu. Nastavení je společné pro všechny uživatele tohoto počítače a programu."),
        a("acNastaveniFirmy", "Nastavení firmy", "TForm85", D::DialogDatabaze),
        a("acPrepniPanelFiltr", "Zobrazit / skrýt panel Filtru", "", D::Vlastni, "", "", {"F3", "Ctrl+F"}),
        a("acPrepniPanelNastaveni", "Zobrazit / skrýt panel Nastavení agendy", "", D::Vlastni, "", "", {"F4"}),
        // Pomoc
        a("acUzivatelskaPrirucka", "Uživatelská příručka", "", D::Vlastni,
          "Uživatelská příručka programu pro zobrazení a tisk ve formátu PDF"),
        a("acZmenyVProgramu", "Změny v programu", "TForm164", D::Agenda,
          "Přehled změn v programu v jednotlivých modulech."),
        a("acVzdalenaPomoc", "Vzdálená pomoc", "", D::Vlastni, "Spuštění programu pro vzdálenou pomoc RustDesk."),
        a("acWeboveStranky", "Webové stránky", "", D::Vlastni),
        a("acKonec", "Konec", "", D::Vlastni, "Zavřít firmu a ukončit program.", "", {"Alt+F4"}),
        // Developer
        a("acXmlSablony", "XML šablony", "TForm37", D::Dialog),
        a("acTabulky", "Tabulky", "TForm108", D::DialogDatabaze),
        a("acHodnoty", "Hodnoty", "TForm70", D::AgendaDatabaze),
        // Not in the menu: keys of the main window.
        a("acVystupy", "Výstupy (tisky a export)", "", D::Vlastni, "", "", {"F1"}),
        a("acDeveloper", "", "", D::Vlastni, "", "", {"Ctrl+D"}),
    };
}

QList<PolozkaMenu> sestav_menu()
{
    using P = PolozkaMenu::Druh;
    auto menu = [](const char* titulek, const char* nazev, QStringList akce, const char* napoveda = "") {
        return PolozkaMenu{P::Menu, QString::fromUtf8(titulek), QString::fromUtf8(nazev),
                           QString::fromUtf8(napoveda), akce};
    };
    return {
        {P::Akce, {}, QStringLiteral("acFirma"), {}, {}},
        {P::Mezera, {}, QStringLiteral("miMezera1"), {}, {}},
        menu("Kancelář", "miKancelar", {"acAdresar", "acInformace", "acMajetkovePodily", "acCeskaPosta"}),
        menu("Účetnictví", "miUcetnictvi",
             {"acUcetniPredpis", "acPokladna", "acTiskUcetnihoDeniku", "acKontrolniHlaseni", "acPriznaniDph", "acSouhrnneHlaseni",
              "acUcetniDenik", "acStrediska", "acPovoleneVykony", "acSouvztaznosti", "acPredsazovaneTexty",
              "acKalkulacniJednotky", "acUctovyRozvrh", "acTiskUcetnichDokladu", "acHlavniKniha",
              "acPokladniKniha", "acPohybyNaUctu"}),
        menu("Mzdy", "miMzdy",
             {"acDochazkaCinnosti", "acVyplatniListiny", "acPracovnici", "acPracovniKancelar", "acSvatky",
              "acUzaverkyMezd", "acHrube", "acBlok", "acStroje", "acPojistovnyFondy", "acExterniVstup",
              "acFixniPolozky", "acISP", "acEPodani", "acISPV"}),
        menu("Majetek", "miMajetek",
             {"acMistnosti", "acOsoby", "acSkupinyDhim", "acDrobnyMajetek", "acDrobnyMajetekVyrazeny",
              "acDlouhodobyMajetek", "acUcetniPredpisHIM"}),
        menu("Faktury", "miFaktury",
             {"acFakturyVydane", "acFakturyPrijate", "acVlastniBankovniUcty", "acBankovniVypisy",
              "acServisniChod1"}),
        menu("Zásoby", "miZasoby",
             {"acNeskladovePolozky", "acCenik", "acOdbernaMista", "acMaterialoveSkupiny", "acDruhyPohybu",
              "acProhlizeniPohybu", "acTiskCeniku", "acZruseniSkladoveFakturace"}),
        menu("Zvířata", "miZvirata", {"acAdresarVeZviratech", "acZvirataPovoleneDruhyPohybu", "acStaje", "acKategorie"}),
        menu("Obslužné", "miObsluzne",
             {"acNastaveniUcetnihoData", "acCiselneRady", "acImportT7", "acRocniPrevod", "acZalohujHned",
              "acAnalyzaZaloh"}),
        {P::Mezera, {}, QStringLiteral("miMezera2"), {}, {}},
        menu("Nastavení", "miNastaveni",
             {"acNastaveniProgramu", "acNastaveniFirmy", "-", "acPrepniPanelFiltr", "acPrepniPanelNastaveni"}),
        menu("Pomoc", "miPomoc", {"acUzivatelskaPrirucka", "acZmenyVProgramu", "acVzdalenaPomoc", "acWeboveStranky"},
             "Agendy napomáhající provozování programu."),
        menu("Developer", "miDeveloper", {"acXmlSablony", "acTabulky", "acHodnoty"}),
        {P::Akce, {}, QStringLiteral("acDomu"), QStringLiteral("Návrat zpět do hlavní nabídky programu (na hlavní panel)."), {}},
        {P::Akce, {}, QStringLiteral("acKonec"), {}, {}},
    };
}

} // namespace

const QList<PopisAkce>& popisy_akci()
{
    static const QList<PopisAkce> akce = sestav_akce();
    return akce;
}

const PopisAkce* najdi_popis_akce(const QString& nazev)
{
    for (const auto& popis : popisy_akci())
        if (popis.nazev == nazev)
            return &popis;
    return nullptr;
}

const QList<PolozkaMenu>& polozky_menu()
{
    static const QList<PolozkaMenu> menu = sestav_menu();
    return menu;
}
