/*
 * Describes the register of long-term assets for the generic list and builds the asset card.
 * dlouhodoby_majetek gives the list its columns, query, filters and orders, and its detail factory
 * opens TForm124. The card's fields come from pole_karty, with the tax tab only when the setting
 * idx5_danove_hodnoty allows it. Saving is blocked by every message of kontrola_karty, fed by
 * karta from the dialog's fields. On the first show the card uses mesic_uzavren and
 * popisky_pocatku to set which values are read-only and how the opening values are captioned, and
 * it keeps a running total of the twelve monthly depreciations.
 */
#include "property/tform121.h"

#include "accounting/ciselniky.h"
#include "core/cisla.h"
#include "core/zaokrouhleni.h"
#include "db/tdm.h"
#include "property/ciselniky_majetku.h"
#include "property/him.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using D = PoleDetailu::Druh;
using F = FiltrAgendy::Druh;
using S = FormatSloupce;

// Tab names shared by the monthly fields and the tax fields; each field passed through na_zalozce
// gets one of them.
const QString zalozka_mesicu = QStringLiteral("Měsíční hodnoty");
const QString zalozka_dani = QStringLiteral("Daňové hodnoty");

// A from-to pair of number filters on one column; only the first one carries the caption, the
// second gets an empty one.
QList<FiltrAgendy> rozsah(const char* od, const char* do_, const char* popisek, const char* sloupec)
{
    return {ciselny_filtr(od, popisek, F::Od, sloupec), ciselny_filtr(do_, "", F::Do, sloupec)};
}

// Appends the month to a prefix: "scOdpis" and 3 give "scOdpis3".
QString nazev_mesice(const char* predpona, int mesic)
{
    return QString::fromLatin1(predpona) + QString::number(mesic);
}

// na_zalozce and vedle take the field by value and return the changed copy, so they can wrap the
// builders inside an initializer list.
PoleDetailu na_zalozce(PoleDetailu pole, const QString& zalozka)
{
    pole.zalozka = zalozka;
    return pole;
}

PoleDetailu vedle(PoleDetailu pole)
{
    pole.vedle = true;
    return pole;
}

