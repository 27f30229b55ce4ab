#pragma once
// Rounding of amounts and VAT as the user sees them: every function works on the decimal
// value the double stands for (1.005 is one thousand and five thousandths, not the binary
// 1.00499999...), so halves round as typed and sums such as 0.1 + 0.2 do not leak a
// thousandth into a haléř.
//
// Negative totals are rounded as mirror images of positive ones: the sign is set aside,
// the magnitude rounded, the sign put back. So -10.50 gives -11 "na koruny matematicky",
// -10.20 gives -11 "na koruny nahoru" and -10.50 gives -10 "na koruny dolů", and a credit
// note always rounds to the opposite of the invoice it cancels.

// Document total rounding by the forms' mode: 0 "bez zaokrouhlení", 1 "na koruny
// matematicky" (halves away from zero), 2 "na koruny nahoru" (away from zero),
// 3 "na koruny dolů" (toward zero). Any other mode leaves the amount as it is.
double zaokrouhli(int rezim, double castka);

// Rounds to `desetinna_mista` decimals (0 to 10): halves away from zero, or toward zero when
// `oriznout` is set.
double zaokrouhli_na(int desetinna_mista, bool oriznout, double castka);

// Halves away from zero to haléře.
double zaokrouhli_na_halere(double castka);

// VAT of a base at a rate in per cent, in haléře or, with `cele_koruny`, in whole crowns.
double dph_ze_zakladu(bool cele_koruny, double zaklad, double sazba);

// VAT contained in an amount including VAT, by the coefficient rate / (100 + rate) rounded
// to four decimals (21 % gives 0.1736, so 121.00 contains 21.01).
double dph_z_castky(bool cele_koruny, double sazba, double castka);
