#pragma once
// The fixed colour scheme of every form.
#include <QColor>

namespace barvy {
inline const QColor pozadi(213, 227, 253);      // forms, panels, grids
inline const QColor filtr(192, 220, 192);       // pnFiltr
inline const QColor nastaveni(192, 192, 192);   // pnNastaveni
inline const QColor hlavicka(255, 217, 85);     // pnHlavicka
inline const QColor ulozit(192, 192, 192);      // pnUlozit
inline const QColor sudy_radek(232, 237, 255);
inline const QColor aktualni_radek(166, 202, 240);
inline const QColor rozdelovac(192, 192, 192);
inline const QColor jen_varovani(0, 128, 0);
inline const QColor blokujici(255, 0, 0);
inline const QColor napoveda_pozadi(255, 255, 225); // hints
inline const QColor nebesky(166, 202, 240);     // splash window
inline const QColor hotovo_pozadi(192, 220, 192);
inline const QColor hotovo_text(0, 128, 0);
} // namespace barvy
