/*
 * Describes four list screens for livestock: suppliers and customers, allowed kinds of movement,
 * stables, and categories. Each function fills a PopisAgendy with the table, its SELECT and ORDER
 * BY, its visible and hidden columns, its filters, and a factory that builds the detail dialog
 * from a list of PoleDetailu. The helpers in the anonymous namespace preset common kinds of detail
 * field. Validation lambdas add messages only to the blocking list and leave the second list
 * alone. The category dialog shows or hides groups of fields whenever its number or its kind of
 * evidence changes.
 */
#include "livestock/ciselniky_zvirat.h"

#include "livestock/kategorie.h"
#include "ui/detail.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;
using F = FiltrAgendy::Druh;
using S = FormatSloupce;

PoleDetailu cislo(const char* sloupec, const char* nazev, const char* popisek, int cislic)
{
    // A numeric field whose empty entry counts as zero (P::Nula) and whose default is "0".
    return ciselne_pole(sloupec, nazev, popisek, cislic, P::Nula, "0");
}

PoleDetailu volba(const char* sloupec, const char* nazev, const char* popisek, const QStringList& polozky)
{
    // A choice field stores the chosen item's position as text. With items "za kus" and "za
    // kilogram", the stored values are "0" and "1", and the first item is the default.
    PoleDetailu p = pole_detailu(sloupec, nazev, popisek, D::Volba);
    p.polozky = polozky;
    for (int i = 0; i < polozky.size(); ++i)
        p.hodnoty << QString::number(i);
    p.vychozi = QStringLiteral("0");
    return p;
}

PoleDetailu zaskrtavatko(const char* sloupec, const char* nazev, const char* popisek, const char* vychozi)
{
    // The default is taken as given, for example "1" for JE_UE, so the box starts checked.
    PoleDetailu p = pole_detailu(sloupec, nazev, popisek, D::Zaskrtavatko);
    p.vychozi = QString::fromLatin1(vychozi);
    return p;
}

PoleDetailu desetinne(const char* sloupec, const char* nazev, const char* popisek, int cislic, int desetin)
{
    // An empty entry counts as zero, and the default "0,00" is written with a decimal comma.
    PoleDetailu p = pole_detailu(sloupec, nazev, popisek, D::Desetinne, cislic);
    p.desetinnych = desetin;
    p.prazdne = P::Nula;
    p.vychozi = QStringLiteral("0,00");
    return p;
}

bool prazdne(const DetailDialog& d, const char* pole)
{
    // True for an empty or whitespace-only entry such as "   ".
    return d.text(QString::fromLatin1(pole)).trimmed().isEmpty();
}

// The fields of a category's card below its number and name, and those of them that describe
// long-term assets.
const QStringList nastaveni_kategorie{
    QStringLiteral("scSu"),           QStringLiteral("scAu"),           QStringLiteral("scVykon"),
    QStringLiteral("scCenaPrichovku"), QStringLiteral("scCenaPrirustku"), QStringLiteral("scJakaCena"),
    QStringLiteral("scJakaEvidence"), QStringLiteral("scPovolenePohyby"), QStringLiteral("scPovolenePrevody"),
    QStringLiteral("scPovoleneStaje"), QStringLiteral("scPrevodyStajStredisko"), QStringLiteral("scJeUe")};
// Object names of the asset fields. They include the two headings lbUcetniHim and lbDanoveHim, so
// each heading hides together with its fields.
const QStringList himu_kategorie{
    QStringLiteral("lbUcetniHim"),     QStringLiteral("scUcetniSkupina"), QStringLiteral("scSkp"),
    QStringLiteral("scUcetniProcento"), QStringLiteral("scUcetniOdpisovaSkupina"), QStringLiteral("lbDanoveHim"),
    QStringLiteral("scDanovaSkupina"), QStringLiteral("scDanoveProcento"), QStringLiteral("scKteryRok")};

} // namespace

