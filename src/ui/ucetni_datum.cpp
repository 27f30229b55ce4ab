#include "ui/ucetni_datum.h"

#include "db/tdm.h"

UcetniDatum& UcetniDatum::instance()
{
    static UcetniDatum datum;
    return datum;
}

void UcetniDatum::nastav(const QDate& datum)
{
    dm().ucetni_datum = datum;
    Q_EMIT instance().zmeneno(datum);
}
