#pragma once
// VAT recapitulation of a document: base, VAT and total for rate 0, s1, s2, s3 and their sum.
#include <array>

struct TRekapitulace {
    std::array<double, 5> zaklad{};
    std::array<double, 5> dph{};
    std::array<double, 5> vcetne{};
};

inline void vynuluj_rekapitulaci(TRekapitulace& r)
{
    r = TRekapitulace{};
}
