/*
 * Checks asset cards, decides which monthly values of a card stay fixed, words the captions of its
 * opening values and sums a month's posting prescription from the cards. The card check comes in
 * two forms: one takes the performance's standing as given, the other looks it up in the database
 * and then runs the same list. The prescription reads HIM joined to PRED_HIM and returns one line
 * per pair of accounts.
 */
#include "property/him.h"

#include "core/seznamy.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <tuple>

QStringList kontrola_karty(const KartaHim& k, VykonKarty vykon)
{
    // mimo is true when cislo_v_rozsazich rejects the number for the range text, so each check
    // below adds its message when the value falls outside.
    const auto mimo = [](int cislo, const char* rozsahy) { return !cislo_v_rozsazich(cislo, QString::fromLatin1(rozsahy)); };
    QStringList z;
    if (k.inv_cislo.trimmed().isEmpty())
        z << QStringLiteral("Inventární číslo chybí");
    if (k.nazev.trimmed().isEmpty())
        z << QStringLiteral("Název: text");
    if (k.vstupni_cena <= 0)
        z << QStringLiteral("Vstupní cena účetní: >0");
    // Both sides are rounded to hellers before comparing. A price of 1000, depreciation of 800 and
    // residual of 250 give 1050 > 1000, which adds the message.
    if (zaokrouhli_na_halere(k.opravky + k.zbytkova) > zaokrouhli_na_halere(k.vstupni_cena))
        z << QStringLiteral("Zbytková hodnota: <= Vst. cena ú. + Oprávky ú.");
    if (k.ucetni_skupina < 1)
        z << QStringLiteral("Účetní skupina: >0");
    if (k.odpisova_skupina < 1)
        z << QStringLiteral("Odpisová skupina: >0");
    if (mimo(k.mesic_zarazeni, "1-12"))
        z << QStringLiteral("Měsíc zařazení: 1-12");
    if (vykon == VykonKarty::Neexistuje)
        z << QStringLiteral("Výkon neexistuje");
    if (vykon == VykonKarty::NepovolenProStredisko)
        z << QStringLiteral("Kombinace výkon - středisko neexistuje");
    if (mimo(k.rok_zarazeni, "1900-2100"))
        z << QStringLiteral("Rok zařazení: 1900-2100");
    if (mimo(k.mesic_vyrazeni, "0-12"))
        z << QStringLiteral("Měsíc vyřazení: 0-12");
    if (mimo(k.rok_zvyseni, "0,1900-2100"))
        z << QStringLiteral("Vstupní cena zvýšena v roce: 0, 1900-2100");
    if (mimo(k.rok_vkladu, "0,1900-2100"))
        z << QStringLiteral("Rok vkladu:  0, 1900-2100");
    return z;
}

Vysledek<QStringList> kontrola_karty(const QSqlDatabase& db, const KartaHim& karta)
{
    // The performance is looked up first with -1 as the centre and, only when found, again with
    // the card's centre. Not found gives Neexistuje; found but not for the centre gives
    // NepovolenProStredisko.
    ZKUS_PRIRAD(const bool existuje, vykon_existuje(db, karta.vykon, -1));
    VykonKarty vykon = VykonKarty::Neexistuje;
    if (existuje) {
        ZKUS_PRIRAD(const bool povolen, vykon_existuje(db, karta.vykon, karta.stredisko));
        vykon = povolen ? VykonKarty::Povoleny : VykonKarty::NepovolenProStredisko;
    }
    return kontrola_karty(karta, vykon);
}

bool mesic_uzavren(int mesic, int ucetni_rok, int rok_zarazeni, int mesic_zarazeni, int mesic_vyrazeni)
{
    // Any disposal month other than 0 fixes every month. Otherwise an asset entered in an earlier
    // year has all months fixed. One entered in the accounting year has months fixed from its
    // month of entry on (April: months 4 to 12). One entered in a later year has none fixed.
    if (mesic_vyrazeni != 0)
        return true;
    return rok_zarazeni < ucetni_rok || (rok_zarazeni == ucetni_rok && mesic_zarazeni <= mesic);
}

