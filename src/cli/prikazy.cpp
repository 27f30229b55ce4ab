/*
 * Turns tarvel-cli's command line into one run of one command and its exit code: 0 for success, 1
 * for a failed job, 2 for wrong usage. spust_cli finds the table row whose words start the
 * arguments and answers --help itself. It has rozloz_argumenty read the rest against the row's
 * full syntax and hands the result to spust_prikaz, which prepares Firebird and opens the company
 * when the row asks, then calls the row's function through a Volani. The table is a function-local
 * static built once, so the row pointers skupina collects and the Prikaz reference each Volani
 * keeps stay valid for the whole program. Usage lines all come from Prikaz::pouziti, so the
 * overview, a command's --help and error messages show the same syntax.
 */
#include "cli/prikazy.h"

#include "cli/prikaz.h"
#include "cli/prikazy_ares.h"
#include "cli/prikazy_banka.h"
#include "cli/prikazy_db.h"
#include "cli/prikazy_denik.h"
#include "cli/prikazy_dochazka.h"
#include "cli/prikazy_dph.h"
#include "cli/prikazy_faktury.h"
#include "cli/prikazy_hodnoty.h"
#include "cli/prikazy_importu.h"
#include "cli/prikazy_kancelare.h"
#include "cli/prikazy_knihy.h"
#include "cli/prikazy_mzdy.h"
#include "cli/prikazy_majetek.h"
#include "cli/prikazy_pokladna.h"
#include "cli/prikazy_sklad.h"
#include "cli/prikazy_tisk.h"
#include "cli/prikazy_zauctovani.h"
#include "cli/prikazy_servis.h"
#include "cli/prikazy_zalohy.h"
#include "core/verze.h"
#include "db/firebird_koren.h"

#include <QTextStream>
#include <memory>

namespace {

// Recognised in three places: as the first argument (the overview), anywhere after a command's
// words (that command's usage), and as the second word after a group name (the group's usages).
const QString volba_napovedy = QStringLiteral("--help");

// Lists every row in table order, the usage padded to a 36-character column after a two-space
// indent, so descriptions start at column 38 whichever branch a row takes.
void vypis_prehled(QTextStream& kam)
{
    kam << "Použití: tarvel-cli PŘÍKAZ [PARAMETRY]\n\nPříkazy:\n";
    for (const Prikaz& p : tabulka_prikazu()) {
        // Built from uplna_syntaxe, so rows that work on a company show the trailing SOUBOR too.
        const QString pouziti = p.pouziti();
        // A usage too long for its column gets a line of its own, the description below it.
        if (pouziti.size() < 36)
            kam << "  " << pouziti.leftJustified(36) << p.popis << "\n";
        else
            kam << "  " << pouziti << "\n" << QString(38, QLatin1Char(' ')) << p.popis << "\n";
    }
    kam << "\nNápovědu k příkazu vypíše tarvel-cli PŘÍKAZ --help.\n";
}

// Function of the "help" row: the same overview as tarvel-cli --help, on standard output with exit
// 0; with no arguments at all the overview goes to the error stream with exit 2 instead.
int napoveda(Volani& v)
{
    vypis_prehled(v.vystup);
    return 0;
}

// Function of the "--version" row; since rows are matched by their first word, "tarvel-cli
// --version" reaches it like any one-word command, and anything after it is read against its empty
// syntax and so refused as wrong usage.
int verze(Volani& v)
{
    v.vystup << "tarvel-cli " << vlastni_verze() << "\n";
    return 0;
}

// Opens what the row asks for and runs it; wrong usage was already refused.
int spust_prikaz(const Prikaz& prikaz, Argumenty argumenty, QTextStream& vystup, QTextStream& chyby)
{
    // Owns the connection for the run; it outlives the row's function, which reaches it only
    // through the raw pointer in Volani, and is destroyed when this function returns.
    std::unique_ptr<SpojeniCli> spojeni;
    // Every row that touches a company, Firma::Nova included, needs the Firebird root prepared
    // first; a failure there ends the run with exit 1 before the company argument is looked at.
    if (prikaz.firma != Firma::Zadna) {
        // The root comes from the default environment; the if-initializer keeps koren scoped to
        // this check.
        if (const Stav koren = priprav_firebird(Prostredi::vychozi().koren_firebirdu()); !koren) {
            chyby << koren.chyba() << "\n";
            return 1;
        }
    }
    // Only these two kinds get a connection; a Firma::Nova row gets a null pointer, so its
    // function must not call Volani::spojeni.
    if (prikaz.firma == Firma::Otevrena || prikaz.firma == Firma::KUpgradu) {
        // The SOUBOR text as given, a file or "host/port:path", with the row's kind passed along.
        spojeni = std::make_unique<SpojeniCli>(argumenty.text(argument_firmy), prikaz.firma);
        // An unopened company is a failed job (exit 1), not wrong usage: the arguments were
        // already accepted.
        if (!spojeni->ok()) {
            chyby << spojeni->chyba() << "\n";
            return 1;
        }
    }
    // The arguments move into the Volani, which keeps them as a const member for the row's
    // function.
    Volani volani(prikaz, std::move(argumenty), vystup, chyby, spojeni.get());
    // The row's return value becomes the process exit code through main.
    return prikaz.spust(volani);
}

// The command's words are "db create": the rows of a group share its first word.
QList<const Prikaz*> skupina(const QString& slovo)
{
    // Pointers into the static table, in table order, so spust_cli tries a group's rows in the
    // order they are listed.
    QList<const Prikaz*> radky;
    // section(' ', 0, 0) takes the text before the first space, or the whole name for a one-word
    // row; "faktura-prijata seznam" therefore forms its own group apart from "faktura", and
    // "denik" apart from "denik-firmy".
    for (const Prikaz& p : tabulka_prikazu())
        if (p.nazev.section(QLatin1Char(' '), 0, 0) == slovo)
            radky << &p;
    return radky;
}

} // namespace

