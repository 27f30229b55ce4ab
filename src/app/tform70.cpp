/*
 * Describes the HODNOTY agenda as data for the generic agenda form: its query, columns, two
 * substring filters and a report template. Rows are ordered by name and, within a name, by the
 * newest PLATI_OD first. The doplnit hook marks each row whose trimmed NAZEV is not defined in
 * dm().tbDefiniceHodnot, and detail builds the edit dialog whose validation blocks saving an
 * unknown name or a value that over_druh_hodnoty rejects for that name's kind.
 */
#include "app/tform70.h"

#include "db/hodnoty.h"
#include "db/tdm.h"
#include "ui/detail.h"

PopisAgendy systemove_hodnoty()
{
    using D = PoleDetailu::Druh;
    PopisAgendy p;
    p.trida = QStringLiteral("TForm70");
    p.titulek = QStringLiteral("Hodnoty");
    p.tabulka = QStringLiteral("HODNOTY");
    p.select = QStringLiteral("SELECT * FROM HODNOTY");
    // Putting the newest PLATI_OD first makes the currently valid value the first row of its name.
    p.razeni = QStringLiteral("ORDER BY NAZEV, PLATI_OD DESC");
    p.sloupce = {sloupec_agendy("NAZEV", "Název", 220), sloupec_agendy("HODNOTA", "Hodnota", 380),
                 sloupec_agendy("PLATI_OD", "Platí od", 90, FormatSloupce::Datum)};
    p.filtry = {filtr_agendy("scfNazev", "Název", FiltrAgendy::Druh::Obsahuje, "NAZEV"),
                filtr_agendy("scfHodnota", "Hodnota", FiltrAgendy::Druh::Obsahuje, "HODNOTA")};
    p.sablona = QStringLiteral("systemove_hodnoty");
    p.doplnit = [](AgendaForm& agenda) {
        // One predicate feeds both the colour and the strike-through, so a row is either both red
        // and struck through or neither.
        const auto neznamy = [](const ModelAgendy& m, int radek) {
            return !je_definovana(dm().tbDefiniceHodnot, m.hodnota(radek, QStringLiteral("NAZEV")).toString().trimmed());
        };
        agenda.model()->nastav_barvu([neznamy](const ModelAgendy& m, int radek, const QString&) {
            // Known names get an invalid QColor, which leaves their text in the grid's own colour.
            return neznamy(m, radek) ? QColor(Qt::red) : QColor();
        });
        agenda.model()->nastav_preskrtnuti(neznamy);
    };
    p.detail = [](QWidget* rodic) {
        PoleDetailu plati_od = pole_detailu("PLATI_OD", "scPlatiOd", "Platí od", D::Datum);
        plati_od.volitelne = true;
        // An unknown name returns at once, so the kind check runs only for a name that has a
        // definition; the second list is left empty.
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            const QString nazev = d.text(QStringLiteral("scNazev")).trimmed();
            if (!je_definovana(dm().tbDefiniceHodnot, nazev)) {
                blokujici << QStringLiteral("Název není správně vyplněn.");
                return;
            }
            // The program reads the value by its kind, so a text it cannot read is not stored.
            if (const Stav druh = over_druh_hodnoty(dm().tbDefiniceHodnot, nazev, d.text(QStringLiteral("scHodnota")).trimmed());
                !druh)
                blokujici << druh.chyba();
        };
        // The dialog carries its own class name TForm71, separate from the agenda's TForm70.
        return new DetailDialog(QStringLiteral("TForm71"), QStringLiteral("Systémová hodnota"),
                                {pole_detailu("NAZEV", "scNazev", "Název", D::Text, 50),
                                 pole_detailu("HODNOTA", "scHodnota", "Hodnota", D::Text, 2000), plati_od},
                                validace, rodic);
    };
    return p;
}