PopiskyPocatku popisky_pocatku(bool nova, int ucetni_rok, int rok_zarazeni, int mesic_zarazeni)
{
    if (nova)
        return {QStringLiteral("Vst. cena při zařazení"), QStringLiteral("Oprávky ke dni zařazení")};
    // An asset entered before the accounting year gets 1 January of that year; any other gets the
    // first of its month of entry, e.g. month 5 of 2024 gives "1.5.2024".
    const QString den = rok_zarazeni < ucetni_rok ? QStringLiteral("1.1.%1").arg(ucetni_rok)
                                                  : QStringLiteral("1.%1.%2").arg(mesic_zarazeni).arg(rok_zarazeni);
    return {QStringLiteral("Vst. cena k ") + den, QStringLiteral("Oprávky k ") + den};
}

Vysledek<QList<RadekPredpisu>> predpis_mesice(const QSqlDatabase& db, int rok, int mesic, int ucetni_rok)
{
    // One query for entries and disposals: the card's code of the movement picks the prescription.
    const QString radky = QStringLiteral(
        "SELECT p.MD_SU, p.MD_AU, p.MD_ST, p.MD_VY, p.DAL_SU, p.DAL_AU, p.DAL_ST, p.DAL_VY, p.UCTOVAT_HODNOTU, "
        "h.STREDISKO, h.VYKON, h.VSTUPNI_CENA_UCETNI_11, h.ZBYTKOVA_HODNOTA "
        "FROM HIM h JOIN PRED_HIM p ON p.KOD = %1 WHERE %2");
    // The positional bind values follow the placeholders: year and month of entry, then the
    // disposal month when the second part is added.
    QString sql = radky.arg(QStringLiteral("h.KOD_ZARAZENI"), QStringLiteral("h.ROK_ZARAZENI = ? AND h.MESIC_ZARAZENI = ?"));
    QVariantList hodnoty{rok, mesic};
    // A card keeps only the month of its disposal, within the company's accounting year.
    if (rok == ucetni_rok) {
        // UNION ALL keeps identical rows of separate cards, so each one is summed.
        sql += QStringLiteral(" UNION ALL ") + radky.arg(QStringLiteral("h.KOD_VYRAZENI"), QStringLiteral("h.MESIC_VYRAZENI = ?"));
        hodnoty << mesic;
    }
    QSqlQuery dotaz(db);
    dotaz.prepare(sql);
    for (const QVariant& hodnota : hodnoty)
        dotaz.addBindValue(hodnota);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    using Par = std::tuple<int, int, int, int, int, int, int, int>;
    QMap<Par, double> soucty;
    while (dotaz.next()) {
        const auto cislo = [&](int i) { return dotaz.value(i).toInt(); };
        // -1: the card's own centre or performance.
        const auto vlastni = [&](int i, int karty) { return cislo(i) == -1 ? cislo(karty) : cislo(i); };
        // The QMap keeps its keys sorted, so the lines come out ordered by the debit accounts
        // first.
        const Par par{cislo(0), cislo(1), vlastni(2, 9), vlastni(3, 10), cislo(4), cislo(5), vlastni(6, 9), vlastni(7, 10)};
        // UCTOVAT_HODNOTU equal to 1 takes the residual value; anything else takes the acquisition
        // price.
        const double castka = cislo(8) == 1 ? dotaz.value(12).toDouble() : dotaz.value(11).toDouble();
        // Each amount is rounded before adding and the sum is rounded again, so cards of 1000.004
        // and 500 in one pair give 1500.00.
        soucty[par] = zaokrouhli_na_halere(soucty.value(par) + zaokrouhli_na_halere(castka));
    }
    QList<RadekPredpisu> vysledek;
    for (auto it = soucty.cbegin(); it != soucty.cend(); ++it) {
        const auto& [md_su, md_au, md_st, md_vy, dal_su, dal_au, dal_st, dal_vy] = it.key();
        vysledek.append({md_su, md_au, md_st, md_vy, dal_su, dal_au, dal_st, dal_vy, it.value()});
    }
    return vysledek;
}
