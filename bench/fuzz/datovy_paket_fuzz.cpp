// Any bytes as a data packet: reading, reading every value, sorting and writing back must
// never touch memory outside the packet, whatever the file holds.
#include "core/datovy_paket.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto paket = DatovyPaket::z_xml(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!paket)
        return 0;
    for (qsizetype r = -1; r <= paket->pocet(); ++r)
        for (const PolePaketu& pole : paket->pole())
            paket->nastav(r, pole.nazev, paket->hodnota(r, pole.nazev));
    QList<KlicRazeni> klice;
    for (const PolePaketu& pole : paket->pole())
        klice.append({pole.nazev, klice.size() % 2 == 1});
    paket->serad(klice);
    paket->pridej_radek();
    const auto znovu = DatovyPaket::z_xml(paket->xml());
    if (!znovu || znovu->pocet() != paket->pocet())
        __builtin_trap(); // what the writer writes, the reader must read
    return 0;
}