PopisAgendy dodavatele_odberatele()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm40");
    p.titulek = QStringLiteral("Zvířata - Adresář");
    p.tabulka = QStringLiteral("DOD_ODB");
    p.select = QStringLiteral("SELECT * FROM DOD_ODB");
    p.razeni = QStringLiteral("ORDER BY DOD_ODB");
    p.sloupce = {sloupec_agendy("DOD_ODB", "Číslo", 90), sloupec_agendy("NAZEV", "Název", 300)};
    // The number is a text field here, so its filter uses Obsahuje, unlike the numeric Rovno
    // filters of the other agendas.
    p.filtry = {filtr_agendy("scCisloFiltr", "Číslo", F::Obsahuje, "DOD_ODB"),
                filtr_agendy("scNazevFiltr", "Název", F::Obsahuje, "NAZEV")};
    p.sablona = QStringLiteral("zv_odberatele_dodavatele");
    p.detail = [](QWidget* rodic) {
        // The two checks are independent, so an empty number and an empty name give both messages
        // at once.
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            if (prazdne(d, "scDodOdb"))
                blokujici << QStringLiteral("Číslo musí být vyplněno.");
            if (prazdne(d, "scNazev"))
                blokujici << QStringLiteral("Název musí být vyplněn.");
        };
        return new DetailDialog(QStringLiteral("TForm41"), QStringLiteral("Dodavatel - odběratel"),
                                {pole_detailu("DOD_ODB", "scDodOdb", "Číslo", D::Text, 10),
                                 pole_detailu("NAZEV", "scNazev", "Název", D::Text, 30)},
                                validace, rodic);
    };
    return p;
}

PopisAgendy povolene_pohyby_zvirat()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm42");
    p.titulek = QStringLiteral("Povolené druhy pohybů");
    p.tabulka = QStringLiteral("ZV_POHYBY");
    // The CASE turns the stored 0 to 3 into words for the list, in the same order as the dialog's
    // choice items. Stored "2" shows as 'příchovku', and any value other than 1, 2 or 3 shows as
    // 'žádnou'.
    p.select = QStringLiteral(
        "SELECT ZV_POHYBY.*, CASE PREDSAZOVAT_CENU WHEN 1 THEN 'průměrnou' WHEN 2 THEN 'příchovku' "
        "WHEN 3 THEN 'přírustku' ELSE 'žádnou' END AS PREDSAZOVAT_TEXT FROM ZV_POHYBY");
    p.razeni = QStringLiteral("ORDER BY CISLO");
    p.sloupce = {sloupec_agendy("CISLO", "Číslo", 60, S::Cislo), sloupec_agendy("NAZEV", "Název", 220),
                 sloupec_agendy("CISLO_UE", "Číslo pro ÚE", 90, S::Cislo),
                 sloupec_agendy("KUSY_ZADAVAT", "Kusy", 50, S::AnoNe),
                 sloupec_agendy("KILOGRAMY_ZADAVAT", "Kg", 50, S::AnoNe),
                 sloupec_agendy("PREDSAZOVAT_TEXT", "Předsazovat cenu", 120)};
    // The number is filtered for equality as a number; the name is filtered by substring.
    p.filtry = {ciselny_filtr("scCisloFiltr", "Číslo", F::Rovno, "CISLO"),
                filtr_agendy("scNazevFiltr", "Název", F::Obsahuje, "NAZEV")};
    p.detail = [](QWidget* rodic) {
        // No validation function is passed ({}), unlike in the other three dialogs. The lbRozsahy
        // heading only lists the number ranges as text.
        return new DetailDialog(
            QStringLiteral("TForm43"), QStringLiteral("Povolený druh pohybu"),
            {cislo("CISLO", "scCislo", "Číslo pohybu", 2),
             nadpis("lbRozsahy", "Číslo pohybu může nabývat hodnot:\n1-47  přírustky, příjmy\n"
                                 "48  přesun plus z jiné stáje\n49  přesun plus (včetně přesunu) z jiné kategorie\n"
                                 "51-97  úbytky, výdej\n98  přesun minus do jiné stáje\n"
                                 "99  převod minus (včetně přesunu) do jiné kategorie"),
             pole_detailu("NAZEV", "scNazev", "Název", D::Text, 30), cislo("CISLO_UE", "scCisloUe", "Číslo pro ÚE", 2),
             zaskrtavatko("KUSY_ZADAVAT", "scKusyZadavat", "Zadávání kusů", "0"),
             zaskrtavatko("KILOGRAMY_ZADAVAT", "scKilogramyZadavat", "Zadávání kilogramů", "0"),
             volba("PREDSAZOVAT_CENU", "scPredsazovatCenu", "Předsazování ceny",
                   {QStringLiteral("žádnou"), QStringLiteral("průměrnou"), QStringLiteral("příchovku"),
                    QStringLiteral("přírustku")})},
            {}, rodic);
    };
    return p;
}

