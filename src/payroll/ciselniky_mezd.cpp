/*
 * Builds the payroll codebook agendas: insurers and pension funds, external inputs, fixed pay
 * items, holidays and machines. Each function fills a PopisAgendy with table, query, ordering,
 * columns, filters and, where set, a print template and a detail callback. The detail callback
 * creates a DetailDialog from field descriptions and an optional validation that lists blocking
 * messages. Insurers and fixed items share the payment fields and columns from platba and
 * sloupce_platby. The insurer dialog also shows a live label of the insurer's kind next to its
 * number.
 */
#include "payroll/ciselniky_mezd.h"

#include "core/cisla.h"
#include "payroll/pojistovny.h"
#include "ui/detail.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;
using F = FiltrAgendy::Druh;
using S = FormatSloupce;

// A whole number a new record starts at 0 with.
PoleDetailu cislo(const char* sloupec, const char* nazev, const char* popisek, int cislic)
{
    // Empty input is stored as zero.
    return ciselne_pole(sloupec, nazev, popisek, cislic, P::Nula, "0");
}

// The bank account and the payment symbols an insurer or a fixed item is paid with.
QList<PoleDetailu> platba()
{
    PoleDetailu kod = pole_detailu("KOD_BANKY", "scKodBanky", "", D::Text, 4);
    // The bank code goes beside the account on the same row, so together they sit under the one
    // label "Účet, kód banky".
    kod.vedle = true;
    return {pole_detailu("UCET", "scUcet", "Účet, kód banky", D::Text, 20), kod,
            pole_detailu("VARIABILNI", "scVariabilni", "Variabilní", D::Text, 10),
            pole_detailu("KONSTANTNI", "scKonstantni", "Konstantní", D::Text, 4),
            pole_detailu("SPECIFICKY", "scSpecificky", "Specifický", D::Text, 10)};
}

// The grid columns matching the payment fields of platba, appended after each agenda's own
// columns.
QList<SloupecAgendy> sloupce_platby()
{
    return {sloupec_agendy("UCET", "Účet", 140), sloupec_agendy("KOD_BANKY", "Banka", 60),
            sloupec_agendy("VARIABILNI", "Variabilní", 90), sloupec_agendy("KONSTANTNI", "Konstantní", 80),
            sloupec_agendy("SPECIFICKY", "Specifický", 90)};
}

// A field holding a whole number of at least 1.
bool kladne_cele(const DetailDialog& d, const char* pole)
{
    bool ok = false;
    // toInt gives 0 on a failed parse, so both the ≥ 1 test and ok are needed: "abc" gives 0 and
    // fails, "0" parses but fails, "5" passes.
    return d.text(QString::fromLatin1(pole)).trimmed().toInt(&ok) >= 1 && ok;
}

} // namespace

PopisAgendy pojistovny_a_fondy()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm29");
    p.titulek = QStringLiteral("Pojišťovny a fondy");
    p.tabulka = QStringLiteral("ZDR_POJ");
    p.select = QStringLiteral("SELECT * FROM ZDR_POJ");
    p.razeni = QStringLiteral("ORDER BY CISLO");
    p.sloupce = {sloupec_agendy("CISLO", "Číslo", 60, S::Cislo), sloupec_agendy("NAZEV", "Název", 220),
                 sloupec_agendy("KOD_ZP", "Kód ZP", 60)};
    // The payment columns follow the number, name and insurer code.
    p.sloupce << sloupce_platby();
    p.filtry = {filtr_agendy("scNazevFiltr", "Název", F::Obsahuje, "NAZEV"),
                ciselny_filtr("scCisloOd", "Číslo od-do", F::Od, "CISLO"), ciselny_filtr("scCisloDo", "", F::Do, "CISLO"),
                filtr_agendy("scKodZpFiltr", "Kód ZP", F::Obsahuje, "KOD_ZP")};
    p.sablona = QStringLiteral("mz_pojistovny_a_fondy");
    p.detail = [](QWidget* rodic) {
        // The number has two digits and no default; the heading below states its ranges, 0–50 for
        // health insurers and 51–99 for pension funds.
        QList<PoleDetailu> pole{ciselne_pole("CISLO", "scCislo", "Interní číslo", 2, P::Null, "0"),
                                nadpis("lbLegenda", "0-50 = zdr. poj.    51-99 = penz. fond"),
                                pole_detailu("NAZEV", "scNazev", "Název", D::Text, 30)};
        // The insurer code comes after the payment fields, so it is the last field of the dialog.
        pole << platba() << pole_detailu("KOD_ZP", "scKodZp", "kód ZP", D::Text, 3);
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            if (d.text(QStringLiteral("scCislo")).trimmed().isEmpty())
                blokujici << QStringLiteral("Zadejte interní číslo.");
            if (d.text(QStringLiteral("scNazev")).trimmed().isEmpty())
                blokujici << QStringLiteral("Zadejte název.");
        };
        auto* dialog = new DetailDialog(QStringLiteral("TForm30"), QStringLiteral("Zdravotní pojišťovna nebo penzijní fond"),
                                        pole, validace, rodic);
        // The label is created by the dialog itself so it lives and dies with it.
        auto* druh = new QLabel(dialog);
        druh->setObjectName(QStringLiteral("lbDruh"));
        dialog->pridej_vedle(QStringLiteral("scCislo"), druh);
        auto* cislo = qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scCislo")));
        // druh_pojistovny returns an optional; when it gives nothing, the label keeps the text it
        // already had.
        const auto ukaz = [druh, cislo] {
            if (const auto text = druh_pojistovny(cislo->text()))
                druh->setText(*text);
        };
        // The label is the connection's context, so the connection ends when the label is
        // destroyed.
        QObject::connect(cislo, &QLineEdit::textChanged, druh, ukaz);
        // Run once for the text the field already holds, because textChanged fires only on later
        // changes.
        ukaz();
        return dialog;
    };
    return p;
}