// The default year of entry is the accounting year read when the fields are built, that is, when a
// card dialog is created.
QList<PoleDetailu> pole_karty(bool danove)
{
    PoleDetailu procento = pole_castky("UCETNI_PROCENTO", "scUcetniProcento", "Roční % účetních odpisů", 3);
    procento.vychozi = QStringLiteral("0");
    PoleDetailu mesic_zarazeni = cele_pole("MESIC_ZARAZENI", "scMesicZarazeni", "Zařazen: měsíc, rok, kód", 2);
    mesic_zarazeni.vychozi = QStringLiteral("1");
    PoleDetailu rok_zarazeni = vedle(cele_pole("ROK_ZARAZENI", "scRokZarazeni", "", 4));
    rok_zarazeni.vychozi = QString::number(dm().ucetni_rok);
    QList<PoleDetailu> pole{
        pole_detailu("INV_CISLO", "scInvCislo", "Inv. číslo", D::Text, 20),
        pole_detailu("NAZEV", "scNazev", "Název", D::Text, 60),
        pole_detailu("SKP", "scSkp", "SKP", D::Text, 8),
        vedle(pole_detailu("CZ_C", "scCzC", "CZ-C", D::Text, 8)),
        pole_castky("VSTUPNI_CENA_UCETNI_11", "scVstupniCenaUcetni", "Vst. cena při zařazení", 12),
        pole_castky("OPRAVKY_UCETNI_11", "scOpravkyUcetni", "Oprávky ke dni zařazení", 12),
        pole_castky("ZBYTKOVA_HODNOTA", "scZbytkovaHodnota", "Zbytková hodnota", 12),
        kod_s_nulami(cele_pole("MAJ_UCET_SU", "scMajUcetSu", "Majetkový účet SU/AU", 3)),
        vedle(kod_s_nulami(cele_pole("MAJ_UCET_AU", "scMajUcetAu", "", 3))),
        cele_pole("UCETNI_SKUPINA", "scUcetniSkupina", "Účetní skupina", 2),
        vedle(cele_pole("ODPISOVA_SKUPINA", "scOdpisovaSkupina", "Odpisová skupina", 2)),
        procento,
        kod_s_nulami(cele_pole("STREDISKO", "scStredisko", "Středisko", 2)),
        cele_pole("VYKON", "scVykon", "Výkon", 3),
        cele_pole("MISTNOST", "scMistnost", "Místnost", 6),
        cele_pole("STROJ", "scStroj", "Číslo stroje", 6),
        mesic_zarazeni,
        rok_zarazeni,
        vedle(cele_pole("KOD_ZARAZENI", "scKodZarazeni", "", 3)),
        cele_pole("MESIC_VYRAZENI", "scMesicVyrazeni", "Vyřazen: měsíc, kód", 2),
        vedle(cele_pole("KOD_VYRAZENI", "scKodVyrazeni", "", 3)),
        cele_pole("ROK_ZVYSENI_VSTUPNI_CENY", "scRokZvyseni", "Vstupní cena zvýšena v roce", 4),
        cele_pole("VKLAD_ROK", "scVkladRok", "Rok vkladu", 4),
        pole_detailu("NEPOCITAT_ODPISY", "scNepocitatOdpisy", "Nepočítat odpisy", D::Zaskrtavatko),
        pole_detailu("POZNAMKA", "scPoznamka", "Poznámka", D::Memo, 1000),
    };
    // Adds twelve pairs, VST1/ODPIS1 to VST12/ODPIS12, each putting the price at month end beside
    // that month's depreciation, all on the monthly tab.
    for (int m = 1; m <= 12; ++m) {
        const QByteArray vst = "VST" + QByteArray::number(m), odpis = "ODPIS" + QByteArray::number(m);
        const QByteArray sc_vst = "scVst" + QByteArray::number(m), sc_odpis = "scOdpis" + QByteArray::number(m);
        // The builders take const char*, so the numbered captions are first made as UTF-8 byte
        // arrays.
        const QByteArray popisek = QStringLiteral("Vstupní cena ke konci měsíce %1").arg(m).toUtf8();
        const QByteArray popisek_odpisu = QStringLiteral("Účetní odpis v měsíci %1").arg(m).toUtf8();
        pole << na_zalozce(pole_castky(vst.constData(), sc_vst.constData(), popisek.constData(), 12), zalozka_mesicu)
             << na_zalozce(vedle(pole_castky(odpis.constData(), sc_odpis.constData(), popisek_odpisu.constData(), 12)),
                           zalozka_mesicu);
    }
    // The tax fields are added only when danove is true; without them the card has no tax tab.
    if (danove) {
        PoleDetailu dan_procento = pole_castky("DANOVE_PROCENTO", "scDanoveProcento", "Daňové procento", 3);
        dan_procento.vychozi = QStringLiteral("0");
        pole << na_zalozce(cele_pole("DANOVA_SKUPINA", "scDanovaSkupina", "Daňová skupina", 2), zalozka_dani)
             << na_zalozce(dan_procento, zalozka_dani)
             << na_zalozce(cele_pole("KTERY_ROK", "scKteryRok", "Rok odpisování", 2), zalozka_dani)
             << na_zalozce(pole_castky("ROCNI_DANOVY_ODPIS", "scRocniDanovyOdpis", "Roční daňový odpis", 12), zalozka_dani)
             << na_zalozce(pole_castky("POVYSENI", "scPovyseni", "Zvýšení vstupní ceny", 12), zalozka_dani)
             << na_zalozce(pole_castky("VSTUPNI_CENA_DANOVA_11", "scVstupniCenaDanova", "Vstupní cena daňová", 12),
                           zalozka_dani)
             << na_zalozce(pole_castky("OPRAVKY_DANOVE_11", "scOpravkyDanove", "Daňové oprávky", 12), zalozka_dani);
    }
    return pole;
}

// Amounts go through text_na_float and whole numbers through cislo_pole. The centre and
// performance are read as well, for the lookup in kontrola_karty.
KartaHim karta(const DetailDialog& d)
{
    const auto castka = [&](const char* pole) { return text_na_float(d.text(QString::fromLatin1(pole))); };
    KartaHim k;
    k.inv_cislo = d.text(QStringLiteral("scInvCislo"));
    k.nazev = d.text(QStringLiteral("scNazev"));
    k.vstupni_cena = castka("scVstupniCenaUcetni");
    k.opravky = castka("scOpravkyUcetni");
    k.zbytkova = castka("scZbytkovaHodnota");
    k.ucetni_skupina = cislo_pole(d, "scUcetniSkupina");
    k.odpisova_skupina = cislo_pole(d, "scOdpisovaSkupina");
    k.mesic_zarazeni = cislo_pole(d, "scMesicZarazeni");
    k.rok_zarazeni = cislo_pole(d, "scRokZarazeni");
    k.mesic_vyrazeni = cislo_pole(d, "scMesicVyrazeni");
    k.rok_zvyseni = cislo_pole(d, "scRokZvyseni");
    k.rok_vkladu = cislo_pole(d, "scVkladRok");
    k.stredisko = cislo_pole(d, "scStredisko");
    k.vykon = cislo_pole(d, "scVykon");
    return k;
}

