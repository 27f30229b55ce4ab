/*
 * Builds the SQL for the persons entitled to ownership shares and their drawings, reads the
 * persons' entitlements, saves and deletes both kinds of record, assembles the three prints and
 * takes drawings over from a journal. Filters become lists of Podminka that sestav_prikaz joins to
 * a base select, and the same filters give the printable descriptions. Amounts read into
 * NarokOsoby and written by the save functions are rounded to hellers. prevezmi_cerpani works
 * inside one Transakce and confirms it only after the loop over the journal lines has run to its
 * end.
 */
#include "office/podily.h"

#include "core/cisla.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "db/zaznam.h"
#include "legacy/denik_t7.h"
#include "legacy/slozka_dat.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString tabulka_osob = QStringLiteral("MP_OSOBY");
const QString tabulka_cerpani = QStringLiteral("MP_PODILY");

// The conditions joined by AND, with a leading " AND " when there are any: the drawn sums add
// them to their own.
Podminka dalsi_podminky(const QList<Podminka>& podminky)
{
    Podminka p = spoj_podminky(podminky);
    if (!p.text.isEmpty())
        p.text = QStringLiteral(" AND ") + p.text;
    return p;
}

// Forward-only because every result here is read once with next(); a failed prepare or exec
// returns the database error, and values are bound by position.
Vysledek<QSqlQuery> proved(const QSqlDatabase& db, const QString& sql, const QVariantList& hodnoty)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return chyba_db(q.lastError());
    for (const QVariant& h : hodnoty)
        q.addBindValue(h);
    if (!q.exec())
        return chyba_db(q.lastError());
    return q;
}

double castka(const QVariant& hodnota)
{
    // A NULL or non-numeric value converts to 0 before rounding.
    return zaokrouhli_na_halere(hodnota.toDouble());
}

} // namespace

const QStringList& druhy_osob()
{
    // Entry i describes KOD i, so the list can be indexed by the code.
    static const QStringList druhy = {
        QStringLiteral("0  Člen s pracovní účastí"),   QStringLiteral("1  Člen bez pracovní účasti"),
        QStringLiteral("2  Zaměstnanec"),              QStringLiteral("3  Cizí"),
        QStringLiteral("4  Cizí s majetkem od člena"), QStringLiteral("5  Zemřelý"),
        QStringLiteral("6  Ukončeno sledování"),       QStringLiteral("7 Odpis transformačního závazku")};
    return druhy;
}

QList<Podminka> podminky_cerpani(const FiltrCerpani& filtr)
{
    QList<Podminka> p;
    // ke_konci_roku and rok both test ROK_ZUCT; with both set the two conditions are joined by
    // AND. The values are bound in this order: year end, month, year.
    if (filtr.ke_konci_roku)
        p << porovnani(QStringLiteral("ROK_ZUCT"), QStringLiteral("<="), *filtr.ke_konci_roku);
    if (filtr.mesic)
        p << porovnani(QStringLiteral("MES_ZUCT"), QStringLiteral("="), *filtr.mesic);
    if (filtr.rok)
        p << porovnani(QStringLiteral("ROK_ZUCT"), QStringLiteral("="), *filtr.rok);
    return p;
}

bool zbyva_viditelne(const FiltrCerpani& filtr)
{
    // ke_konci_roku alone keeps the remainder visible; only the month or year filter hides it.
    return !filtr.mesic && !filtr.rok;
}

QString popis_cerpani(const FiltrCerpani& filtr)
{
    // Each part starts with two spaces so descriptions can be concatenated; callers trim the
    // result.
    QString popis;
    if (filtr.ke_konci_roku)
        popis += QStringLiteral("  Ke konci roku=%1").arg(*filtr.ke_konci_roku);
    if (filtr.mesic)
        popis += QStringLiteral("  Měs. zúčt.=%1").arg(*filtr.mesic);
    if (filtr.rok)
        popis += QStringLiteral("  Rok zúčt.=%1").arg(*filtr.rok);
    return popis;
}

