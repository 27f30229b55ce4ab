/*
 * Describes four stock codebooks as PopisAgendy values. Each one sets the form class, title, table
 * and SELECT, the list's columns, sort options and filters, and a factory that builds its detail
 * dialog from a list of PoleDetailu. The helpers in the anonymous namespace fill the settings that
 * many fields share, such as the empty-value rule, the default and the tab, so the agendas differ
 * only in their data. chyby_skupiny holds the check rule that the material group dialog uses as
 * its blocking validation.
 */
#include "invoicing/ciselniky_skladu.h"

#include "core/cisla.h"
#include "invoicing/tisk_ceniku.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/export_mrizky.h"

#include <QTableView>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;
using F = FiltrAgendy::Druh;
using S = FormatSloupce;

// A number as the stock keeps it: up to `cislic` digits before the comma and `desetin` after;
// a new record starts at 0.
PoleDetailu desetinne(const char* sloupec, const char* nazev, const char* popisek, int cislic, int desetin,
                      const char* zalozka)
{
    // cislic is passed to pole_detailu as the field's size and desetin is set separately, so 9 and
    // 4 describe nine digits before the comma and four after.
    PoleDetailu p = pole_detailu(sloupec, nazev, popisek, D::Desetinne, cislic);
    p.desetinnych = desetin;
    p.prazdne = P::Nula;
    p.vychozi = QStringLiteral("0");
    p.zalozka = QString::fromUtf8(zalozka);
    return p;
}

// Whole numbers get P::Nula and "0" through ciselne_pole; zalozka defaults to empty, as in the
// price list's first fields and the delivery point dialog.
PoleDetailu cele(const char* sloupec, const char* nazev, const char* popisek, int cislic, const char* zalozka = "")
{
    PoleDetailu p = ciselne_pole(sloupec, nazev, popisek, cislic, P::Nula, "0");
    p.zalozka = QString::fromUtf8(zalozka);
    return p;
}

// delka goes where the numeric helpers put their digit count.
PoleDetailu text(const char* sloupec, const char* nazev, const char* popisek, int delka, const char* zalozka = "")
{
    PoleDetailu p = pole_detailu(sloupec, nazev, popisek, D::Text, delka);
    p.zalozka = QString::fromUtf8(zalozka);
    return p;
}

// The three price levels of a card share one layout: markup, its amount, prices and VAT.
// Level A keeps its markup with three decimals, B and C with four (and so below 10 %).
QList<PoleDetailu> cenova_hladina(char hladina)
{
    // The one-letter suffix A, B or C is appended to each column and field name and forms the tab
    // name, for example "Cena A".
    const QByteArray h(1, hladina);
    const QByteArray zalozka = "Cena " + h;
    const bool a = hladina == 'A';
    QList<PoleDetailu> pole;
    const struct {
        const char *sloupec, *nazev, *popisek;
    } sloupce[] = {{"PROC_SKL_PRIR_", "scProcSklPrir", "% skladové přirážky"},
                   {"SKLADOVA_PRIRAZKA_", "scSkladovaPrirazka", "Skladová přirážka"},
                   {"PRODEJNI_CENA_BEZ_DPH_", "scProdejniCenaBezDph", "Prodejní cena bez DPH"},
                   {"DPH_", "scDph", "DPH"},
                   {"PRODEJNI_CENA_S_DPH_", "scProdejniCenaSDph", "Prodejní cena s DPH"}};
    for (const auto& s : sloupce) {
        // The list is empty only before the first entry, the markup percent, so that entry alone
        // gets the narrow sizes.
        const bool procento = pole.isEmpty();
        // Level A markup gets 2 digits and 3 decimals, and B and C get 1 digit and 4 decimals; the
        // four amounts take 9 digits and 4 decimals on every level. The QByteArray temporaries
        // live until the call returns, so constData stays valid during it.
        pole << desetinne((s.sloupec + h).constData(), (s.nazev + h).constData(), s.popisek, procento ? (a ? 2 : 1) : 9,
                          procento && a ? 3 : 4, zalozka.constData());
    }
    return pole;
}