// The syntax a row's arguments are actually read against, and the one its usage lines show.
Syntaxe Prikaz::uplna_syntaxe() const
{
    // A copy, so the table's own syntax never gains SOUBOR; each call builds a fresh one.
    Syntaxe uplna = syntaxe;
    // Every company kind, Nova included, takes the company as one more plain-text positional
    // argument after the row's own; in "banka import" the repeated SOUBOR.gpc comes first and
    // takes what SOUBOR leaves, so "a.gpc b.gpc firma.fdb" reads as two statements and one
    // company.
    if (firma != Firma::Zadna)
        uplna.pozicni.append({argument_firmy});
    return uplna;
}

QString Prikaz::pouziti() const
{
    const QString argumenty = uplna_syntaxe().text();
    // A row with nothing to declare, such as "help", shows just its words; "db info" shows "db
    // info SOUBOR".
    return argumenty.isEmpty() ? nazev : nazev + QLatin1Char(' ') + argumenty;
}

// Shared by spust_cli for arguments that do not fit and by Volani::pouziti for a command's own
// checks, so both give the same message shape and exit code 2.
int Prikaz::chybne_pouziti(QTextStream& chyby, const QString& zprava) const
{
    chyby << zprava << "\nPoužití: tarvel-cli " << pouziti() << "\n";
    return 2;
}

// A job that failed after its arguments were accepted: only the message, no usage line, exit 1.
int Volani::selhani(const QString& zprava) const
{
    chyby << zprava << "\n";
    return 1;
}

void Volani::hotovo(const QString& radek) const
{
    vystup << radek << "\n";
    // Flushing after each line is what lets a run killed later still show what it already
    // committed; other writes to vystup may sit in the stream's buffer until main flushes it.
    vystup.flush();
}