// Every message blocks saving. A failed lookup becomes a single blocking message carrying its
// error, so a database fault also keeps the card from being saved. The list of warnings is left
// untouched.
void validuj_kartu(const DetailDialog& d, QStringList& blokujici, QStringList&)
{
    const auto zpravy = kontrola_karty(dm().dbData(), karta(d));
    blokujici << (zpravy ? *zpravy : QStringList{zpravy.chyba()});
}

bool danove_hodnoty()
{
    // When the setting yields no value, nebo falls back to true and the tax values are shown.
    return dm().hodnota_bool(QStringLiteral("idx5_danove_hodnoty")).nebo(true);
}

} // namespace

PopisAgendy dlouhodoby_majetek()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm121");
    p.titulek = QStringLiteral("Dlouhodobý majetek");
    p.tabulka = QStringLiteral("HIM");

    p.sloupce = {sloupec_agendy("INV_CISLO", "Inv. číslo", 100),
                 sloupec_agendy("NAZEV", "Název", 220),
                 sloupec_agendy("UCETNI_SKUPINA", "Úč. sk.", 50, S::Cislo),
                 sloupec_agendy("ODPISOVA_SKUPINA", "Odp. sk.", 50, S::Cislo),
                 sloupec_agendy("VSTUPNI_CENA_UCETNI_11", "Vstupní cena k 1.1.", 110, S::Castka),
                 sloupec_agendy("OPRAVKY_UCETNI_11", "Úč. oprávky k 1.1.", 110, S::Castka),
                 sloupec_agendy("ZBYTKOVA_HODNOTA", "Zbytková hodn.", 100, S::Castka),
                 sloupec_agendy("MESIC_ZARAZENI", "Měs. zař.", 55, S::Cislo),
                 sloupec_agendy("ROK_ZARAZENI", "Rok zař.", 55, S::Cislo),
                 sloupec_agendy("KOD_ZARAZENI", "Kód zař.", 55, S::Cislo),
                 sloupec_agendy("MESIC_VYRAZENI", "Měs. vyř.", 55, S::Cislo),
                 sloupec_agendy("KOD_VYRAZENI", "Kód vyř.", 55, S::Cislo),
                 sloupec_agendy("MAJ_UCET_SU", "SU", 45, S::Ucet),
                 sloupec_agendy("MAJ_UCET_AU", "AU", 45, S::Ucet),
                 sloupec_agendy("SKP", "SKP", 70),
                 sloupec_agendy("CZ_C", "CZ-C", 70),
                 sloupec_agendy("STREDISKO", "Středisko", 65, S::Stredisko),
                 sloupec_agendy("VYKON", "Výkon", 55, S::Cislo),
                 sloupec_agendy("UCETNI_PROCENTO", "Úč. %", 60, S::Castka),
                 sloupec_agendy("MISTNOST", "Místnost", 60, S::Cislo),
                 sloupec_agendy("MISTNOST_SLOVY", "Místnost popis", 140),
                 sloupec_agendy("STROJ", "Stroj", 60, S::Cislo),
                 sloupec_agendy("DANOVA_SKUPINA", "Daň. sk.", 55, S::Cislo),
                 sloupec_agendy("DANOVE_PROCENTO", "Daň. %", 60, S::Castka),
                 sloupec_agendy("KTERY_ROK", "Který rok", 60, S::Cislo),
                 sloupec_agendy("ROCNI_DANOVY_ODPIS", "Roční daň. odpis", 110, S::Castka),
                 sloupec_agendy("VSTUPNI_CENA_DANOVA_11", "Daň. vst. cena k 1.1.", 120, S::Castka),
                 sloupec_agendy("POVYSENI", "Zvýšení", 90, S::Castka),
                 sloupec_agendy("OPRAVKY_DANOVE_11", "Daň. oprávky k 1.1.", 110, S::Castka),
                 sloupec_agendy("ROK_ZVYSENI_VSTUPNI_CENY", "Rok zvýšení", 70, S::Cislo),
                 sloupec_agendy("VKLAD_ROK", "Rok vkladu", 70, S::Cislo),
                 sloupec_agendy("NEPOCITAT_ODPISY", "Nepočítat odpisy", 90, S::AnoNe)};
    // After the fixed columns come twenty-four monthly ones, VST1, ODPIS1 through VST12, ODPIS12.
    // odpis is copied from vst before either gets its field, so both share the width and the
    // amount format.
    for (int m = 1; m <= 12; ++m) {
        SloupecAgendy vst = sloupec_agendy("", "", 100, S::Castka), odpis = vst;
        vst.pole = QStringLiteral("VST%1").arg(m);
        vst.titulek = QStringLiteral("Vst. cena %1").arg(m);
        odpis.pole = QStringLiteral("ODPIS%1").arg(m);
        odpis.titulek = QStringLiteral("Odpis %1").arg(m);
        p.sloupce << vst << odpis;
    }
    // The note is left out of the list and the room's name looked up for the rows fetched
    // only: without indexes on these columns every keystroke sorts the filtered cards, and the
    // narrower the rows, the sooner.
    QStringList sloupce;
    // Every listed column except MISTNOST_SLOVY is selected with the h. prefix; that one is the
    // subquery appended after them.
    for (const SloupecAgendy& s : p.sloupce)
        if (s.pole != QLatin1String("MISTNOST_SLOVY"))
            sloupce << QStringLiteral("h.") + s.pole;
    // FIRST 1 gives one name even when several rooms share a number, and NULL when none matches.
    p.select = QStringLiteral("SELECT h.ID, %1, (SELECT FIRST 1 m.NAZEV FROM MISTNOST AS m WHERE m.CISLO = h.MISTNOST) "
                              "AS MISTNOST_SLOVY FROM HIM AS h")
                   .arg(sloupce.join(QStringLiteral(", ")));
    p.cely_zaznam = true;
    // The note filter works on h.POZNAMKA even though the note is not among the selected columns.
    p.filtry << rozsah("scStrediskoOd", "scStrediskoDo", "Středisko od-do", "h.STREDISKO")
             << rozsah("scMistnostOd", "scMistnostDo", "Místnost od-do", "h.MISTNOST")
             << rozsah("scUcetniSkupinaOd", "scUcetniSkupinaDo", "Účetní skupina od-do", "h.UCETNI_SKUPINA")
             << rozsah("scOdpisovaSkupinaOd", "scOdpisovaSkupinaDo", "Odpisová skupina od-do", "h.ODPISOVA_SKUPINA")
             << filtr_agendy("scInvCisloFiltr", "Inv. číslo", F::Obsahuje, "h.INV_CISLO")
             << rozsah("scVstupniCenaOd", "scVstupniCenaDo", "Vstupní cena účetní od-do", "h.VSTUPNI_CENA_UCETNI_11")
             << rozsah("scRokZarazeniOd", "scRokZarazeniDo", "Rok zařazení od-do", "h.ROK_ZARAZENI")
             << filtr_agendy("scNazevFiltr", "Název", F::Obsahuje, "h.NAZEV")
             << filtr_agendy("scPoznamkaFiltr", "Poznámka", F::Obsahuje, "h.POZNAMKA");
    p.razeni_volby = {{QStringLiteral("Inventární číslo"), QStringLiteral("ORDER BY INV_CISLO")},
                      {QStringLiteral("Středisko"), QStringLiteral("ORDER BY STREDISKO,INV_CISLO")},
                      {QStringLiteral("Účetní skupina"), QStringLiteral("ORDER BY UCETNI_SKUPINA,INV_CISLO")},
                      {QStringLiteral("Daňová skupina"), QStringLiteral("ORDER BY DANOVA_SKUPINA,INV_CISLO")},
                      {QStringLiteral("SKP"), QStringLiteral("ORDER BY SKP,INV_CISLO")},
                      {QStringLiteral("Název"), QStringLiteral("ORDER BY NAZEV")}};
    // The first order, by inventory number, is the default.
    p.razeni = p.razeni_volby.first().razeni;
    p.hodnota_razeni = QStringLiteral("ma_him_trideni");
    // Each detail is a new TForm124, which builds its fields and reads the tax setting at that
    // moment.
    p.detail = [](QWidget* rodic) { return new TForm124(rodic); };
    return p;
}

