#include "office/tform134.h"

namespace {

using D = PoleDetailu::Druh;

PoleDetailu pole_prace(const char* sloupec, const char* nazev, const char* popisek, D druh, int delka = 0,
                 const char* vychozi = "")
{
    PoleDetailu p = pole_detailu(sloupec, nazev, popisek, druh, delka);
    p.vychozi = QString::fromLatin1(vychozi);
    p.prazdne = druh == D::Text || druh == D::Memo ? PoleDetailu::Prazdne::Text : PoleDetailu::Prazdne::Nula;
    return p;
}

// The columns hold hours as DECIMAL(5,2).
PoleDetailu hodiny(const char* sloupec, const char* nazev, const char* popisek)
{
    PoleDetailu p = pole_prace(sloupec, nazev, popisek, D::Desetinne, 3, "0");
    p.desetinnych = 2;
    return p;
}

} // namespace

TForm134::TForm134(QWidget* rodic)
    : DetailDialog(QStringLiteral("TForm134"), QStringLiteral("Práce"),
                   {pole_prace("DATUM", "scDatum", "Datum", D::Datum), pole_prace("DRUH", "scDruh", "Druh", D::Text, 20),
                    pole_prace("NAZEV", "scNazev", "Název", D::Text, 100), hodiny("HOD", "scHod", "Hodin – skutečné"),
                    hodiny("HOD_UCT", "scHodUct", "Hodin – účtovat"),
                    pole_prace("KM", "scKm", "Kilometrů – skutečné", D::Cele, 6, "0"),
                    pole_prace("KM_UCT", "scKmUct", "Kilometrů – účtovat", D::Cele, 6, "0"),
                    pole_prace("POZNAMKA", "scPoznamka", "Popis", D::Memo, 1000),
                    pole_prace("VYRIZENO", "scVyrizeno", "Vyřízeno", D::Zaskrtavatko, 0, "0")},
                   {}, rodic)
{
}
