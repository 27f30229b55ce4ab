#pragma once
// Health insurers and pension funds share one codebook (ZDR_POJ): the internal number tells
// them apart, wherever a number points into it.
#include <QString>
#include <optional>

// "Zdravotní pojišťovna" for 0 to 50, "Penzijní fond" for 51 to 99, "chyba" for a field left
// empty or not a number; none for 100 and above (the label shown stays as it was).
std::optional<QString> druh_pojistovny(const QString& cislo);