PopisAgendy staje()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm44");
    p.titulek = QStringLiteral("Stáje");
    p.tabulka = QStringLiteral("STAJE");
    p.select = QStringLiteral("SELECT * FROM STAJE");
    // Stables are listed in order of their number.
    p.razeni = QStringLiteral("ORDER BY STAJ");
    p.sloupce = {sloupec_agendy("STAJ", "Číslo", 60, S::Cislo), sloupec_agendy("NAZEV", "Název", 220),
                 sloupec_agendy("CISLO_UE", "Číslo ÚE", 100), sloupec_agendy("CISLO_UE_PRASATA", "Číslo ÚE prasata", 110)};
    p.filtry = {ciselny_filtr("scCisloFiltr", "Číslo", F::Rovno, "STAJ"),
                filtr_agendy("scNazevFiltr", "Název", F::Obsahuje, "NAZEV")};
    p.sablona = QStringLiteral("zv_staje");
    p.detail = [](QWidget* rodic) {
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            bool ok = false;
            // toInt gives 0 for empty or non-numeric text such as "" or "x". The value 0 is
            // refused as well, so stable number 0 is rejected.
            if (d.text(QStringLiteral("scStaj")).trimmed().toInt(&ok) == 0 || !ok)
                blokujici << QStringLiteral("Zadejte číslo stáje.");
            if (prazdne(d, "scNazev"))
                blokujici << QStringLiteral("Zadejte název stáje.");
            // The number for the central register is required, while the pig tattoo mark may stay
            // empty.
            if (prazdne(d, "scCisloUe"))
                blokujici << QStringLiteral("Zadejte číslo stáje pro ústřední evidenci.");
        };
        return new DetailDialog(
            QStringLiteral("TForm45"), QStringLiteral("Stáj"),
            {cislo("STAJ", "scStaj", "Číslo stáje", 2), pole_detailu("NAZEV", "scNazev", "Název", D::Text, 30),
             pole_detailu("CISLO_UE", "scCisloUe", "Číslo pro ÚE", D::Text, 10),
             pole_detailu("CISLO_UE_PRASATA", "scCisloUePrasata", "Tetovací znak prasat", D::Text, 4),
             nadpis("lbPoznamkaUe", "Číslo stáje pro ÚE je společný pro skot i prasata a zadává se jako desetimístný "
                                    "číselný údaj."),
             nadpis("lbPoznamkaZnaky", "Pro Ústření evideni (ÚE) se bere při vlastním zpracování prvních 8 číselných "
                                       "znaků.")},
            validace, rodic);
    };
    return p;
}

