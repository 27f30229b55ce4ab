/*
 * Cash documents kept through the shared invoice machinery: popis_pokladny and the column table
 * map a PokladniDoklad onto POK and POKPOL, and the generic load, lookup, write and delete calls
 * take everything table-specific from them. Settings start from the invoice settings and then take
 * the cash desk's own rounding, unit and text. New and copied documents are built from those
 * settings. Saving trims the number, recomputes the sums and runs the blocking checks before
 * anything is written. The list query, its count source and its orders feed the agenda grid.
 */
#include "invoicing/pokladni_doklady.h"

#include "core/zaokrouhleni.h"
#include "db/hodnoty.h"
#include "invoicing/sloupce_faktury.h"
#include "invoicing/ulozeni_faktury.h"

// The header table POK, the item table POKPOL and the item link column ID_POK, an empty fourth
// entry, then POK1 and T8POK.
const PopisDokladu popis_pokladny{QStringLiteral("POK"), QStringLiteral("POKPOL"), QStringLiteral("ID_POK"), QString(),
                                  QStringLiteral("POK1"), QStringLiteral("T8POK")};

namespace {

using Sloupec = SloupecFaktury<PokladniDoklad>;

// A text column stored as an empty text, never as NULL, when nothing is typed.
Sloupec text_bez_null(const char* nazev, QString PokladniDoklad::*clen)
{
    // On writing, a null member becomes "" so the column never holds NULL. On reading, the value
    // is trimmed, so a stored " 12 " comes back as "12".
    return {QString::fromLatin1(nazev),
            [clen](const PokladniDoklad& d) { return QVariant((d.*clen).isNull() ? QStringLiteral("") : d.*clen); },
            [clen](PokladniDoklad& d, const QVariant& v) { d.*clen = v.toString().trimmed(); }};
}

// Built once, on first call, and shared by loading and writing. CISLO goes to the shared cfa and
// POZNAMKA to interni_poznamka, followed by the partner, sums, posting and rounding groups.
const QList<Sloupec>& sloupce_pokladny()
{
    static const QList<Sloupec> sloupce = [] {
        QList<Sloupec> s{sloupec_faktury<PokladniDoklad>("KNIHA", &Faktura::kniha),
                         text_bez_null("TYP", &PokladniDoklad::typ),
                         sloupec_faktury<PokladniDoklad>("CISLO", &Faktura::cfa),
                         text_bez_null("DOKLAD", &PokladniDoklad::doklad),
                         sloupec_faktury<PokladniDoklad>("D_VY", &Faktura::d_vy),
                         sloupec_faktury<PokladniDoklad>("D_PL", &Faktura::d_pl)};
        s << sloupce_partnera<PokladniDoklad>() << sloupce_souctu<PokladniDoklad>()
          << sloupec_faktury<PokladniDoklad>("TEXT", &PokladniDoklad::text)
          << sloupec_faktury<PokladniDoklad>("POZNAMKA", &Faktura::interni_poznamka)
          << sloupce_zauctovani<PokladniDoklad>() << sloupce_zaokrouhleni<PokladniDoklad>();
        return s;
    }();
    return sloupce;
}

} // namespace

// The order matters: index 0 is TYP "P" and index 1 is "V", matching the CASE in select_pokladny.
QStringList typy_pokladnich_dokladu()
{
    return {QStringLiteral("Příjmový"), QStringLiteral("Výdajový")};
}

// Every read returns its error at once, so a failed value yields no settings. The rounding text is
// clamped to 0..3: "" gives 0, "7" gives 3 and "-1" gives 0. Bank account and text2 are cleared
// because a cash document carries neither.
Vysledek<NastaveniFaktur> nacti_nastaveni_pokladny(const QSqlDatabase& db, const DatovyPaket& definice)
{
    ZKUS_PRIRAD(NastaveniFaktur n, nacti_nastaveni_faktur(db, definice));
    const auto hodnota = [&](const char* nazev) -> Vysledek<QString> {
        ZKUS_PRIRAD(const auto h, precti_hodnotu(db, definice, QString::fromLatin1(nazev), nejnovejsi_datum()));
        return h.text;
    };
    ZKUS_PRIRAD(const QString zaokrouhlit, hodnota("pok_zaokrouhlit_celkem"));
    ZKUS_PRIRAD(n.pol_mj, hodnota("pok_pol_mj"));
    ZKUS_PRIRAD(n.text1, hodnota("pok_text"));
    n.zaokrouhlit = qBound(0, zaokrouhlit.trimmed().toInt(), 3);
    n.banka_ucet.clear();
    n.banka_kod.clear();
    n.text2.clear();
    return n;
}

// TYP keeps the struct's default "P", so a new document is a receipt. Both dates are the
// accounting date.
PokladniDoklad novy_pokladni_doklad(const NastaveniFaktur& n, const QDate& ucetni_datum, const QString& cislo)
{
    PokladniDoklad d;
    d.cfa = cislo.trimmed();
    d.d_vy = d.d_pl = ucetni_datum;
    d.text = n.text1;
    d.sazby = n.sazby;
    d.soucty.zaokrouhlit = n.zaokrouhlit;
    return d;
}