PopisAgendy externi_vstupy()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm31");
    p.titulek = QStringLiteral("Externí vstupy");
    p.tabulka = QStringLiteral("VSTUP_EX");
    p.select = QStringLiteral("SELECT * FROM VSTUP_EX");
    p.razeni = QStringLiteral("ORDER BY CISLO_PRACE");
    p.sloupce = {sloupec_agendy("CISLO_PRACE", "Číslo práce", 90, S::Cislo), sloupec_agendy("TEXT", "Text", 300),
                 sloupec_agendy("SAZBA", "Sazba", 80, S::Cislo)};
    p.filtry = {filtr_agendy("scTextFiltr", "Text", F::Obsahuje, "TEXT")};
    p.sablona = QStringLiteral("mz_externi_vstupy");
    p.doplnit = [](AgendaForm& agenda) {
        // Ctrl+P is added to the preview action's existing shortcuts rather than replacing them.
        agenda.acNahled->setShortcuts(agenda.acNahled->shortcuts() << QKeySequence(QStringLiteral("Ctrl+P")));
    };
    p.detail = [](QWidget* rodic) {
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            // The job number and the rate must both be whole numbers of at least 1; a new record's
            // "0" blocks saving until they are typed.
            if (!kladne_cele(d, "scCisloPrace"))
                blokujici << QStringLiteral("Zadejte číslo práce.");
            if (d.text(QStringLiteral("scText")).trimmed().isEmpty())
                blokujici << QStringLiteral("Zadejte Text.");
            if (!kladne_cele(d, "scSazba"))
                blokujici << QStringLiteral("Zadejte sazbu.");
        };
        return new DetailDialog(QStringLiteral("TForm32"), QStringLiteral("Externí vstup"),
                                {cislo("CISLO_PRACE", "scCisloPrace", "Číslo práce", 7),
                                 pole_detailu("TEXT", "scText", "Text", D::Text, 40), cislo("SAZBA", "scSazba", "Sazba", 7)},
                                validace, rodic);
    };
    return p;
}

PopisAgendy fixni_polozky()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm35");
    p.titulek = QStringLiteral("Fixní položky");
    p.tabulka = QStringLiteral("FIXNI");
    p.select = QStringLiteral("SELECT * FROM FIXNI");
    p.razeni = QStringLiteral("ORDER BY CISLO_PRACOVNIKA, SLOUPEC");
    p.sloupce = {sloupec_agendy("CISLO_PRACOVNIKA", "Číslo prac.", 80, S::Cislo),
                 sloupec_agendy("SLOUPEC", "Sloupec VL", 80, S::Cislo), sloupec_agendy("KCS", "Částka", 80, S::Cislo)};
    p.sloupce << sloupce_platby();
    p.filtry = {ciselny_filtr("scCisloPracovnikaFiltr", "Číslo pracovníka", F::Rovno, "CISLO_PRACOVNIKA"),
                ciselny_filtr("scSloupecFiltr", "Sloupec VL", F::Rovno, "SLOUPEC")};
    p.detail = [](QWidget* rodic) {
        QList<PoleDetailu> pole{cislo("CISLO_PRACOVNIKA", "scCisloPracovnika", "Číslo pracovníka", 6),
                                cislo("SLOUPEC", "scSloupec", "Sloupec VL", 2), cislo("KCS", "scKcs", "Částka", 6)};
        pole << platba();
        // No validation is given, so any entry is accepted; this agenda also sets no print
        // template.
        return new DetailDialog(QStringLiteral("TForm36"), QStringLiteral("Fixní položka"), pole, {}, rodic);
    };
    return p;
}

