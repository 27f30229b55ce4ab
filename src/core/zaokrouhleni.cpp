#include "core/zaokrouhleni.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

enum class Smer { polovina_od_nuly, k_nule, od_nuly };

constexpr int platne_cislice = 15;
constexpr int nejjemnejsi_rad = -10;

std::int64_t mocnina_deseti(int n)
{
    std::int64_t v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}

// Drops the last `zahodit` decimal digits of a non-negative integer, rounding as asked.
std::int64_t zahod_cislice(std::int64_t cislice, int zahodit, Smer smer)
{
    if (zahodit <= 0)
        return cislice;
    std::int64_t cela = 0;
    std::int64_t zbytek = cislice;
    bool pulka = false;
    if (zahodit <= platne_cislice + 1) { // 10^16 still fits, and exceeds any 15 digits
        const std::int64_t delitel = mocnina_deseti(zahodit);
        cela = cislice / delitel;
        zbytek = cislice % delitel;
        pulka = zbytek * 2 >= delitel;
    }
    switch (smer) {
    case Smer::polovina_od_nuly:
        return pulka ? cela + 1 : cela;
    case Smer::od_nuly:
        return zbytek != 0 ? cela + 1 : cela;
    case Smer::k_nule:
        break;
    }
    return cela;
}

// The magnitude of a double as the decimal it stands for: cislice * 10^rad.
//
// The double is written as its nearest decimal of 15 significant digits. Any decimal of up to
// 15 digits survives the trip to a double and back, so this recovers the value the user typed
// (DECIMAL(15,2) columns hold no more digits), while the few ulps that arithmetic adds
// (0.1 + 0.2 = 0.30000000000000004) fall below the 15th digit and vanish. Amounts never carry
// more than four decimals, so digits below the tenth decimal are noise too: without that cut a
// sum that should be zero (5.5e-17) would round up to a whole crown.
struct Desetinne {
    std::int64_t cislice;
    int rad;
};

Desetinne rozloz(double castka)
{
    char text[40];
    const auto zapsano = std::to_chars(text, text + sizeof text - 1, std::fabs(castka),
                                       std::chars_format::scientific, platne_cislice - 1);
    *zapsano.ptr = '\0';
    std::int64_t cislice = 0;
    const char* znak = text;
    for (; *znak != 'e'; ++znak)
        if (*znak != '.')
            cislice = cislice * 10 + (*znak - '0');
    int rad = std::atoi(znak + 1) - (platne_cislice - 1);
    if (rad < nejjemnejsi_rad) {
        cislice = zahod_cislice(cislice, nejjemnejsi_rad - rad, Smer::polovina_od_nuly);
        rad = nejjemnejsi_rad;
    }
    return {cislice, rad};
}

double zaokrouhli_desetinne(double castka, int mista, Smer smer)
{
    if (!std::isfinite(castka) || castka == 0.0)
        return castka + 0.0;
    if (mista < 0)
        mista = 0;
    if (mista > -nejjemnejsi_rad)
        mista = -nejjemnejsi_rad;
    const Desetinne d = rozloz(castka);
    if (d.rad >= 0)
        return castka; // a whole number too large to carry decimals
    std::int64_t cela = d.cislice;
    int rad = d.rad;
    if (rad < -mista) {
        cela = zahod_cislice(cela, -mista - rad, smer);
        rad = -mista;
    }
    // Both operands are exact and IEEE division rounds correctly: the nearest double.
    const double velikost = static_cast<double>(cela) / static_cast<double>(mocnina_deseti(-rad));
    return (castka < 0 ? -velikost : velikost) + 0.0;
}

} // namespace

double zaokrouhli(int rezim, double castka)
{
    switch (rezim) {
    case 1:
        return zaokrouhli_desetinne(castka, 0, Smer::polovina_od_nuly);
    case 2:
        return zaokrouhli_desetinne(castka, 0, Smer::od_nuly);
    case 3:
        return zaokrouhli_desetinne(castka, 0, Smer::k_nule);
    default:
        return castka;
    }
}

double zaokrouhli_na(int desetinna_mista, bool oriznout, double castka)
{
    return zaokrouhli_desetinne(castka, desetinna_mista,
                                oriznout ? Smer::k_nule : Smer::polovina_od_nuly);
}

double zaokrouhli_na_halere(double castka)
{
    return zaokrouhli_na(2, false, castka);
}

double dph_ze_zakladu(bool cele_koruny, double zaklad, double sazba)
{
    return zaokrouhli_na(cele_koruny ? 0 : 2, false, zaklad * sazba / 100.0);
}

double dph_z_castky(bool cele_koruny, double sazba, double castka)
{
    if (sazba + 100.0 == 0.0)
        return 0.0;
    const double koeficient = zaokrouhli_na(4, false, sazba / (sazba + 100.0));
    return zaokrouhli_na(cele_koruny ? 0 : 2, false, castka * koeficient);
}
