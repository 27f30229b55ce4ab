/*
 * Defines the work-record dialog as a DetailDialog over nine fields, keyed by the same PRACE
 * columns that prace.cpp writes. hodiny builds an hour field on top of ciselne_pole and switches
 * it to a decimal field with two places.
 */
#include "office/tform134.h"

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;

// The columns hold hours as DECIMAL(5,2).
PoleDetailu hodiny(const char* sloupec, const char* nazev, const char* popisek)
{
    // An empty entry counts as zero, and "0" is the default value.
    PoleDetailu p = ciselne_pole(sloupec, nazev, popisek, 3, P::Nula, "0");
    p.druh = D::Desetinne;
    p.desetinnych = 2;
    return p;
}

} // namespace

// The empty argument after the field list means no check function, unlike the order dialog in
// tform170.cpp, which passes one.
TForm134::TForm134(QWidget* rodic)
    : DetailDialog(QStringLiteral("TForm134"), QStringLiteral("Práce"),
                   {pole_detailu("DATUM", "scDatum", "Datum", D::Datum), pole_detailu("DRUH", "scDruh", "Druh", D::Text, 20),
                    pole_detailu("NAZEV", "scNazev", "Název", D::Text, 100), hodiny("HOD", "scHod", "Hodin – skutečné"),
                    hodiny("HOD_UCT", "scHodUct", "Hodin – účtovat"),
                    ciselne_pole("KM", "scKm", "Kilometrů – skutečné", 6, P::Nula, "0"),
                    ciselne_pole("KM_UCT", "scKmUct", "Kilometrů – účtovat", 6, P::Nula, "0"),
                    pole_detailu("POZNAMKA", "scPoznamka", "Popis", D::Memo, 1000),
                    pole_detailu("VYRIZENO", "scVyrizeno", "Vyřízeno", D::Zaskrtavatko)},
                   {}, rodic)
{
}