QList<Podminka> podminky_osob(const FiltrOsob& filtr)
{
    QList<Podminka> p;
    if (filtr.kod)
        p << porovnani(QStringLiteral("KOD"), QStringLiteral("="), *filtr.kod);
    if (filtr.cislo_od)
        p << porovnani(QStringLiteral("CISLO"), QStringLiteral(">="), *filtr.cislo_od);
    if (filtr.cislo_do)
        p << porovnani(QStringLiteral("CISLO"), QStringLiteral("<="), *filtr.cislo_do);
    // The trimmed name is used, so a name of spaces alone adds no condition.
    if (!filtr.osoba.trimmed().isEmpty())
        p << obsahuje(QStringLiteral("ADRESA1"), filtr.osoba.trimmed());
    // This condition binds no values.
    if (filtr.ma_znacku)
        p << Podminka{QStringLiteral("CHAR_LENGTH(TRIM(ZNACKY)) > 0"), {}};
    return p;
}

QString razeni_osob(TrideniOsob trideni)
{
    // Sorting by name uses the number to order persons with the same name.
    return trideni == TrideniOsob::Osoba ? QStringLiteral("ORDER BY ADRESA1, CISLO") : QStringLiteral("ORDER BY CISLO");
}

QString popis_osob(const FiltrOsob& filtr)
{
    QString popis;
    if (filtr.kod)
        popis += QStringLiteral("  Kód=%1").arg(*filtr.kod);
    if (filtr.cislo_od)
        popis += QStringLiteral("  Číslo od=%1").arg(*filtr.cislo_od);
    if (filtr.cislo_do)
        popis += QStringLiteral("  Číslo do=%1").arg(*filtr.cislo_do);
    if (!filtr.osoba.trimmed().isEmpty())
        popis += QStringLiteral("  Osoba=") + filtr.osoba.trimmed();
    if (filtr.ma_znacku)
        popis += QStringLiteral("  Má značku");
    return popis;
}

// The sums are worked out by the engine in the amounts' own decimal type, in one pass over the
// persons; the outer level only names the differences, so no sum is written twice.
SqlPrikaz select_osob(const FiltrCerpani& cerpani)
{
    const Podminka dalsi = dalsi_podminky(podminky_cerpani(cerpani));
    // %1 becomes the share type, 0 in C_ZAK_CER and 1 in C_TRA_CER; the drawing filters sit inside
    // the correlated subquery, so they limit what is summed, never which persons are listed, and
    // COALESCE turns no drawings into 0.
    const QString soucet = QStringLiteral("COALESCE((SELECT SUM(P.KC) FROM MP_PODILY P WHERE P.ID_OSOBY = O.ID AND P.TYP = %1")
                           + dalsi.text + QStringLiteral("), 0)");
    SqlPrikaz p;
    p.text = QStringLiteral(
                 "SELECT S.*, S.C_ZAK_NAR - S.C_ZAK_CER AS C_ZAK_ZBY, S.C_TRA_NAR - S.C_TRA_CER AS C_TRA_ZBY, "
                 "S.C_ZAK_NAR + S.C_TRA_NAR AS C_NAR, S.C_ZAK_CER + S.C_TRA_CER AS C_CER, "
                 "S.C_ZAK_NAR + S.C_TRA_NAR - S.C_ZAK_CER - S.C_TRA_CER AS C_ZBY FROM (SELECT O.*, "
                 "COALESCE(O.ZAK_VLA, 0) + COALESCE(O.ZAK_PRE, 0) AS C_ZAK_NAR, "
                 "COALESCE(O.TRA_VLA, 0) + COALESCE(O.TRA_PRE, 0) AS C_TRA_NAR, ")
             + soucet.arg(0) + QStringLiteral(" AS C_ZAK_CER, ") + soucet.arg(1)
             + QStringLiteral(" AS C_TRA_CER FROM MP_OSOBY O) S");
    // The drawing filters' values are needed once per subquery, in text order. Example: with rok
    // 2024 the text holds two placeholders and the values are 2024, 2024.
    p.hodnoty = dalsi.hodnoty + dalsi.hodnoty;
    return p;
}

