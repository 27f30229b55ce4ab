/*
 * Builds the stock movement types agenda: a browse over DRUH_POH sorted by movement number, three
 * computed columns that classify each row by the company's stock rules, two filters, and the
 * TForm114 dialog that checks a typed type before it is saved. The rules sit in one shared object
 * that the column lambdas and the doplnit hook all capture. It starts default-constructed, and the
 * hook overwrites it when the form opens, so until then the columns read defaults.
 * pravidla_skladu_firmy reads the rules at pracovni_datum() and is also used by the stock forms in
 * other files.
 */
#include "invoicing/tform113.h"

#include "db/tdm.h"
#include "ui/detail.h"

#include <memory>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;
using F = FiltrAgendy::Druh;

// The column holds a SMALLINT, though the field takes ten digits as the types always did.
constexpr int nejvyssi_pohyb = 32767;

} // namespace

Vysledek<PravidlaSkladu> pravidla_skladu_firmy()
{
    // Read through the data connection, with tbGetDefHodnotu passed along, at the working date
    // rather than today's date.
    return nacti_pravidla_skladu(dm().dbData(), dm().tbGetDefHodnotu, pracovni_datum());
}

PopisAgendy druhy_pohybu()
{
    // The rules are read when the form opens; the computed columns read them for each row.
    auto pravidla = std::make_shared<PravidlaSkladu>();
    // Shared by all three computed columns, so each one classifies the same number, taken from the
    // row's POHYB.
    const auto pohyb = [](const ModelAgendy& m, int radek) { return m.hodnota(radek, QStringLiteral("POHYB")).toInt(); };
    PopisAgendy p;
    p.trida = QStringLiteral("TForm113");
    p.titulek = QStringLiteral("Druhy pohybů");
    p.tabulka = QStringLiteral("DRUH_POH");
    p.select = QStringLiteral("SELECT * FROM DRUH_POH");
    p.razeni = QStringLiteral("ORDER BY POHYB");
    p.sloupce = {sloupec_agendy("POHYB", "Pohyb", 70, FormatSloupce::Cislo), sloupec_agendy("NAZEV", "Název", 250),
                 vypocteny_sloupec("Typ", 80,
                                   [pravidla, pohyb](const ModelAgendy& m, int r) { return typ_pohybu(*pravidla, pohyb(m, r)); }),
                 vypocteny_sloupec("Nevyfakturováno", 120,
                                   [pravidla, pohyb](const ModelAgendy& m, int r) {
                                       return ano_v_seznamu(pravidla->nevyfakturovane, pohyb(m, r));
                                   }),
                 vypocteny_sloupec("Povinně zadávat", 120, [pravidla, pohyb](const ModelAgendy& m, int r) {
                     return ano_v_seznamu(pravidla->povinne_vykony, pohyb(m, r));
                 })};
    FiltrAgendy nazev = filtr_agendy("scNazev", "Název", F::Obsahuje, "NAZEV");
    nazev.velka_mala = true;
    p.filtry = {ciselny_filtr("scPohyb", "Pohyb", F::Rovno, "POHYB"), nazev};
    p.sablona = QStringLiteral("za_druh_poh");
    // The read rules are copied into the object the shared_ptr points to rather than replacing the
    // pointer, because the column lambdas hold copies of that same pointer and only see the new
    // rules this way.
    p.doplnit = [pravidla](AgendaForm&) {
        // Unreadable values leave the defaults of the definitions' own (issues from 50).
        if (const auto precteno = pravidla_skladu_firmy())
            *pravidla = *precteno;
    };
    p.detail = [](QWidget* rodic) {
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            const QString pohyb = d.text(QStringLiteral("scPohyb")).trimmed();
            // An empty field blocks saving. A number above the limit blocks too: 40000 is refused
            // and 32767 passes. Text that is not a number converts to 0 and passes the limit
            // check.
            if (pohyb.isEmpty())
                blokujici << QStringLiteral("Pohyb musí být zadán.");
            else if (pohyb.toLongLong() > nejvyssi_pohyb)
                blokujici << QStringLiteral("Pohyb může být nejvýše %1.").arg(nejvyssi_pohyb);
            if (d.text(QStringLiteral("scNazev")).trimmed().isEmpty())
                blokujici << QStringLiteral("Název musí být zádán.");
        };
        // TForm114 writes an empty POHYB as null (P::Null). Both checks run together, so one save
        // attempt can list both messages.
        return new DetailDialog(QStringLiteral("TForm114"), QStringLiteral("Druh pohybu"),
                                {ciselne_pole("POHYB", "scPohyb", "Pohyb", 10, P::Null),
                                 pole_detailu("NAZEV", "scNazev", "Název", D::Text, 10)},
                                validace, rodic);
    };
    return p;
}