// The last receipt or issue of a card: date, document and movement type.
QList<PoleDetailu> posledni_pohyb(const char* druh, const char* jmeno, const char* popisek)
{
    // With druh "PRIJEM" and jmeno "Prijem" this gives the columns POSL_PRIJEM_DATUM,
    // POSL_PRIJEM_DOKLAD and POSL_PRIJEM_POHYB, and the fields scPoslPrijemDatum,
    // scPoslPrijemDoklad and scPoslPrijemPohyb.
    const QByteArray sloupec = QByteArray("POSL_") + druh;
    const QByteArray nazev = QByteArray("scPosl") + jmeno;
    PoleDetailu datum = pole_detailu((sloupec + "_DATUM").constData(), (nazev + "Datum").constData(), popisek, D::Datum);
    // Only the date is marked optional; the document and movement are cele fields with 9 digits
    // and "0" as default, all three on the "Pohyby" tab.
    datum.volitelne = true;
    datum.zalozka = QStringLiteral("Pohyby");
    return {datum, cele((sloupec + "_DOKLAD").constData(), (nazev + "Doklad").constData(), "Doklad", 9, "Pohyby"),
            cele((sloupec + "_POHYB").constData(), (nazev + "Pohyb").constData(), "Pohyb", 9, "Pohyby")};
}

PoleDetailu sazba(const char* sloupec, const char* nazev, const char* popisek, const char* zalozka = "")
{
    // The column holds one decimal (10,5 %), three digits before it.
    return desetinne(sloupec, nazev, popisek, 3, 1, zalozka);
}

RazeniAgendy razeni(const char* titulek, const char* sloupce)
{
    // The title is read as UTF-8 for its Czech letters; the column list is read as Latin-1 and
    // becomes the whole ORDER BY clause.
    return {QString::fromUtf8(titulek), QStringLiteral("ORDER BY ") + QString::fromLatin1(sloupce)};
}

} // namespace

QStringList chyby_skupiny(const QString& skupina, const QString& nazev)
{
    QStringList chyby;
    bool cislo = false;
    // toInt runs on the trimmed text; a non-number sets cislo to false and returns 0, so "abc",
    // "0" and "-3" all give this message, while " 5 " passes.
    if (skupina.trimmed().toInt(&cislo) < 1 || !cislo)
        chyby << QStringLiteral("Skupina musí být větší než 0.");
    // Both messages can come back together; only an empty list lets the group be saved.
    if (nazev.trimmed().isEmpty())
        chyby << QStringLiteral("Název musí být vyplněn.");
    return chyby;
}