SqlPrikaz prikaz_osob(const FiltrOsob& osoby, const FiltrCerpani& cerpani)
{
    const SqlPrikaz select = select_osob(cerpani);
    SqlPrikaz p = sestav_prikaz(select.text, podminky_osob(osoby), razeni_osob(osoby.trideni));
    // The subqueries' placeholders come before the person conditions in the text, so their values
    // are bound first.
    p.hodnoty = select.hodnoty + p.hodnoty;
    return p;
}

SqlPrikaz prikaz_cerpani(int id_osoby, const FiltrCerpani& filtr)
{
    // The person condition comes first, so id_osoby is bound before the filters' values.
    QList<Podminka> p{porovnani(QStringLiteral("ID_OSOBY"), QStringLiteral("="), id_osoby)};
    p << podminky_cerpani(filtr);
    return sestav_prikaz(QStringLiteral("SELECT * FROM MP_PODILY"), p, QStringLiteral("ORDER BY DATUM, ID"));
}

Vysledek<QList<NarokOsoby>> naroky_osob(const QSqlDatabase& db, const FiltrOsob& osoby, const FiltrCerpani& cerpani)
{
    const SqlPrikaz sql = prikaz_osob(osoby, cerpani);
    SpolecneCteni cteni(db);
    ZKUS_PRIRAD(QSqlQuery q, proved(db, sql.text, sql.hodnoty));
    QList<NarokOsoby> naroky;
    while (q.next()) {
        NarokOsoby n;
        // Only the stored parts and the two drawn sums are read; NarokOsoby derives entitlement
        // and remainders from them.
        n.id = q.value(QStringLiteral("ID")).toInt();
        n.cislo = q.value(QStringLiteral("CISLO")).toInt();
        n.jmeno = q.value(QStringLiteral("ADRESA1")).toString().trimmed();
        n.kod = q.value(QStringLiteral("KOD")).toInt();
        n.zak_vla = castka(q.value(QStringLiteral("ZAK_VLA")));
        n.zak_pre = castka(q.value(QStringLiteral("ZAK_PRE")));
        n.tra_vla = castka(q.value(QStringLiteral("TRA_VLA")));
        n.tra_pre = castka(q.value(QStringLiteral("TRA_PRE")));
        n.zak_cer = castka(q.value(QStringLiteral("C_ZAK_CER")));
        n.tra_cer = castka(q.value(QStringLiteral("C_TRA_CER")));
        naroky << n;
    }
    return naroky;
}

NarokOsoby celkem(const QList<NarokOsoby>& naroky)
{
    // id, cislo, jmeno and kod stay at their defaults. Every running sum is rounded after each
    // addition, so the totals stay in whole hellers.
    NarokOsoby c;
    for (const NarokOsoby& n : naroky) {
        c.zak_vla = zaokrouhli_na_halere(c.zak_vla + n.zak_vla);
        c.zak_pre = zaokrouhli_na_halere(c.zak_pre + n.zak_pre);
        c.tra_vla = zaokrouhli_na_halere(c.tra_vla + n.tra_vla);
        c.tra_pre = zaokrouhli_na_halere(c.tra_pre + n.tra_pre);
        c.zak_cer = zaokrouhli_na_halere(c.zak_cer + n.zak_cer);
        c.tra_cer = zaokrouhli_na_halere(c.tra_cer + n.tra_cer);
    }
    return c;
}

Vysledek<int> dalsi_cislo_osoby(const QSqlDatabase& db)
{
    // Example: a highest CISLO of 57 offers 58.
    ZKUS_PRIRAD(const int nejvyssi, max_hodnota(db, tabulka_osob, QStringLiteral("CISLO")));
    return nejvyssi + 1;
}