TForm121::TForm121(QWidget* rodic) : AgendaForm(dlouhodoby_majetek(), rodic)
{
    pridej_tisk(*this, "ma_him_soupis", "Soupis HIM");
}

TForm124::TForm124(QWidget* rodic)
    : DetailDialog(QStringLiteral("TForm124"), QStringLiteral("Karta dlohodobého majetku"), pole_karty(danove_hodnoty()),
                   validuj_kartu, rodic)
{
    pridej_vyber(*this, "scStredisko", strediska, "STRED");
    pridej_vyber(*this, "scVykon", povolene_vykony, "VYKON");
    pridej_vyber(*this, "scMistnost", mistnosti, "CISLO");
    // The total label sits beside the December depreciation, and any change in the twelve
    // depreciation fields recomputes it.
    auto* lbOdpisyCelkem = new QLabel(this);
    lbOdpisyCelkem->setObjectName(QStringLiteral("lbOdpisyCelkem"));
    pridej_vedle(QStringLiteral("scOdpis12"), lbOdpisyCelkem);
    for (int m = 1; m <= 12; ++m)
        connect(qobject_cast<QLineEdit*>(pole(nazev_mesice("scOdpis", m))), &QLineEdit::textChanged, this,
                &TForm124::ukaz_soucty);
}