PopisAgendy cenik()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm22");
    p.titulek = QStringLiteral("Ceník");
    p.tabulka = QStringLiteral("CENIK");
    p.select = QStringLiteral("SELECT * FROM CENIK");
    p.razeni_volby = {razeni("Sklad - Mat. skupina - Nomenklatura", "SKLAD, MAT_SK, NOMENKLATURA"),
                      razeni("Mat. skupina - Nomenklatura", "MAT_SK, NOMENKLATURA"),
                      razeni("Nomenklatura", "NOMENKLATURA"),
                      razeni("Sklad - Mat. skupina - Název", "SKLAD, MAT_SK, NAZEV"),
                      razeni("Mat. skupina - Název", "MAT_SK, NAZEV"),
                      razeni("Název", "NAZEV")};
    // The first option is also the initial sort, so the order of razeni_volby matters.
    p.razeni = p.razeni_volby.constFirst().razeni;
    p.sloupce = {sloupec_agendy("SKLAD", "Sklad", 50, S::Cislo),
                 sloupec_agendy("MAT_SK", "Mat. sk.", 55, S::Cislo),
                 sloupec_agendy("NOMENKLATURA", "Nomenklatura", 110),
                 sloupec_agendy("NAZEV", "Název", 220),
                 sloupec_agendy("MJ", "MJ", 50),
                 sloupec_agendy("POC_STAV", "Poč. stav", 80, S::Cislo),
                 sloupec_agendy("MNOZSTVI", "Množství", 80, S::Cislo),
                 sloupec_agendy("CENA_SKLADOVA", "Cena skl.", 90, S::Castka),
                 sloupec_agendy("KCS_CELKEM", "Cena celkem", 100, S::Castka)};
    // These columns join the list as hidden columns titled with their own names. Names ending in
    // DATUM are formatted as dates, and the rest, SAZBA_DPH included, as numbers.
    for (const char* sloupec :
         {"PROC_SKL_PRIR_A", "SKLADOVA_PRIRAZKA_A", "PRODEJNI_CENA_BEZ_DPH_A", "DPH_A", "PRODEJNI_CENA_S_DPH_A",
          "PROC_SKL_PRIR_B", "SKLADOVA_PRIRAZKA_B", "PRODEJNI_CENA_BEZ_DPH_B", "DPH_B", "PRODEJNI_CENA_S_DPH_B",
          "PROC_SKL_PRIR_C", "SKLADOVA_PRIRAZKA_C", "PRODEJNI_CENA_BEZ_DPH_C", "DPH_C", "PRODEJNI_CENA_S_DPH_C",
          "POSL_PRIJEM_DATUM", "POSL_PRIJEM_DOKLAD", "POSL_PRIJEM_POHYB", "POSL_VYDEJ_DATUM", "POSL_VYDEJ_DOKLAD",
          "POSL_VYDEJ_POHYB", "SAZBA_DPH"})
        p.sloupce << skryty_sloupec(sloupec, sloupec,
                                    QByteArray(sloupec).endsWith("DATUM") ? S::Datum : S::Cislo);
    // The first filter offers the balance choices of volby_zustatku with their conditions; store
    // and group must match exactly, while nomenclature and name match when they contain the text.
    p.filtry = {volba_filtru("scZobrazit", "Zobrazit", volby_zustatku(), podminky_zustatku()),
                ciselny_filtr("scSklad", "Sklad", F::Rovno, "SKLAD"),
                ciselny_filtr("scMatSk", "Mat. skupina", F::Rovno, "MAT_SK"),
                filtr_agendy("scNomenklatura", "Nomenklatura", F::Obsahuje, "NOMENKLATURA"),
                filtr_agendy("scNazev", "Název", F::Obsahuje, "NAZEV")};
    p.sablona = QStringLiteral("za_cenik");
    // Adds an Export button that writes the grid to cenik.csv with ';' between fields; the result
    // of export_mrizky is discarded.
    p.doplnit = [](AgendaForm& agenda) {
        QAction* acExport = vytvor_akci(&agenda, QStringLiteral("acExport"), QStringLiteral("Export"),
                                        QStringLiteral("Uložit ceník se všemi sloupci do souboru cenik.csv."));
        // agenda is captured by reference; the connection has agenda as its context, so it is
        // dropped together with the form.
        QObject::connect(acExport, &QAction::triggered, &agenda, [&agenda] {
            (void)export_mrizky(agenda.mrizka(), QStringLiteral("cenik.csv"), QLatin1Char(';'), QStringLiteral("Hotovo."), true,
                          QChar(), true);
        });
        agenda.pridej_tlacitko(acExport);
    };
    // Ten card fields, then five fields for each of the three price levels and three for each of
    // the two last movements, 31 fields in all, passed in this order and with no extra validation.
    p.detail = [](QWidget* rodic) {
        QList<PoleDetailu> pole{cele("SKLAD", "scSklad", "Sklad", 2),
                                cele("MAT_SK", "scMatSk", "Materiálová skupina", 2),
                                text("NOMENKLATURA", "scNomenklatura", "Nomenklatura", 15),
                                text("NAZEV", "scNazev", "Název", 30),
                                text("MJ", "scMj", "Skladem kusů, MJ", 8, "Karta"),
                                desetinne("POC_STAV", "scPocStav", "Počáteční stav", 6, 3, "Karta"),
                                desetinne("MNOZSTVI", "scMnozstvi", "Množství", 6, 3, "Karta"),
                                desetinne("CENA_SKLADOVA", "scCenaSkladova", "Skladová cena", 9, 4, "Karta"),
                                desetinne("KCS_CELKEM", "scKcsCelkem", "Cena celkem", 9, 4, "Karta"),
                                sazba("SAZBA_DPH", "scSazbaDph", "Sazba DPH", "Karta")};
        pole << cenova_hladina('A') << cenova_hladina('B') << cenova_hladina('C');
        pole << posledni_pohyb("PRIJEM", "Prijem", "Poslední příjem") << posledni_pohyb("VYDEJ", "Vydej", "Poslední výdej");
        return new DetailDialog(QStringLiteral("TForm23"), QStringLiteral("Ceníková položka"), pole, {}, rodic);
    };
    return p;
}