Vysledek<int> uloz_osobu(const QSqlDatabase& db, int id, const QVariantMap& hodnoty)
{
    QVariantMap h = hodnoty;
    // The key comes only from the id argument, never from the map.
    h.remove(QStringLiteral("ID"));
    // A missing or empty amount converts to 0, so it is stored as 0.
    for (const char* sloupec : {"ZAK_VLA", "ZAK_PRE", "TRA_VLA", "TRA_PRE"}) {
        const QString s = QString::fromLatin1(sloupec);
        h.insert(s, zaokrouhli_na_halere(h.value(s).toDouble()));
    }
    // A missing KOD also counts as null and is stored as 0.
    if (h.value(QStringLiteral("KOD")).isNull())
        h.insert(QStringLiteral("KOD"), 0);
    // A positive id updates that record and returns it; otherwise the new record's id from
    // vloz_zaznam is returned.
    if (id > 0) {
        ZKUS(oprav_zaznam(db, tabulka_osob, id, h));
        return id;
    }
    return vloz_zaznam(db, tabulka_osob, h);
}

Vysledek<bool> ma_cerpani(const QSqlDatabase& db, int id_osoby)
{
    return existuje_zaznam(db, tabulka_cerpani, porovnani(QStringLiteral("ID_OSOBY"), QStringLiteral("="), id_osoby));
}

Stav smaz_osobu(const QSqlDatabase& db, int id_osoby)
{
    ZKUS_PRIRAD(const bool cerpal, ma_cerpani(db, id_osoby));
    // The drawings would go with the person (the key cascades), and with them the record of
    // what was paid out.
    if (cerpal)
        return Chyba{QStringLiteral("Oprávněnou osobu nelze smazat, má záznamy čerpání podílu.")};
    return smaz_zaznam(db, tabulka_osob, id_osoby);
}

Vysledek<int> uloz_cerpani(const QSqlDatabase& db, int id, int id_osoby, const QVariantMap& hodnoty)
{
    // A description of spaces alone is refused before anything is written.
    if (hodnoty.value(QStringLiteral("POPIS")).toString().trimmed().isEmpty())
        return Chyba{QStringLiteral("Popis musí být vyplněn.")};
    QVariantMap h = hodnoty;
    h.remove(QStringLiteral("ID"));
    // The person always comes from the argument, overriding any ID_OSOBY in the map.
    h.insert(QStringLiteral("ID_OSOBY"), id_osoby);
    h.insert(QStringLiteral("KC"), zaokrouhli_na_halere(h.value(QStringLiteral("KC")).toDouble()));
    if (id > 0) {
        ZKUS(oprav_zaznam(db, tabulka_cerpani, id, h));
        return id;
    }
    return vloz_zaznam(db, tabulka_cerpani, h);
}

Stav smaz_cerpani(const QSqlDatabase& db, int id)
{
    return smaz_zaznam(db, tabulka_cerpani, id);
}

QString sablona_tisku(TiskPodilu tisk)
{
    switch (tisk) {
    case TiskPodilu::Prehled:
        return QStringLiteral("uc_mp_prehled");
    case TiskPodilu::SoupisOsob:
        return QStringLiteral("uc_mp_osoby");
    case TiskPodilu::Rekapitulace:
        // Rekapitulace falls through to the final return, which serves it.
        break;
    }
    return QStringLiteral("uc_mp_rekapitulace");
}

