#pragma once
// Values between our kinds and Paradox fields: the field types both ways, a record of ours
// turned into pxlib's values (texts in the table's code page, cut to the field width, numbers
// checked against the field's range) and the stored bytes of a field read back.
#include "legacy/paradox_vnitrek.h"

#include <cstring>
#include <optional>
#include <vector>

namespace paradox {

// Paradox counts days from 1.1.0001 as day 1; the Julian day of that date is 1721426.
constexpr qint64 posun_dnu = 1721425;

int px_typ(TypPole typ);
TypPole nas_typ(int typ);
// The bytes of a field of a fixed size; 0 for texts.
int pevna_delka(TypPole typ);

// pxlib's values for one record; texts are kept here until pxlib has copied them.
class HodnotyPx {
public:
    explicit HodnotyPx(int pocet) : hodnoty_(static_cast<size_t>(pocet)), ukazatele_(static_cast<size_t>(pocet)),
                                    texty_(static_cast<size_t>(pocet))
    {
        for (size_t i = 0; i < hodnoty_.size(); ++i) {
            std::memset(&hodnoty_[i], 0, sizeof(pxval_t));
            ukazatele_[i] = &hodnoty_[i];
        }
    }
    pxval_t** data() { return ukazatele_.data(); }
    pxval_t& operator[](int i) { return hodnoty_[static_cast<size_t>(i)]; }
    QByteArray& text(int i) { return texty_[static_cast<size_t>(i)]; }

private:
    std::vector<pxval_t> hodnoty_;
    std::vector<pxval_t*> ukazatele_;
    std::vector<QByteArray> texty_;
};

std::optional<Chyba> preved_zaznam(const TabulkaParadoxu::Vnitrek& d, const Zaznam& zaznam, HodnotyPx& px);

} // namespace paradox
