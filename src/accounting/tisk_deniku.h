#pragma once
// The company journal printed: the lines of a range of months of the accounting year (month 0
// is the opening state, which takes every earlier year too), narrowed by batch and synthetic
// account, in the order of posting. Batch 0 holds no posting and is never printed.
#include "core/vysledek.h"

#include <QString>
#include <QVariantList>
#include <optional>

class QSqlDatabase;
class Sestava;

struct VyberTiskuDeniku {
    int rok = 0;
    int mesic_od = 1, mesic_do = 12; // 0..12
    std::optional<int> davka_od = {}, davka_do = {}, su_od = {}, su_do = {};
};

std::pair<QString, QVariantList> dotaz_tisku_deniku(const VyberTiskuDeniku& vyber);
// "Dávka od 2 do 5, SU od 300": what the print was narrowed to.
QString filtr_tisku_deniku(const VyberTiskuDeniku& vyber);
// "stav k 1.1.", "leden", ..., or "leden – březen".
QString obdobi_tisku_deniku(const VyberTiskuDeniku& vyber);
// Through the template "uc_denik.html" with "rok", "obdobi" and "filtr".
Vysledek<Sestava> sestava_deniku(const QSqlDatabase& db, const QString& slozka_sablon, const VyberTiskuDeniku& vyber);