PopisAgendy neskladove_polozky()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm62");
    p.titulek = QStringLiteral("Neskladové položky");
    p.tabulka = QStringLiteral("FNESPOL");
    p.select = QStringLiteral("SELECT * FROM FNESPOL");
    // A single fixed sort, with no options to choose from.
    p.razeni = QStringLiteral("ORDER BY TEXT");
    p.sloupce = {sloupec_agendy("TEXT", "Text", 300),
                 sloupec_agendy("MJ", "MJ", 50),
                 sloupec_agendy("MNOZSTVI", "Množství", 80, S::Cislo),
                 sloupec_agendy("CENA_BEZ", "Cena bez", 100, S::Castka),
                 sloupec_agendy("CELKEM_BEZ", "Celkem bez", 100, S::Castka),
                 sloupec_agendy("SLEVA", "Sleva", 70, S::Cislo),
                 sloupec_agendy("PROC_DPH", "% DPH", 60, S::Cislo)};
    p.filtry = {filtr_agendy("scText", "Text", F::Obsahuje, "TEXT")};
    p.sablona = QStringLiteral("fv_neskladove_polozky");
    p.detail = [](QWidget* rodic) {
        // No field names a tab; the amounts keep 2 decimals, while quantity and discount keep 4.
        auto* dialog = new DetailDialog(
            QStringLiteral("TForm122"), QStringLiteral("Neskladová položka"),
            {text("TEXT", "scText", "Text", 50), text("MJ", "scMj", "MJ", 5),
             desetinne("MNOZSTVI", "scMnozstvi", "Množství", 9, 4, ""),
             desetinne("CENA_BEZ", "scCenaBez", "Cena bez DPH", 11, 2, ""),
             desetinne("CELKEM_BEZ", "scCelkemBez", "Celkem bez DPH", 11, 2, ""),
             desetinne("SLEVA", "scSleva", "Sleva", 9, 4, ""), desetinne("PROC_DPH", "scProcDph", "Sazba DPH", 3, 1, "")},
            {}, rodic);
        // The discount may be entered as a percent or as an amount in Kč.
        dialog->pole(QStringLiteral("scSleva"))->setToolTip(QStringLiteral("% nebo Kč"));
        // setShortcuts replaces the save action's shortcuts, in this dialog only, with F2 and
        // Ctrl+S.
        dialog->acUlozit->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(QStringLiteral("Ctrl+S"))});
        return dialog;
    };
    return p;
}