void TForm124::ukaz_soucty()
{
    // Each month's text is converted and summed unrounded, and only the total is rounded: twelve
    // months of 833.33 give 9999.96.
    double soucet = 0;
    for (int m = 1; m <= 12; ++m)
        soucet += text_na_float(text(nazev_mesice("scOdpis", m)));
    if (auto* lb = findChild<QLabel*>(QStringLiteral("lbOdpisyCelkem")))
        lb->setText(QStringLiteral("Odpisy celkem: ") + format_castka(zaokrouhli_na_halere(soucet)));
}

void TForm124::showEvent(QShowEvent* udalost)
{
    // The setup runs on the first show only, so the fields read below hold whatever the dialog
    // holds when it first appears. Later shows go straight to DetailDialog.
    if (!pripraveno_) {
        pripraveno_ = true;
        // Any mode other than Opravit counts as a new card.
        const bool nova = Tag != Opravit;
        const auto jen_cist = [this](const char* nazev, bool ano) {
            if (auto* radek = qobject_cast<QLineEdit*>(pole(QString::fromLatin1(nazev))))
                radek->setReadOnly(ano);
        };
        // A new card fixes its year of entry and disposal fields and lets the accounting price be
        // typed; an edited card does the reverse.
        jen_cist("scRokZarazeni", nova);
        jen_cist("scMesicVyrazeni", nova);
        jen_cist("scKodVyrazeni", nova);
        jen_cist("scVstupniCenaUcetni", !nova);
        const int rok = dm().ucetni_rok;
        const int rok_zarazeni = cislo_pole(*this, "scRokZarazeni"), mesic_zarazeni = cislo_pole(*this, "scMesicZarazeni");
        const int mesic_vyrazeni = cislo_pole(*this, "scMesicVyrazeni");
        // A new card leaves every month editable. An edited one fixes the months mesic_uzavren
        // closes: a card entered in March 2023 with accounting year 2024 has all twelve fixed.
        for (int m = 1; m <= 12; ++m) {
            const bool uzavren = !nova && mesic_uzavren(m, rok, rok_zarazeni, mesic_zarazeni, mesic_vyrazeni);
            jen_cist(nazev_mesice("scVst", m).toLatin1().constData(), uzavren);
            jen_cist(nazev_mesice("scOdpis", m).toLatin1().constData(), uzavren);
        }
        // For that edited card the captions read "Vst. cena k 1.1.2024" and "Oprávky k 1.1.2024".
        const PopiskyPocatku popisky = popisky_pocatku(nova, rok, rok_zarazeni, mesic_zarazeni);
        nastav_popisek(*this, QStringLiteral("scVstupniCenaUcetni"), popisky.cena);
        nastav_popisek(*this, QStringLiteral("scOpravkyUcetni"), popisky.opravky);
        // Fills the total once here, so the label holds it even when no month changes after
        // showing.
        ukaz_soucty();
    }
    DetailDialog::showEvent(udalost);
}
