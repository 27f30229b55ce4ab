#pragma once
// The program's colours: the fixed scheme of every form, and the nine colours a record can
// be marked with by its stored index. Plain ARGB numbers (QRgb), so that logic without a GUI
// can hand them on and a form passes them wherever Qt takes a QColor.
#include <QString>

namespace barvy {
inline constexpr unsigned pozadi = 0xFFD5E3FD;         // forms, panels, grids
inline constexpr unsigned filtr = 0xFFC0DCC0;          // pnFiltr
inline constexpr unsigned nastaveni = 0xFFC0C0C0;      // pnNastaveni
inline constexpr unsigned hlavicka = 0xFFFFD955;       // pnHlavicka
inline constexpr unsigned ulozit = 0xFFC0C0C0;         // pnUlozit
inline constexpr unsigned sudy_radek = 0xFFE8EDFF;
inline constexpr unsigned aktualni_radek = 0xFFA6CAF0;
inline constexpr unsigned rozdelovac = 0xFFC0C0C0;
inline constexpr unsigned jen_varovani = 0xFF008000;
inline constexpr unsigned blokujici = 0xFFFF0000;
inline constexpr unsigned napoveda_pozadi = 0xFFFFFFE1; // hints
inline constexpr unsigned nebesky = 0xFFA6CAF0;        // splash window
inline constexpr unsigned hotovo_pozadi = 0xFFC0DCC0;
inline constexpr unsigned hotovo_text = 0xFF008000;
} // namespace barvy

struct BarvaIndexu {
    QString nazev;
    int r = 255;
    int g = 255;
    int b = 255;
};

// 0 "Bílá" white, 1 "žlutá", 2 "oranžová", 3 "červená", 4 "fialová", 5 "modrá", 6 "zelená",
// 7 "hnědá", 8 "šedá"; any other index is white named "bílá".
BarvaIndexu barva_indexu(int index);