// Each row is {words, {positional, options}, description, company kind, function}; a Volba is
// {name, value name, kind, required, repeated} and a PozicniArgument {name, kind, repeated},
// omitted trailing fields taking their defaults, an optional Text that is not repeated.
const QList<Prikaz>& tabulka_prikazu()
{
    // Options several rows share; a value name makes an option take a value, so {"--sample"}
    // without one is a flag.
    const Volba datum{QStringLiteral("--datum"), QStringLiteral("D"), DruhHodnoty::Datum};
    const Volba kniha{QStringLiteral("--kniha"), QStringLiteral("N"), DruhHodnoty::CeleCislo};
    // The trailing true makes the own bank account required wherever this option is used.
    const Volba vlastni_ucet{QStringLiteral("--ucet"), QStringLiteral("ÚČET/KÓD"), DruhHodnoty::NeprazdnyText, true};
    // An optional output option whose value is named VÝSTUP in the usage, of the default Text
    // kind.
    const auto vystupni = [](const char* nazev) { return Volba{QString::fromLatin1(nazev), QStringLiteral("VÝSTUP")}; };
    // Built on the first call only; the locals above are evaluated on every call but read just
    // then, and C++ initialises the static once even under concurrent first calls.
    static const QList<Prikaz> seznam = {
        {QStringLiteral("help"), {}, QStringLiteral("vypíše tento přehled"), Firma::Zadna, napoveda},
        {QStringLiteral("--version"), {}, QStringLiteral("vypíše verzi programu"), Firma::Zadna, verze},
        {QStringLiteral("db create"),
         {{},
          {{QStringLiteral("--sample")},
           {QStringLiteral("--ico"), QStringLiteral("N"), DruhHodnoty::NeprazdnyText},
           {QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--platce-dph")},
           {QStringLiteral("--nazev"), QStringLiteral("TEXT"), DruhHodnoty::NeprazdnyText},
           {QStringLiteral("--osnova")}}},
         QStringLiteral("vytvoří databázi firmy (se vzorovou firmou, nebo novou firmu s IČO a rokem)"), Firma::Nova,
         db_vytvor},
        {QStringLiteral("db info"), {}, QStringLiteral("datový model, název firmy, rok a počet tabulek"), Firma::Otevrena,
         db_info},
        {QStringLiteral("db upgrade"), {}, QStringLiteral("převede databázi na datový model programu"), Firma::KUpgradu,
         db_upgrade},
        {QStringLiteral("hodnota get"), {{{QStringLiteral("NÁZEV")}}, {datum}},
         QStringLiteral("vypíše systémovou hodnotu platnou k datu"), Firma::Otevrena, hodnota_cti},
        {QStringLiteral("hodnota set"), {{{QStringLiteral("NÁZEV")}, {QStringLiteral("HODNOTA")}}, {datum}},
         QStringLiteral("zapíše systémovou hodnotu"), Firma::Otevrena, hodnota_zapis},
        {QStringLiteral("rada dalsi"),
         {{{QStringLiteral("KLÍČ")}}, {{QStringLiteral("--pocet"), QStringLiteral("N"), DruhHodnoty::CeleCislo}, datum}},
         QStringLiteral("vydá další číslo (čísla) číselné řady"), Firma::Otevrena, rada_dalsi},
        {QStringLiteral("rada vrat"), {{{QStringLiteral("KLÍČ")}, {QStringLiteral("ČÍSLO"), DruhHodnoty::CeleCislo}}, {}},
         QStringLiteral("vrátí číslo do řady k dalšímu použití"), Firma::Otevrena, rada_vrat},
        {QStringLiteral("denik"),
         {{{QStringLiteral("SLOŽKA")}},
          {{QStringLiteral("--puvod"), QStringLiteral("PŮVOD"), DruhHodnoty::NeprazdnyText},
           {QStringLiteral("--davka"), QStringLiteral("N"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--doklad"), QStringLiteral("M"), DruhHodnoty::CeleCislo}}},
         QStringLiteral("vypíše záznamy účetního deníku Tarvel 7 v pořadí počítadla"), Firma::Zadna, prikaz_denik},
        {QStringLiteral("import"),
         {{{QStringLiteral("SLOŽKA")}},
          {{QStringLiteral("--kroky"), QStringLiteral("1,2,5-9"), DruhHodnoty::NeprazdnyText}, {QStringLiteral("--bez-mezd")}}},
         QStringLiteral("převezme data ze složky Tarvel 7 do firmy (vybrané kroky, bez mezd) a vypíše souhrn kroků"),
         Firma::Otevrena, prikaz_import},
        {QStringLiteral("ares"), {{{QStringLiteral("IČO")}}, {{QStringLiteral("--host"), QStringLiteral("URL")}, {QStringLiteral("--xml")}}},
         QStringLiteral("vypíše údaje z AREsu, jak by se přenesly do karty partnera"), Firma::Zadna, prikaz_ares},
        {QStringLiteral("tisk"),
         {{{QStringLiteral("ŠABLONA")}},
          {{QStringLiteral("--sql"), QStringLiteral("SELECT"), DruhHodnoty::NeprazdnyText, true}, vystupni("--pdf"),
           vystupni("--xlsx"), vystupni("--csv"), {QStringLiteral("--filtr"), QStringLiteral("TEXT")},
           {QStringLiteral("--promenna"), QStringLiteral("NÁZEV=HODNOTA"), DruhHodnoty::Text, false, true}}},
         QStringLiteral("vytiskne sestavu z dotazu do PDF, XLSX nebo CSV"), Firma::Otevrena, prikaz_tisk},
        {QStringLiteral("faktura seznam"),
         {{}, {{QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo}, {QStringLiteral("--neuhrazene")}}},
         QStringLiteral("vypíše vydané faktury (vystavené v roce, jen neuhrazené)"), Firma::Otevrena, faktura_seznam},
        {QStringLiteral("faktura qr"), {{{QStringLiteral("CFA")}}, {}},
         QStringLiteral("vypíše text QR platby vydané faktury"), Firma::Otevrena, faktura_qr},
        {QStringLiteral("faktura kopie"), {{{QStringLiteral("CFA")}}, {datum}},
         QStringLiteral("zkopíruje vydanou fakturu pod dalším číslem řady k datu (dnes) a vypíše nové číslo"),
         Firma::Otevrena, faktura_kopie},
        {QStringLiteral("faktura isdoc"),
         {{{QStringLiteral("CFA")}},
          {{QStringLiteral("--out"), QStringLiteral("SOUBOR.isdoc"), DruhHodnoty::NeprazdnyText, true},
           {QStringLiteral("--puvodni"), QStringLiteral("ČÍSLO"), DruhHodnoty::NeprazdnyText}}},
         QStringLiteral("uloží vydanou fakturu jako e-fakturu ISDOC 6.0.2 (dobropis s číslem opravované faktury)"),
         Firma::Otevrena, faktura_isdoc},
        {QStringLiteral("faktura pdf"),
         {{{QStringLiteral("CFA")}}, {{QStringLiteral("--out"), QStringLiteral("SOUBOR.pdf"), DruhHodnoty::NeprazdnyText, true}}},
         QStringLiteral("vytiskne vydanou fakturu do PDF (s QR platbou)"), Firma::Otevrena, faktura_pdf},
        {QStringLiteral("zauctovani navrh"), {{{QStringLiteral("DRUH")}, {QStringLiteral("ČÍSLO")}}, {}},
         QStringLiteral("vypíše navržené zaúčtování faktury FV (číslo faktury), FP (náš doklad) nebo pokladního "
                        "dokladu POK (evidenční číslo)"), Firma::Otevrena,
         zauctovani_navrh},
        {QStringLiteral("zauctovani zauctuj"), {{{QStringLiteral("DRUH")}, {QStringLiteral("ČÍSLO")}}, {datum}},
         QStringLiteral("zaúčtuje navržené zaúčtování faktury nebo pokladního dokladu beze změn, je-li podvojné, se "
                        "dnem zápisu (dnes); "
                        "vypíše doklad a dávku"),
         Firma::Otevrena, zauctovani_zauctuj},
        {QStringLiteral("faktura-prijata seznam"), {{}, {kniha, {QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo}}},
         QStringLiteral("vypíše přijaté faktury (knihy, přijaté v roce)"), Firma::Otevrena, faktura_prijata_seznam},
        {QStringLiteral("faktura-prijata import"), {{{QStringLiteral("E-FAKTURA")}}, {kniha, datum}},
         QStringLiteral("převezme e-fakturu dodavatele (ISDOC, ISDOCX) do knihy přijatých faktur (1) jako přijatou k datu "
                        "(dnes) a vypíše číslo dokladu"),
         Firma::Otevrena, faktura_prijata_import},
        {QStringLiteral("banka import"), {{{QStringLiteral("SOUBOR.gpc"), DruhHodnoty::NeprazdnyText, true}}, {vlastni_ucet}},
         QStringLiteral("převezme elektronické výpisy GPC do vlastního bankovního účtu (číslo/kód banky) a vypíše počet "
                        "přidaných položek"),
         Firma::Otevrena, banka_import},
        {QStringLiteral("banka vypis"), {{}, {vlastni_ucet, {QStringLiteral("--nesparovane")}}},
         QStringLiteral("vypíše položky bankovních výpisů vlastního účtu (jen nespárované)"), Firma::Otevrena, banka_vypis},
        {QStringLiteral("pracovnici"), {{}, {{QStringLiteral("--aktivni")}, datum}},
         QStringLiteral("vypíše pracovníky podle čísla (jen ty, jejichž pracovní poměr neskončil před datem, dnes)"),
         Firma::Otevrena, pracovnici_seznam},
        {QStringLiteral("hrube"),
         {{},
          {{QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--mesic"), QStringLiteral("M"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--pracovnik"), QStringLiteral("N"), DruhHodnoty::CeleCislo}}},
         QStringLiteral("vypíše hrubé mzdy účetního roku R (jen měsíce M, jen pracovníka číslo N)"), Firma::Otevrena,
         hrube_seznam},
        {QStringLiteral("epodani generuj"),
         {{},
          {{QStringLiteral("--onz")}, {QStringLiteral("--eldp")},
           {QStringLiteral("--out"), QStringLiteral("SLOŽKA"), DruhHodnoty::NeprazdnyText, true},
           {QStringLiteral("--cas"), QStringLiteral("ČAS"), DruhHodnoty::NeprazdnyText}}},
         QStringLiteral("zapíše do složky soubor XML dosud neodeslaných podání ONZ nebo ELDP pro ČSSZ, označí je jako "
                        "odeslaná v čase (teď, d.m.rrrr h:mm:ss) a vypíše soubor a počet podání"),
         Firma::Otevrena, epodani_generuj},
        {QStringLiteral("hlavni-kniha"),
         {{},
          {{QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--mesic"), QStringLiteral("M"), DruhHodnoty::CeleCislo, true}, vystupni("--pdf"),
           vystupni("--csv")}},
         QStringLiteral("vytiskne hlavní knihu měsíce (počáteční stav, obraty, konečný stav účtů) do PDF nebo CSV"),
         Firma::Otevrena, prikaz_hlavni_kniha},
        {QStringLiteral("denik-firmy"),
         {{},
          {{QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--mesic-od"), QStringLiteral("A"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--mesic-do"), QStringLiteral("B"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--csv"), QStringLiteral("SOUBOR.csv"), DruhHodnoty::NeprazdnyText, true}}},
         QStringLiteral("uloží účetní deník firmy za měsíce roku (0 je stav k 1.1.) do CSV"), Firma::Otevrena,
         prikaz_denik_firmy},
        {QStringLiteral("kh"),
         {{},
          {{QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--mesic"), QStringLiteral("M"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--ctvrtleti"), QStringLiteral("Q"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--forma"), QStringLiteral("B|O|N|E"), DruhHodnoty::NeprazdnyText},
           {QStringLiteral("--out"), QStringLiteral("SOUBOR.xml"), DruhHodnoty::NeprazdnyText, true},
           datum}},
         QStringLiteral("zapíše kontrolní hlášení DPH (DPHKH1) za měsíc nebo čtvrtletí, podané k datu (dnes)"),
         Firma::Otevrena, prikaz_kh},
        {QStringLiteral("dph"),
         {{},
          {{QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--mesic"), QStringLiteral("M"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--ctvrtleti"), QStringLiteral("Q"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--forma"), QStringLiteral("B|O|D|E"), DruhHodnoty::NeprazdnyText},
           {QStringLiteral("--out"), QStringLiteral("SOUBOR.xml"), DruhHodnoty::NeprazdnyText, true},
           datum}},
         QStringLiteral("zapíše přiznání k DPH (DPHDP3) za měsíc nebo čtvrtletí, podané k datu (dnes)"),
         Firma::Otevrena, prikaz_dph},
        {QStringLiteral("shv"),
         {{},
          {{QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--mesic"), QStringLiteral("M"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--ctvrtleti"), QStringLiteral("Q"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--nasledne")},
           {QStringLiteral("--out"), QStringLiteral("SOUBOR.xml"), DruhHodnoty::NeprazdnyText, true},
           datum}},
         QStringLiteral("zapíše souhrnné hlášení (DPHSHV) vystavených faktur odběratelům z jiných států EU za měsíc "
                        "nebo čtvrtletí, řádné nebo následné, podané k datu (dnes)"),
         Firma::Otevrena, prikaz_shv},
        {QStringLiteral("banka parovani"), {{}, {}},
         QStringLiteral("spáruje položky bankovních výpisů všech vlastních účtů s fakturami podle variabilního symbolu a "
                        "částky a zapíše jejich úhrady"),
         Firma::Otevrena, banka_parovani},
        {QStringLiteral("pokladna seznam"), {{}, {{QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo}}},
         QStringLiteral("vypíše pokladní doklady (vystavené v roce) od nejstaršího"), Firma::Otevrena, pokladna_seznam},
        {QStringLiteral("kalendar"),
         {{},
          {{QStringLiteral("--rpd"), QStringLiteral("N"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo, true}}},
         QStringLiteral("vypíše denní fondy pracovního kalendáře N na rok R (d.m.rrrr=h:mm)"), Firma::Otevrena,
         prikaz_kalendar},
        {QStringLiteral("stravenky"),
         {{},
          {{QStringLiteral("--mesic"), QStringLiteral("M"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--pocet"), QStringLiteral("N"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--hodnota"), QStringLiteral("K"), DruhHodnoty::CeleCislo},
           {QStringLiteral("--out"), QStringLiteral("SLOŽKA"), DruhHodnoty::NeprazdnyText, true}}},
         QStringLiteral("zapíše objednávku stravenek sodexo.csv pracovníků zaměstnaných v měsíci (20 kusů po 90 Kč)"),
         Firma::Otevrena, prikaz_stravenky},
        {QStringLiteral("isp"),
         {{},
          {{QStringLiteral("--pololeti"), QStringLiteral("1|2"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--out"), QStringLiteral("CESTA"), DruhHodnoty::NeprazdnyText, true}}},
         QStringLiteral("vyhodnotí ISP za pololetí účetního roku R (chybí-li, vytvoří je), zapíše soubor XML a vypíše "
                        "jeho název a počet pracovníků"),
         Firma::Otevrena, prikaz_isp},
        {QStringLiteral("dochazka vytvor"),
         {{},
          {{QStringLiteral("--mesic"), QStringLiteral("M"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--cinnost"), QStringLiteral("KÓD"), DruhHodnoty::NeprazdnyText, true},
           {QStringLiteral("--vikendy")}}},
         QStringLiteral("vytvoří docházku měsíce účetního roku všem zaměstnaným pracovníkům s činností v pracovní dny "
                        "(i o víkendech) a vypíše počet pracovníků a řádků"),
         Firma::Otevrena, dochazka_vytvor},
        {QStringLiteral("sklad stav"),
         {{},
          {{QStringLiteral("--datum"), QStringLiteral("D"), DruhHodnoty::Datum, true},
           {QStringLiteral("--skupina"), QStringLiteral("N"), DruhHodnoty::CeleCislo}}},
         QStringLiteral("vypíše množství a hodnotu skladových karet (sklad/nomenklatura) k datu, jen materiálové "
                        "skupiny"),
         Firma::Otevrena, sklad_stav},
        {QStringLiteral("sklad zrus-fakturaci"),
         {{},
          {{QStringLiteral("--mesic"), QStringLiteral("M"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--faktura"), QStringLiteral("ČÍSLO"), DruhHodnoty::NeprazdnyText, true}}},
         QStringLiteral("zruší číslo faktury u skladových pohybů účetního měsíce a vypíše počet změněných"),
         Firma::Otevrena, sklad_zrus_fakturaci},
        {QStringLiteral("majetek seznam"),
         {{},
          {{QStringLiteral("--dhim")},
           {QStringLiteral("--him")},
           {QStringLiteral("--stredisko"), QStringLiteral("N"), DruhHodnoty::CeleCislo}}},
         QStringLiteral("vypíše drobný (--dhim) nebo dlouhodobý (--him) majetek, případně jen střediska N"),
         Firma::Otevrena, majetek_seznam},
        {QStringLiteral("majetek predpis"),
         {{},
          {{QStringLiteral("--rok"), QStringLiteral("R"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--mesic"), QStringLiteral("M"), DruhHodnoty::CeleCislo, true}}},
         QStringLiteral("vypíše účetní předpis majetku zařazeného a vyřazeného v měsíci M roku R po dvojicích účtů"),
         Firma::Otevrena, majetek_predpis},
        {QStringLiteral("podily"), {{}, {{QStringLiteral("--osoba"), QStringLiteral("N"), DruhHodnoty::CeleCislo}}},
         QStringLiteral("vypíše majetkové podíly oprávněných osob (nebo osoby číslo N): nárok, čerpáno a zbývá"),
         Firma::Otevrena, prikaz_podily},
        {QStringLiteral("posta"),
         {{},
          {{QStringLiteral("--davka"), QStringLiteral("N"), DruhHodnoty::CeleCislo, true},
           {QStringLiteral("--out"), QStringLiteral("SLOŽKA"), DruhHodnoty::NeprazdnyText, true},
           {QStringLiteral("--podavatel"), QStringLiteral("ČÍSLO"), DruhHodnoty::NeprazdnyText, true},
           {QStringLiteral("--ucet"), QStringLiteral("ÚČET/BANKA"), DruhHodnoty::NeprazdnyText, true},
           {QStringLiteral("--ss"), QStringLiteral("SYMBOL"), DruhHodnoty::NeprazdnyText, true},
           {QStringLiteral("--ks"), QStringLiteral("SYMBOL"), DruhHodnoty::NeprazdnyText},
           {QStringLiteral("--datum"), QStringLiteral("D"), DruhHodnoty::Datum},
           {QStringLiteral("--splatnost"), QStringLiteral("D"), DruhHodnoty::Datum},
           {QStringLiteral("--ucet-postovne"), QStringLiteral("ÚČET/BANKA"), DruhHodnoty::NeprazdnyText},
           {QStringLiteral("--ks-postovne"), QStringLiteral("SYMBOL"), DruhHodnoty::NeprazdnyText},
           {QStringLiteral("--prepsat")}}},
         QStringLiteral("zapíše soubor pro Českou poštu (BPnnnnnn.txt) a jeho průvodku (PRnnnnnn.txt) z dávky "
                        "složenek N do složky a vypíše jejich názvy a součty dávky; existující soubory přepíše jen "
                        "s --prepsat"),
         Firma::Otevrena, prikaz_posta},
        {QStringLiteral("zaloha"),
         {{}, {{QStringLiteral("--cil"), QStringLiteral("SLOŽKA"), DruhHodnoty::NeprazdnyText}, {QStringLiteral("--bez-overeni")}}},
         QStringLiteral("zazálohuje databázi programem gbak do složky (vedle databáze), zálohu obnoví do dočasné databáze a "
                        "porovná počty řádků všech tabulek (ne s --bez-overeni); vypíše soubor zálohy a výsledek ověření"),
         Firma::Otevrena, prikaz_zaloha},
        {QStringLiteral("obnova"),
         {{{QStringLiteral("ZÁLOHA"), DruhHodnoty::NeprazdnyText}},
          {{QStringLiteral("--do"), QStringLiteral("SOUBOR.fdb"), DruhHodnoty::NeprazdnyText, true}}},
         QStringLiteral("obnoví zálohu .fbk do nového souboru databáze; existující soubor nepřepíše"), Firma::Zadna,
         prikaz_obnova},
        {QStringLiteral("prevod"), {{}, {{QStringLiteral("--cil"), QStringLiteral("SOUBOR.fdb"), DruhHodnoty::NeprazdnyText, true}}},
         QStringLiteral("roční převod: zkopíruje číselníky firmy do připravené databáze dalšího roku v jedné transakci a "
                        "vypíše počty převedených řádků"),
         Firma::Otevrena, prikaz_prevod},
        {QStringLiteral("servis chod1"), {},
         QStringLiteral("servisní chod 1: v účetním deníku Tarvel 7 nahradí ID adresy číslem adresy u záznamů faktur, "
                        "kde ID odpovídá právě jedné faktuře dokladu a dávky; vypíše počet opravených záznamů"),
         Firma::Otevrena, prikaz_servis_chod1},
        {QStringLiteral("novy-rok"), {},
         QStringLiteral("vytvoří vedle databáze firmy prázdnou databázi dalšího účetního roku a vypíše její cestu"),
         Firma::Otevrena, prikaz_novy_rok},
    };
    // Returned by reference to the static, so pointers and references into it never dangle.
    return seznam;
}

// Each refusal here writes to chyby and returns 2, while each --help answer writes to vystup and
// returns 0; a command's own run decides everything else.
int spust_cli(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby)
{
    // No command at all: the overview as an error.
    if (argumenty.isEmpty()) {
        vypis_prehled(chyby);
        return 2;
    }
    // Only the very first argument counts here; "--help" further on is handled per command or per
    // group below.
    if (argumenty.first() == volba_napovedy) {
        vypis_prehled(vystup);
        return 0;
    }
    // For "rada dalsi KLÍČ firma.fdb" the group word is "rada", giving the rows "rada dalsi" and
    // "rada vrat".
    const QList<const Prikaz*> radky = skupina(argumenty.first());
    if (radky.isEmpty()) {
        // An unknown first word is named, then the whole overview follows on the error stream.
        chyby << "Neznámý příkaz: " << argumenty.first() << "\n";
        vypis_prehled(chyby);
        return 2;
    }
    for (const Prikaz* p : radky) {
        // Number of words in the row's name, e.g. 2 for "rada dalsi"; that many leading arguments
        // must equal the name exactly, word by word.
        const qsizetype slov = p->nazev.count(QLatin1Char(' ')) + 1;
        // For "rada vrat A 5 f.fdb" the row "rada dalsi" compares "rada vrat" with its name and is
        // skipped; "rada vrat" then matches with the rest "A 5 f.fdb". A one-word row compares
        // only the first argument, which always equals the group word, so it matches at once.
        if (argumenty.mid(0, slov).join(QLatin1Char(' ')) != p->nazev)
            continue;
        // What remains after the command's words: its options and positional arguments.
        const QStringList zbytek = argumenty.mid(slov);
        // Checked before reading, so --help anywhere after the command's words shows its usage and
        // description even when the other arguments would not fit.
        if (zbytek.contains(volba_napovedy)) {
            // The command's own help goes to standard output, exit 0.
            vystup << "Použití: tarvel-cli " << p->pouziti() << "\n" << p->popis << "\n";
            return 0;
        }
        // Read against the full syntax, so the company argument is checked like the row's own
        // ones.
        auto rozlozene = rozloz_argumenty(p->uplna_syntaxe(), zbytek);
        // The reader's Czech message plus the usage line, exit 2; nothing has been opened yet.
        if (!rozlozene)
            return p->chybne_pouziti(chyby, rozlozene.chyba());
        // Returns from the first matching row; later rows of the group are never tried.
        return spust_prikaz(*p, std::move(*rozlozene), vystup, chyby);
    }
    // A group such as "db" without one of its commands: what the group offers.
    const bool napoveda_skupiny = argumenty.value(1) == volba_napovedy;
    // "db --help" asks for the group and gets it on standard output; any other failed match is an
    // error.
    QTextStream& kam = napoveda_skupiny ? vystup : chyby;
    // With only the group word the message says the group's command is missing; otherwise it names
    // the first two words as an unknown command.
    if (!napoveda_skupiny)
        kam << (argumenty.size() < 2 ? QStringLiteral("Chybí příkaz skupiny %1.").arg(argumenty.first())
                                     : QStringLiteral("Neznámý příkaz: %1 %2").arg(argumenty.first(), argumenty.at(1)))
            << "\n";
    // Every row of the group, the first after "Použití:" and the rest as continuation lines, so
    // the user sees each command the group offers.
    for (const Prikaz* p : radky)
        kam << (p == radky.first() ? "Použití: tarvel-cli " : "       tarvel-cli ") << p->pouziti() << "\n";
    // The exit code follows the stream: 0 for the requested group help, 2 for the error.
    return napoveda_skupiny ? 0 : 2;
}