Vysledek<Sestava> sestava_podilu(const QSqlDatabase& db, const QString& slozka_sablon, int ucetni_rok, TiskPodilu tisk,
                                 const FiltrOsob& osoby, const FiltrCerpani& cerpani)
{
    // Example: with only ke_konci_roku set every print is allowed; with a month or year set only
    // the overview prints.
    if (tisk != TiskPodilu::Prehled && !zbyva_viditelne(cerpani))
        return Chyba{QStringLiteral("Soupis a rekapitulaci nelze tisknout s filtrem měsíce nebo roku zúčtování.")};
    ZKUS_PRIRAD(Sestava sestava, Sestava::nacti(slozka_sablon, sablona_tisku(tisk)));
    SpolecneCteni cteni(db);
    const SqlPrikaz seznam = prikaz_osob(osoby, cerpani);
    // The persons' set is named Osoby, the name the drawings' detail is attached to.
    ZKUS_PRIRAD(DatovaSada sada_osob, nacti_sadu(db, QStringLiteral("Osoby"), seznam.text, seznam.hodnoty));
    sestava.pridej_sadu(std::move(sada_osob));
    if (tisk == TiskPodilu::Prehled) {
        // The drawings of every listed person, joined to their person by ID_OSOBY.
        const SqlPrikaz vse = sestav_prikaz(QStringLiteral("SELECT * FROM MP_PODILY"), podminky_cerpani(cerpani),
                                            QStringLiteral("ORDER BY ID_OSOBY, DATUM, ID"));
        ZKUS_PRIRAD(DatovaSada sada_cerpani, nacti_sadu(db, QStringLiteral("Podily"), vse.text, vse.hodnoty));
        ZKUS(sestava.pridej_detail(std::move(sada_cerpani), QStringLiteral("Osoby"), QStringLiteral("ID_OSOBY")));
    }
    ZKUS_PRIRAD(DatovaSada firma, nacti_firmu(db));
    sestava.pridej_sadu(std::move(firma));
    // The combined description is trimmed of the parts' leading spaces, while fo and fp keep them.
    nastav_spolecne_promenne(sestava, ucetni_rok, (popis_osob(osoby) + popis_cerpani(cerpani)).trimmed());
    sestava.nastav_promennou(QStringLiteral("fo"), popis_osob(osoby));
    sestava.nastav_promennou(QStringLiteral("fp"), popis_cerpani(cerpani));
    // Child1 is hidden whenever zbyva_viditelne is false, which from the check above only the
    // overview can reach.
    sestava.skryj(QStringLiteral("Child1"), !zbyva_viditelne(cerpani));
    return sestava;
}

QString VysledekPrevzeti::zprava() const
{
    QString text = pridano == 0 ? QStringLiteral("Nenalezen žádný záznam k přidání.")
                                : QStringLiteral("Bylo přidáno %1 záznamů v celkové částce %2 Kč.")
                                      .arg(pridano)
                                      .arg(format_castka(castka));
    // Only lines that matched the parameters and were still left out are listed, their count
    // first.
    if (!preskoceno.isEmpty())
        text += QStringLiteral("\nVynecháno řádků deníku: %1\n").arg(preskoceno.size()) + preskoceno.join(QLatin1Char('\n'));
    return text;
}

QString chyba_parametru(const ParametryPrevzeti& p)
{
    // Example: months 3 to 2 are refused, as are 0 to 5 and 1 to 13.
    if (p.mesic_od < 1 || p.mesic_do > 12 || p.mesic_od > p.mesic_do)
        return QStringLiteral("Měsíce musí být v rozmezí 1-12, od nejvýše do.");
    if (p.au_od < 0 || p.au_od > p.au_do)
        return QStringLiteral("Rozsah analytických účtů musí být od nejvýše do.");
    // The synthetic account must fit three digits, 0 to 999.
    if (p.su < 0 || p.su > 999)
        return QStringLiteral("Syntetický účet musí být v rozmezí 0-999.");
    return {};
}