PopisAgendy kategorie()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm46");
    p.titulek = QStringLiteral("Kategorie");
    p.tabulka = QStringLiteral("KATEG");
    p.select = QStringLiteral("SELECT * FROM KATEG");
    p.razeni = QStringLiteral("ORDER BY CISLO");
    // Only CISLO, NAZEV and KTERY_ROK are visible columns; every other one is added through
    // skryty_sloupec.
    p.sloupce = {sloupec_agendy("CISLO", "Číslo", 60, S::Cislo), sloupec_agendy("NAZEV", "Název", 220),
                 skryty_sloupec("SU", "SU", S::Ucet), skryty_sloupec("AU", "AU", S::Ucet),
                 skryty_sloupec("VYKON", "Výkon", S::Cislo), skryty_sloupec("CENA_PRICHOVKU", "Cena příchovku", S::Castka),
                 skryty_sloupec("CENA_PRIRUSTKU", "Cena přírustku", S::Castka), skryty_sloupec("JAKA_CENA", "jaká cena", S::Cislo),
                 skryty_sloupec("JAKA_EVIDENCE", "Jaká evidence", S::Cislo),
                 skryty_sloupec("POVOLENE_POHYBY", "Povolené pohyby"), skryty_sloupec("POVOLENE_PREVODY", "Povolené převody"),
                 skryty_sloupec("POVOLENE_STAJE", "Povolené stáje"),
                 skryty_sloupec("PREVODY_STAJ_STREDISKO", "Převody stáj-středisko"),
                 skryty_sloupec("JE_UE", "Je ÚE", S::AnoNe), skryty_sloupec("UCETNI_SKUPINA", "Účetní skupina", S::Cislo),
                 skryty_sloupec("SKP", "SKP"), skryty_sloupec("UCETNI_PROCENTO", "Účetní procento", S::Cislo),
                 skryty_sloupec("DANOVA_SKUPINA", "Daňová skupina", S::Cislo),
                 skryty_sloupec("DANOVE_PROCENTO", "Daňové procento", S::Cislo),
                 sloupec_agendy("KTERY_ROK", "Který rok", 70, S::Cislo),
                 skryty_sloupec("UCETNI_ODPISOVA_SKUPINA", "Účetní odpisová skupina", S::Cislo)};
    p.filtry = {ciselny_filtr("scCisloFiltr", "Číslo", F::Rovno, "CISLO"),
                filtr_agendy("scNazevFiltr", "Název", F::Obsahuje, "NAZEV")};
    p.detail = [](QWidget* rodic) {
        // JE_UE starts checked, unlike the movement dialog's check boxes, which start at "0".
        PoleDetailu je_ue = zaskrtavatko("JE_UE", "scJeUe", "Sleduje se v ÚE", "1");
        PoleDetailu ktery_rok = cislo("KTERY_ROK", "scKteryRok", "Který rok (vždy 1)", 1);
        // KTERY_ROK replaces cislo's default "0" with "1".
        ktery_rok.vychozi = QStringLiteral("1");
        auto* dialog = new DetailDialog(
            QStringLiteral("TForm47"), QStringLiteral("Kategorie"),
            {cislo("CISLO", "scCislo", "Číslo kategorie", 3), pole_detailu("NAZEV", "scNazev", "Název", D::Text, 30),
             kod_s_nulami(cislo("SU", "scSu", "SU, AU, výkon", 3)), kod_s_nulami(cislo("AU", "scAu", "AU", 3)),
             cislo("VYKON", "scVykon", "Výkon", 3), desetinne("CENA_PRICHOVKU", "scCenaPrichovku", "Cena příchovku", 9, 2),
             desetinne("CENA_PRIRUSTKU", "scCenaPrirustku", "Cena přírustku", 9, 2),
             volba("JAKA_CENA", "scJakaCena", "Cena se sleduje", {QStringLiteral("za kus"), QStringLiteral("za kilogram")}),
             volba("JAKA_EVIDENCE", "scJakaEvidence", "Jaká je evidence",
                   {QStringLiteral("hromadná"), QStringLiteral("položková bez HIMu"), QStringLiteral("položková včetně HIMu")}),
             pole_detailu("POVOLENE_POHYBY", "scPovolenePohyby", "Povolené pohyby", D::Text, 150),
             pole_detailu("POVOLENE_PREVODY", "scPovolenePrevody", "Povolené převody", D::Text, 100),
             pole_detailu("POVOLENE_STAJE", "scPovoleneStaje", "Povolené stáje", D::Text, 100),
             pole_detailu("PREVODY_STAJ_STREDISKO", "scPrevodyStajStredisko", "Převody stáj - středisko", D::Text, 150),
             je_ue, nadpis("lbUcetniHim", "Účetní údaje pro HIM"),
             cislo("UCETNI_SKUPINA", "scUcetniSkupina", "Účetní skupina", 2),
             pole_detailu("SKP", "scSkp", "SKP", D::Text, 8),
             desetinne("UCETNI_PROCENTO", "scUcetniProcento", "Účetní procento", 2, 3),
             cislo("UCETNI_ODPISOVA_SKUPINA", "scUcetniOdpisovaSkupina", "Účetní odpisová skupina", 2),
             nadpis("lbDanoveHim", "Daňové údaje pro HIM"), cislo("DANOVA_SKUPINA", "scDanovaSkupina", "Daňová skupina", 2),
             desetinne("DANOVE_PROCENTO", "scDanoveProcento", "Daňové procento", 2, 3), ktery_rok},
            {}, rodic);
        // A group heading (a multiple of 100) keeps no settings; assets' data only with assets.
        auto* cislo_kategorie = qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scCislo")));
        // qobject_cast yields null for a widget of another type. ukaz dereferences both pointers,
        // so scCislo must stay a QLineEdit and scJakaEvidence a QComboBox.
        auto* evidence = qobject_cast<QComboBox*>(dialog->pole(QStringLiteral("scJakaEvidence")));
        // Captures the dialog and its two widgets by pointer. The connections below use the dialog
        // as context, so they end when it is destroyed.
        const auto ukaz = [dialog, cislo_kategorie, evidence] {
            // toInt gives 0 for empty or non-numeric text, and kategorie_ma_nastaveni decides from
            // that number whether the settings group is shown.
            const bool nastaveni = kategorie_ma_nastaveni(cislo_kategorie->text().trimmed().toInt());
            for (const QString& pole : nastaveni_kategorie)
                dialog->ukaz_pole(pole, nastaveni);
            // Asset fields show only when the settings group shows and kategorie_s_himem accepts
            // the evidence index (0, 1 or 2 in item order). When the settings are hidden, the
            // asset fields hide whatever the evidence is.
            const bool him = nastaveni && kategorie_s_himem(evidence->currentIndex());
            for (const QString& pole : himu_kategorie)
                dialog->ukaz_pole(pole, him);
        };
        // The visibility is recomputed on every keystroke in the number and on every change of the
        // evidence choice.
        QObject::connect(cislo_kategorie, &QLineEdit::textChanged, dialog, ukaz);
        QObject::connect(evidence, &QComboBox::currentIndexChanged, dialog, ukaz);
        // Called once so that the first display matches the dialog's initial values before any
        // signal fires.
        ukaz();
        return dialog;
    };
    return p;
}