// id 0 makes the write insert a new row. Zeroing uct_doklad takes the copy out of the posted state
// that validuj_fakturu blocks. Items are recomputed at the current rates before the sums, so the
// totals follow the new rates, using the source's rounding mode.
PokladniDoklad kopie_pokladniho_dokladu(const PokladniDoklad& zdroj, const NastaveniFaktur& n, const QDate& ucetni_datum,
                                        const QString& cislo)
{
    PokladniDoklad d = zdroj;
    d.id = 0;
    d.cfa = cislo.trimmed();
    d.d_vy = d.d_pl = ucetni_datum;
    d.uct_doklad = 0;
    d.uct_davka = 0;
    d.sazby = n.sazby;
    for (PolozkaDokladu& p : d.polozky)
        spocitej_polozku(p);
    prepocitej_pokladni_doklad(d, zdroj.soucty.zaokrouhlit);
    return d;
}

// Replaces the whole soucty with the result of secti_doklad for this mode.
void prepocitej_pokladni_doklad(PokladniDoklad& d, int rezim_zaokrouhleni)
{
    d.soucty = secti_doklad(d.polozky, d.sazby, rezim_zaokrouhleni);
}

// Every rule is checked with no early return, so the user sees all blocking messages at once. The
// final sum is taken without rounding only to find items whose rate is not one of the document's.
// The warnings list is never filled.
void validuj_fakturu(const PokladniDoklad& d, QStringList& blokujici, QStringList&)
{
    if (d.uct_doklad > 0)
        blokujici << QStringLiteral("DOKLAD JE JIŽ ZAÚČTOVÁN.");
    if (d.polozky.isEmpty())
        blokujici << QStringLiteral("Pokladní doklad musí mít položky.");
    if (d.cfa.trimmed().isEmpty())
        blokujici << QStringLiteral("Číslo dokladu musí být vyplněno.");
    if (d.adr_nazev.trimmed().isEmpty())
        blokujici << QStringLiteral("Název firmy musí být vyplněn.");
    blokujici << zpravy_mimo_sazby(d.polozky, secti_doklad(d.polozky, d.sazby, 0));
}

Vysledek<PokladniDoklad> nacti_pokladni_doklad(const QSqlDatabase& db, int id)
{
    return nacti_fakturu(db, popis_pokladny, id, sloupce_pokladny(), false);
}

Vysledek<int> id_pokladniho_dokladu(const QSqlDatabase& db, const QString& cislo)
{
    return id_faktury(db, popis_pokladny, QStringLiteral("CISLO"), cislo, QStringLiteral("Pokladní doklad %1 neexistuje."));
}

// Recomputing before the checks means validation and the write both see sums that match the items.
// Blocking messages joined by newlines become the error, and nothing is written in that case.
Vysledek<int> uloz_pokladni_doklad(const QSqlDatabase& db, PokladniDoklad& d)
{
    d.cfa = d.cfa.trimmed();
    prepocitej_pokladni_doklad(d, d.soucty.zaokrouhlit);
    QStringList blokujici, varovani;
    validuj_fakturu(d, blokujici, varovani);
    if (!blokujici.isEmpty())
        return Chyba{blokujici.join(QLatin1Char('\n'))};
    return zapis_fakturu(db, popis_pokladny, d, sloupce_pokladny(), false);
}

Stav smaz_pokladni_doklad(const QSqlDatabase& db, int id)
{
    return smaz_fakturu(db, popis_pokladny, id, QStringLiteral("Doklad je již zaúčtování - nelze editovat."));
}

// ZAKLAD_PDP adds up the base of the items with TYP 1. The LEFT OUTER JOIN keeps documents without
// a partner, whose CISLO_ADRESY is then NULL.
QString select_pokladny()
{
    return QStringLiteral("SELECT A.CISLO AS CISLO_ADRESY, P.*, (SELECT SUM(ZAKLAD) FROM POKPOL WHERE P.ID=POKPOL.ID_POK "
                          "AND POKPOL.TYP=1) AS ZAKLAD_PDP, TRIM(CASE P.TYP WHEN 'V' THEN 'Výdajový' ELSE 'Příjmový' END) "
                          "AS TYP_SLOVY FROM POK P LEFT OUTER JOIN ADRESY A ON P.ID_ADR=A.ID");
}

// Uses the same join as the list, so a condition on the address columns (A.) also works when
// counting.
QString pocet_pokladny_z()
{
    return QStringLiteral("POK P LEFT OUTER JOIN ADRESY A ON P.ID_ADR=A.ID");
}

// Any value other than 1 sorts by the evidence number.
QString razeni_pokladny(int trideni)
{
    return trideni == 1 ? QStringLiteral("ORDER BY P.CELKEM DESC") : QStringLiteral("ORDER BY P.CISLO DESC");
}

// With a year, both ends are inclusive, 1 January to 31 December. Ties on date are broken by CISLO
// and then ID, so the order is stable.
SqlPrikaz prikaz_pokladny_chronologicky(std::optional<int> rok)
{
    QList<Podminka> podminky;
    if (rok)
        podminky << Podminka{QStringLiteral("P.D_VY BETWEEN ? AND ?"), {QDate(*rok, 1, 1), QDate(*rok, 12, 31)}};
    return sestav_prikaz(select_pokladny(), podminky, QStringLiteral("ORDER BY P.D_VY, P.CISLO, P.ID"));
}