PopisAgendy materialove_skupiny()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm19");
    p.titulek = QStringLiteral("Materiálové skupiny");
    p.tabulka = QStringLiteral("SKUPINY");
    p.select = QStringLiteral("SELECT * FROM SKUPINY");
    p.razeni = QStringLiteral("ORDER BY SKUPINA");
    p.sloupce = {sloupec_agendy("SKUPINA", "Skupina", 60, S::Cislo),
                 sloupec_agendy("NAZEV", "Název", 220),
                 sloupec_agendy("SAZBA_DPH", "% dph", 60, S::Cislo),
                 sloupec_agendy("PROC_SKL_A", "A", 60, S::Cislo),
                 sloupec_agendy("PROC_SKL_B", "B", 60, S::Cislo),
                 sloupec_agendy("PROC_SKL_C", "C", 60, S::Cislo)};
    // The group is a number; it is searched as the digits it is written with.
    p.filtry = {filtr_agendy("scSkupina", "Skupina", F::Obsahuje, "CAST(SKUPINA AS VARCHAR(6))"),
                filtr_agendy("scNazev", "Název", F::Obsahuje, "NAZEV")};
    // Marks the first filter, the group cast to text, as numeric; the index depends on the order
    // of the list above.
    p.filtry[0].cislo = true;
    p.detail = [](QWidget* rodic) {
        // Only blocking messages are produced; the warnings list is left untouched.
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            blokujici << chyby_skupiny(d.text(QStringLiteral("scSkupina")), d.text(QStringLiteral("scNazev")));
        };
        // SKUPINA is built with ciselne_pole and P::Null rather than with cele, which would pass
        // P::Nula and "0"; an empty or zero group is still stopped by chyby_skupiny.
        return new DetailDialog(QStringLiteral("TForm20"), QStringLiteral("Materiálová skupina"),
                                {ciselne_pole("SKUPINA", "scSkupina", "Skupina", 3, P::Null),
                                 text("NAZEV", "scNazev", "Název", 30), nadpis("lbPrirazky", "Skladové přirážky"),
                                 desetinne("PROC_SKL_A", "scProcSklA", "A", 2, 3, ""),
                                 desetinne("PROC_SKL_B", "scProcSklB", "B", 2, 3, ""),
                                 desetinne("PROC_SKL_C", "scProcSklC", "C", 2, 3, ""),
                                 sazba("SAZBA_DPH", "scSazbaDph", "% DPH")},
                                validace, rodic);
    };
    return p;
}

PopisAgendy odberna_mista()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm115");
    p.titulek = QStringLiteral("Odběrná místa");
    p.tabulka = QStringLiteral("ODB_MIST");
    p.select = QStringLiteral("SELECT * FROM ODB_MIST");
    p.razeni = QStringLiteral("ORDER BY ODB_MISTO");
    // Customer and delivery point are numbers; SLOVY is the text name of the point.
    p.sloupce = {sloupec_agendy("ODBERATEL", "Odběratel", 80, S::Cislo),
                 sloupec_agendy("ODB_MISTO", "Odb. místo", 80, S::Cislo),
                 sloupec_agendy("SLOVY", "Odb. místo slovy", 250)};
    // A number filter holding "0" asks for nothing.
    p.filtry = {filtr_agendy("scSlovy", "Odb. místo slovy", F::Obsahuje, "SLOVY"),
                ciselny_filtr("scOdberatel", "Odběratel", F::Rovno, "ODBERATEL", "0"),
                ciselny_filtr("scOdbMisto", "Odb. místo", F::Rovno, "ODB_MISTO", "0")};
    p.sablona = QStringLiteral("fa_odb_mist");
    // The preview action is relabelled "Tisk" for this agenda.
    p.doplnit = [](AgendaForm& agenda) { agenda.acNahled->setText(QStringLiteral("Tisk")); };
    p.detail = [](QWidget* rodic) {
        // The column holds 30 characters; the form has always allowed 20.
        return new DetailDialog(QStringLiteral("TForm116"), QStringLiteral("Odběrné místo"),
                                {cele("ODBERATEL", "scOdberatel", "Odběratel", 5),
                                 cele("ODB_MISTO", "scOdbMisto", "Odběrné místo", 4), text("SLOVY", "scSlovy", "Odb. místo slovy", 20)},
                                {}, rodic);
    };
    return p;
}