PopisAgendy svatky()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm61");
    p.titulek = QStringLiteral("Svátky");
    p.tabulka = QStringLiteral("SVATKY");
    p.select = QStringLiteral("SELECT * FROM SVATKY");
    p.razeni = QStringLiteral("ORDER BY DATUM");
    p.sloupce = {sloupec_agendy("DATUM", "Datum", 90, S::Datum), sloupec_agendy("NAZEV", "Název", 300)};
    p.filtry = {filtr_agendy("scNazevFiltr", "Název", F::Obsahuje, "NAZEV")};
    p.detail = [](QWidget* rodic) {
        PoleDetailu datum = pole_detailu("DATUM", "scDatum", "Datum", D::Datum);
        // A new holiday starts at today's date in format_data_pole, the format the date field
        // uses.
        datum.vychozi = QDate::currentDate().toString(QString::fromLatin1(format_data_pole));
        return new DetailDialog(QStringLiteral("TForm63"), QStringLiteral("Svátek"),
                                {datum, pole_detailu("NAZEV", "scNazev", "Název", D::Text, 100)}, {}, rodic);
    };
    return p;
}

PopisAgendy stroje()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm27");
    p.titulek = QStringLiteral("Stroje");
    p.tabulka = QStringLiteral("STROJE");
    p.select = QStringLiteral("SELECT * FROM STROJE");
    p.razeni = QStringLiteral("ORDER BY STROJ");
    p.sloupce = {sloupec_agendy("STROJ", "Stroj", 80, S::Cislo), sloupec_agendy("SU", "SU", 50, S::Ucet),
                 sloupec_agendy("AU", "AU", 50, S::Ucet), sloupec_agendy("ST", "Stř.", 50, S::Stredisko),
                 sloupec_agendy("VYKON", "Výkon", 60, S::Cislo), sloupec_agendy("SAZBA", "Sazba", 90, S::Castka)};
    p.filtry = {ciselny_filtr("scSuOd", "SU od-do", F::Od, "SU"), ciselny_filtr("scSuDo", "", F::Do, "SU")};
    p.sablona = QStringLiteral("mz_stroje");
    p.detail = [](QWidget* rodic) {
        // The rate is a decimal with two places. Empty input is stored as zero, and a new machine
        // starts at "0,00".
        PoleDetailu sazba = pole_detailu("SAZBA", "scSazba", "Hodinová sazba", D::Desetinne, 11);
        sazba.desetinnych = 2;
        sazba.prazdne = P::Nula;
        sazba.vychozi = QStringLiteral("0,00");
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            if (!kladne_cele(d, "scStroj"))
                blokujici << QStringLiteral("Zadejte číslo stroje.");
            if (!kladne_cele(d, "scSu"))
                blokujici << QStringLiteral("Zadejte syntetický účet.");
            // The output field is read with cislo_z_cislic and the rate with text_na_float, not
            // toInt. A rate must be above zero, so the default "0,00" blocks saving.
            if (cislo_z_cislic(d.text(QStringLiteral("scVykon"))) < 1)
                blokujici << QStringLiteral("Zadejte výkon.");
            if (text_na_float(d.text(QStringLiteral("scSazba"))) <= 0)
                blokujici << QStringLiteral("Zadejte sazbu.");
        };
        return new DetailDialog(
            QStringLiteral("TForm28"), QStringLiteral("Stroj"),
            {cislo("STROJ", "scStroj", "Číslo stroje", 7), kod_s_nulami(cislo("SU", "scSu", "SU", 3)),
             kod_s_nulami(cislo("AU", "scAu", "AU", 3)), kod_s_nulami(cislo("ST", "scSt", "Středisko", 2)),
             cislo("VYKON", "scVykon", "Výkon", 3), sazba,
             nadpis("lbPoznamka", "Zadáte-li středisko=99, bude se dosazovat na straně DAL (tržby) kmenové středisko "
                                  "pracovníka, který se strojem pracoval.")},
            validace, rodic);
    };
    return p;
}
