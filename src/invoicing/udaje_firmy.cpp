/*
 * Fills the company's seller details by reading each named value as it stood on the given date and
 * trimming every text. The VAT-payer value is turned into a flag. The first failed read ends the
 * load with its error.
 */
#include "invoicing/udaje_firmy.h"

#include "db/hodnoty.h"

#include <QSqlDatabase>

QString UdajeFirmy::nazev() const
{
    // Trimming the joined text again removes the joining space when either line is empty, e.g. an
    // empty nazev2 gives just nazev1 with no trailing space.
    return (nazev1.trimmed() + QLatin1Char(' ') + nazev2.trimmed()).trimmed();
}

Vysledek<UdajeFirmy> nacti_udaje_firmy(const QSqlDatabase& db, const DatovyPaket& definice, const QDate& datum)
{
    UdajeFirmy firma;
    const struct {
        const char* nazev;
        QString* cil;
    } texty[] = {
        {"fir_nazev1", &firma.nazev1}, {"fir_nazev2", &firma.nazev2}, {"fir_ulice", &firma.ulice},
        {"fir_obec", &firma.obec},     {"fir_psc", &firma.psc},       {"fir_ic", &firma.ic},
        {"fir_dic", &firma.dic},       {"fir_zapis_v_evidenci", &firma.zapis_v_evidenci},
    };
    for (const auto& t : texty) {
        ZKUS_PRIRAD(const PrectenaHodnota hodnota, precti_hodnotu(db, definice, QLatin1String(t.nazev), datum));
        *t.cil = hodnota.text.trimmed();
    }
    ZKUS_PRIRAD(const PrectenaHodnota platce, precti_hodnotu(db, definice, QStringLiteral("platce_dph"), datum));
    firma.platce_dph = platce.text.trimmed() == QLatin1String("1");
    return firma;
}