Vysledek<VysledekPrevzeti> prevezmi_cerpani(const QSqlDatabase& db, const DenikT7& denik, const ParametryPrevzeti& p)
{
    if (const QString chyba = chyba_parametru(p); !chyba.isEmpty())
        return Chyba{chyba};
    // The path is built only for the message; the file's existence is checked relative to the data
    // folder.
    const QString cesta = denik.slozka_dat() + QStringLiteral("/Ucet/Uctovano.db");
    if (!najdi_soubor(denik.slozka_dat(), QStringLiteral("Ucet/Uctovano.db")))
        return Chyba{QStringLiteral("Nenalezl jsem soubor %1. \n\nNelze pokračovat.").arg(cesta)};
    ZKUS_PRIRAD(const QList<ZaznamDeniku> radky, denik.vyber());

    Transakce transakce(db);
    VysledekPrevzeti vysledek;
    for (const ZaznamDeniku& r : radky) {
        // Lines with a zero debit or outside the account, the analytic range, the year or the
        // months are skipped without being listed.
        if (r.kcs_md == 0 || r.su != p.su || r.au < p.au_od || r.au > p.au_do || r.rok_zuctovani != p.rok
            || r.mesic_zuctovani < p.mesic_od || r.mesic_zuctovani > p.mesic_do)
            continue;
        const double kc = zaokrouhli_na_halere(r.kcs_md);
        // The journal's cfa value, truncated to an integer, is the person's CISLO.
        const int cislo = int(r.cfa);
        const QString radek = QStringLiteral("Řádek %1 (doklad %2, %3 Kč): ").arg(r.pocitadlo).arg(r.doklad).arg(format_castka(kc));
        // Of several persons with the same number the one with the lowest ID is taken, together
        // with that person's transformation entitlement.
        ZKUS_PRIRAD(QSqlQuery osoba, proved(db, QStringLiteral("SELECT ID, COALESCE(TRA_VLA, 0) + COALESCE(TRA_PRE, 0) "
                                                               "FROM MP_OSOBY WHERE CISLO = ? ORDER BY ID"),
                                            {cislo}));
        if (!osoba.next()) {
            vysledek.preskoceno << radek + QStringLiteral("není oprávněná osoba číslo %1.").arg(cislo);
            continue;
        }
        const int id_osoby = osoba.value(0).toInt();
        const double narok_tra = castka(osoba.value(1));
        // A drawing with the same person, amount, document, month and year counts as taken over
        // already, so rerunning over the same months adds nothing twice.
        ZKUS_PRIRAD(QSqlQuery stejne,
                    proved(db, QStringLiteral("SELECT COUNT(*) FROM MP_PODILY WHERE ID_OSOBY = ? AND KC = ? AND DOKLAD = ? "
                                              "AND MES_ZUCT = ? AND ROK_ZUCT = ?"),
                           {id_osoby, kc, r.doklad, r.mesic_zuctovani, r.rok_zuctovani}));
        if (stejne.next() && stejne.value(0).toInt() > 0) {
            vysledek.preskoceno << radek + QStringLiteral("čerpání už je převzaté.");
            continue;
        }
        // The whole amount goes to the transformation share while any of it is left, even
        // when the amount exceeds what is left: the previous version posted it so.
        ZKUS_PRIRAD(const double cerpano_tra,
                    soucet_float(db, tabulka_cerpani, QStringLiteral("KC"),
                                 spoj_podminky({porovnani(QStringLiteral("ID_OSOBY"), QStringLiteral("="), id_osoby),
                                                porovnani(QStringLiteral("TYP"), QStringLiteral("="), 1)})));
        // Example: an entitlement of 10000 with 9999.50 drawn leaves 0.50, so even a drawing of
        // 5000 gets type 1; with nothing left it gets type 0. Drawings inserted earlier in this
        // run count, since they were written through the same connection.
        const int typ = zaokrouhli_na_halere(narok_tra - cerpano_tra) > 0 ? 1 : 0;
        QVariantMap h;
        h.insert(QStringLiteral("ID_OSOBY"), id_osoby);
        // An invalid date is stored as a NULL date.
        h.insert(QStringLiteral("DATUM"), r.datum_zuctovani.isValid() ? QVariant(r.datum_zuctovani) : QVariant(QMetaType(QMetaType::QDate)));
        h.insert(QStringLiteral("DOKLAD"), r.doklad);
        h.insert(QStringLiteral("TYP"), typ);
        h.insert(QStringLiteral("MES_ZUCT"), r.mesic_zuctovani);
        h.insert(QStringLiteral("ROK_ZUCT"), r.rok_zuctovani);
        h.insert(QStringLiteral("KC"), kc);
        // The description is trimmed and cut to 100 characters.
        h.insert(QStringLiteral("POPIS"), r.text.trimmed().left(100));
        ZKUS(vloz_zaznam(db, tabulka_cerpani, h));
        ++vysledek.pridano;
        // The running total is rounded after each addition, like the sums in celkem.
        vysledek.castka = zaokrouhli_na_halere(vysledek.castka + kc);
    }
    // Confirmed only after every journal line has been handled.
    ZKUS(transakce.potvrd());
    return vysledek;
}
