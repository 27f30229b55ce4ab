/*
 * Turns a document's posting lines into DenikT7 journal records and keeps UCT_DOKLAD and UCT_DAVKA
 * of the document in step in the company database. zauctuj refuses a document that is already
 * posted or marked not to be posted, then checks the lines with chyby_dokladu. It writes through
 * zapis_do_deniku, which opens one write session, picks a free batch, adds a record per line via
 * zaznam_deniku and saves. It then marks the document and, if marking fails, deletes the batch it
 * just wrote. odauctuj removes the journal records first and then sets UCT_DOKLAD back to 0.
 * puvod_dokladu and tabulka_dokladu map the document kind to the journal origin and to the table
 * every query uses.
 */
#include "accounting/zauctovani.h"

#include "db/chyba_db.h"
#include "core/cisla.h"
#include "core/zaokrouhleni.h"
#include "db/sql_pomocnici.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <optional>

namespace {

// The largest signed 16-bit value. Both nahodna_davka and the search for a free batch stay within
// 1 to this number.
constexpr int nejvyssi_davka = 32767;

QString zkrat(const QString& text)
{
    // Journal text and address fields are cut to 30 characters.
    return text.left(30);
}

// Halves to even, as the previous version stores its natural units; nullopt when the whole
// number does not fit the journal's field.
std::optional<int> cele_na_sude(double cislo)
{
    // In the default rounding mode nearbyint rounds halves to even, so 2.5 gives 2 and 3.5 gives
    // 4. The negated test also rejects NaN, because every comparison with NaN is false.
    const double zaokrouhleno = std::nearbyint(cislo);
    if (!(zaokrouhleno <= 2147483647.0 && zaokrouhleno >= -2147483647.0))
        return std::nullopt;
    return static_cast<int>(zaokrouhleno);
}

qint64 cislo_z_textu(const QString& text)
{
    bool ok = false;
    // A plain integer is taken as it is. Otherwise the text goes through jen_cislice and is cut to
    // 18 characters, since 18 digits always fit a qint64; a result that still fails to parse gives
    // 0.
    const qint64 cislo = text.trimmed().toLongLong(&ok);
    if (ok)
        return cislo;
    return jen_cislice(text).left(18).toLongLong();
}

double cfa_deniku(const DokladUctovani& doklad, const PolozkaUctovani& polozka)
{
    // Issued invoices use their VS, received invoices the line's pairing symbol, and cash
    // documents the number parsed from their document number.
    switch (doklad.druh) {
    case DruhDokladu::FakturaVydana: return static_cast<double>(doklad.vs);
    case DruhDokladu::FakturaPrijata: return polozka.ps;
    case DruhDokladu::PokladniDoklad: return static_cast<double>(cislo_z_textu(doklad.cislo_dokladu));
    }
    return 0;
}

// The posting state of one document; a document that is gone is not silently skipped.
Stav zmen_doklad(const QSqlDatabase& db, const QString& sql, const QVariantList& hodnoty)
{
    ZKUS_PRIRAD(const int zmeneno, zapis_v_transakci(db, sql, hodnoty, false));
    // Exactly one row must change. An update that matches no row means the document is gone and is
    // reported as such.
    if (zmeneno != 1)
        return Chyba{QStringLiteral("Doklad nebyl v databázi nalezen.")};
    return hotovo();
}

} // namespace

QString puvod_dokladu(DruhDokladu druh)
{
    switch (druh) {
    case DruhDokladu::FakturaVydana: return QStringLiteral("T8FV");
    case DruhDokladu::FakturaPrijata: return QStringLiteral("T8FP");
    case DruhDokladu::PokladniDoklad: return QStringLiteral("T8POK");
    }
    return {};
}

QString tabulka_dokladu(DruhDokladu druh)
{
    switch (druh) {
    case DruhDokladu::FakturaVydana: return QStringLiteral("FAV");
    case DruhDokladu::FakturaPrijata: return QStringLiteral("FAP");
    case DruhDokladu::PokladniDoklad: return QStringLiteral("POK");
    }
    return {};
}

QStringList chyby_polozky(const QString& md, const QString& dal, const QString& su)
{
    QStringList chyby;
    // Any non-zero value counts as entered, negative ones included.
    const bool je_md = text_na_float(md) != 0;
    const bool je_dal = text_na_float(dal) != 0;
    if (je_md && je_dal)
        chyby << QStringLiteral("Zadány MD i DAL současně.");
    if (!je_md && !je_dal)
        chyby << QStringLiteral("Zadejte buď MD nebo DAL.");
    bool ok = false;
    // Both "0" and text that is not a number, such as "abc", count as a missing SU.
    if (su.trimmed().toInt(&ok) == 0 || !ok)
        chyby << QStringLiteral("Nezadané SU.");
    return chyby;
}

double rozdil_podvojnosti(const QList<PolozkaUctovani>& polozky)
{
    double md = 0;
    double dal = 0;
    for (const PolozkaUctovani& p : polozky) {
        md += p.md;
        dal += p.dal;
    }
    // Summing doubles leaves tiny remainders, for example 0.1 + 0.2 minus 0.3. Rounding to two
    // places lets balanced lines compare as exactly 0.
    return zaokrouhli_na(2, false, md - dal);
}

QStringList chyby_dokladu(const QList<PolozkaUctovani>& polozky, const QString& mesic, const QString& cislo_dokladu)
{
    QStringList chyby;
    if (polozky.isEmpty())
        chyby << QStringLiteral("Žádná položka dokladu.");
    // An empty list gives a difference of 0, so only the "no line" message appears for it.
    const double rozdil = rozdil_podvojnosti(polozky);
    if (rozdil != 0)
        chyby << QStringLiteral("Rozdíl podvojnosti MD - DAL = ") + format_castka(rozdil) + QStringLiteral(" Kč");
    // One message is enough however many lines lack an SU.
    for (const PolozkaUctovani& p : polozky)
        if (p.su == 0) {
            chyby << QStringLiteral("Na některém řádku není doplněno SU.");
            break;
        }
    // The company database keeps months 0 (opening balance) to 12; any other month would stop
    // the import of the journal later.
    bool mesic_ok = false;
    const int cislo_mesice = mesic.trimmed().toInt(&mesic_ok);
    if (!mesic_ok || cislo_mesice < 0 || cislo_mesice > 12)
        chyby << QStringLiteral("Měsíc zaúčtování musí být 0 až 12.");
    bool ok = false;
    const int doklad = cislo_dokladu.trimmed().toInt(&ok);
    // toInt fails on text that is not a number and on values outside the int range.
    if (!ok)
        chyby << QStringLiteral("Maximální číslo dokladu je 2147483647.");
    else if (doklad <= 0)
        // A posted document is told by a positive number; 0 and below mean other states.
        chyby << QStringLiteral("Číslo dokladu musí být větší než 0.");
    return chyby;
}

ZaznamDeniku zaznam_deniku(const DokladUctovani& doklad, const PolozkaUctovani& p, const ParametryZauctovani& parametry,
                           int davka)
{
    ZaznamDeniku z;
    // Month, year and journal document come from the posting parameters, not from the document.
    z.mesic_zuctovani = parametry.mesic;
    z.rok_zuctovani = parametry.rok;
    z.davka = davka;
    z.doklad = parametry.doklad;
    z.su = p.su;
    z.au = p.au;
    z.st = p.st;
    z.vykon = p.vykon;
    z.kcs_md = p.md;
    z.kcs_dal = p.dal;
    // For example, MD 1210 and DAL 0 give a kcs of 1210.
    z.kcs = p.md + p.dal;
    z.text = zkrat(p.text);
    z.kalk_jed = p.kj;
    // When called from zapis_do_deniku, value_or never applies, because that function refuses
    // out-of-range units before building any record.
    z.nj1 = cele_na_sude(p.nj1).value_or(0);
    z.nj2 = cele_na_sude(p.nj2).value_or(0);
    z.puvod = puvod_dokladu(doklad.druh);
    z.datum_zapisu = parametry.dnes;
    // The supply date serves as both the accounting date and the taxable supply date, and the
    // issue date fills both the issue and PD dates.
    z.datum_zuctovani = doklad.d_pl;
    z.datum_zdanitelneho_plneni = doklad.d_pl;
    z.datum_vystaveni = doklad.d_vy;
    z.datum_pd = doklad.d_vy;
    z.datum_splatnosti = doklad.d_sp;
    z.dod_odb = doklad.cislo_adresy;
    z.a1 = zkrat(doklad.adr_nazev);
    z.a2 = zkrat(doklad.adr_kontakt);
    z.a3 = zkrat(doklad.adr_ulice);
    z.a4 = zkrat(doklad.adr_mesto);
    z.dph_doklad = doklad.cfa;
    z.dic = doklad.adr_dic;
    // Without an account there is nothing to join; a lone "/" would only look like one.
    z.banka = doklad.ban_ucet.trimmed().isEmpty() && doklad.ban_kod.trimmed().isEmpty()
        ? QString()
        : doklad.ban_ucet + QLatin1Char('/') + doklad.ban_kod;
    z.kh_sekce = p.sekce;
    z.kh_predmet = p.predmet;
    z.kh_rezim = p.rezim;
    z.kh_pomer = p.pomer;
    z.kh_44zdph = p.par44;
    z.cfa = cfa_deniku(doklad, p);
    // A rate of 0 carries no VAT, even while one of the current rates is 0.
    const SazbyDph& s = parametry.sazby;
    // The rates are tried in the order s1, s2, s3, and the first match decides which set of fields
    // gets the line. For example, a line rate of 21 with s1 = 21 fills the dph22 fields. A rate
    // that matches none of the three leaves every VAT field at its default.
    if (p.sazba != 0 && p.sazba == s.s1) {
        z.dph22_kod = p.kod;
        z.dph22_kcs = p.dan;
        z.dph22_zaklad = p.zaklad;
    } else if (p.sazba != 0 && p.sazba == s.s2) {
        z.dph5_kod = p.kod;
        z.dph5_kcs = p.dan;
        z.dph5_zaklad = p.zaklad;
    } else if (p.sazba != 0 && p.sazba == s.s3) {
        z.dph10_kod = p.kod;
        z.dph10_kcs = p.dan;
        z.dph10_zaklad = p.zaklad;
    }
    return z;
}

int nahodna_davka()
{
    // The upper bound of bounded is exclusive, so the result lies in 1 to 32767.
    return static_cast<int>(QRandomGenerator::global()->bounded(1, nejvyssi_davka + 1));
}

Vysledek<Zauctovani> zapis_do_deniku(const DenikT7& denik, const DokladUctovani& doklad,
                                     const QList<PolozkaUctovani>& polozky, const ParametryZauctovani& parametry,
                                     const std::function<int()>& losuj_davku)
{
    // The journal keeps natural units as whole numbers of 32 bits; a larger one is refused by
    // name instead of being written as another number.
    for (qsizetype i = 0; i < polozky.size(); ++i)
        for (const double nj : {polozky.at(i).nj1, polozky.at(i).nj2})
            if (!cele_na_sude(nj))
                return Chyba{QStringLiteral("Naturální jednotka %1 na řádku %2 se do účetního deníku nevejde.")
                                 .arg(text_cisla(nj, -1, false))
                                 .arg(i + 1)};
    auto zapis = denik.otevri_zapis();
    if (!zapis)
        return Chyba{zapis.chyba()};
    const QString puvod = puvod_dokladu(doklad.druh);
    // Lists the batches already held under this origin and journal document number.
    const auto obsazene = (*zapis)->davky(puvod, parametry.doklad);
    if (!obsazene)
        return Chyba{obsazene.chyba()};
    // When all 32767 batches are taken, nothing is free. The check comes before the search, so
    // whenever the search runs at least one value in range is free and the ordered loop below
    // always ends.
    if (obsazene->size() >= nejvyssi_davka)
        return Chyba{QStringLiteral("Pro doklad %1 už v účetním deníku nezbývá volná dávka.").arg(parametry.doklad)};
    int davka = 0;
    // Draws up to 1000 times. A drawn value that is out of range or already taken is simply drawn
    // again.
    for (int pokus = 0; pokus < 1000 && (davka < 1 || davka > nejvyssi_davka || obsazene->contains(davka)); ++pokus)
        davka = losuj_davku();
    // A journal crowded with this document's batches is searched in order instead.
    for (int dalsi = 1; davka < 1 || davka > nejvyssi_davka || obsazene->contains(davka); ++dalsi)
        davka = dalsi;

    // A refused record returns before uloz, so nothing is saved.
    for (const PolozkaUctovani& polozka : polozky)
        if (const Stav pridano = (*zapis)->pridej(zaznam_deniku(doklad, polozka, parametry, davka)); !pridano)
            return Chyba{pridano.chyba()};
    if (const Stav ulozeno = (*zapis)->uloz(); !ulozeno)
        return Chyba{ulozeno.chyba()};
    // Returns the journal document from the parameters together with the batch that was chosen.
    return Zauctovani{parametry.doklad, davka};
}

Vysledek<int> smaz_z_deniku(const DenikT7& denik, const DokladUctovani& doklad)
{
    // Uses the document's stored batch and journal number, so only that posting's records are
    // removed.
    return denik.smaz(puvod_dokladu(doklad.druh), doklad.uct_davka, doklad.uct_doklad);
}

Vysledek<DokladUctovani> nacti_doklad(const QSqlDatabase& db, DruhDokladu druh, int id)
{
    const bool pokladna = druh == DruhDokladu::PokladniDoklad;
    // A cash document is known by its evidence number from the series, whatever was typed as
    // DOKLAD; it has no due date (its supply date stands for one) and no account.
    const QString sql = QStringLiteral("SELECT D.ID, ") +
        (pokladna ? QStringLiteral("D.CISLO AS CFA, CAST(0 AS BIGINT) AS VS, D.CISLO AS CISLO_DOKLADU, D.D_PL AS D_SP, "
                                   "CAST('' AS VARCHAR(20)) AS BAN_UCET, CAST('' AS VARCHAR(4)) AS BAN_KOD, ")
                  : QStringLiteral("D.CFA, D.VS, CAST('' AS VARCHAR(18)) AS CISLO_DOKLADU, D.D_SP, D.BAN_UCET, D.BAN_KOD, ")) +
        QStringLiteral("D.D_VY, D.D_PL, D.ADR_NAZEV, D.ADR_KONTAKT, D.ADR_ULICE, D.ADR_MESTO, D.ADR_DIC, "
                       "D.UCT_DOKLAD, D.UCT_DAVKA, A.CISLO AS CISLO_ADRESY FROM ") +
        tabulka_dokladu(druh) + QStringLiteral(" D LEFT JOIN ADRESY A ON A.ID = D.ID_ADR WHERE D.ID = :ID");
    QSqlQuery dotaz(db);
    dotaz.prepare(sql);
    dotaz.bindValue(QStringLiteral(":ID"), id);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    if (!dotaz.next())
        return Chyba{QStringLiteral("Doklad nebyl v databázi nalezen.")};
    // Every text column is read trimmed.
    auto text = [&](const char* sloupec) { return dotaz.value(QString::fromLatin1(sloupec)).toString().trimmed(); };
    DokladUctovani d;
    d.druh = druh;
    d.id = id;
    d.cfa = text("CFA");
    d.vs = dotaz.value(QStringLiteral("VS")).toLongLong();
    d.cislo_dokladu = text("CISLO_DOKLADU");
    d.d_vy = dotaz.value(QStringLiteral("D_VY")).toDate();
    d.d_pl = dotaz.value(QStringLiteral("D_PL")).toDate();
    d.d_sp = dotaz.value(QStringLiteral("D_SP")).toDate();
    d.adr_nazev = text("ADR_NAZEV");
    d.adr_kontakt = text("ADR_KONTAKT");
    d.adr_ulice = text("ADR_ULICE");
    d.adr_mesto = text("ADR_MESTO");
    d.adr_dic = text("ADR_DIC");
    d.ban_ucet = text("BAN_UCET");
    d.ban_kod = text("BAN_KOD");
    d.uct_doklad = dotaz.value(QStringLiteral("UCT_DOKLAD")).toInt();
    d.uct_davka = dotaz.value(QStringLiteral("UCT_DAVKA")).toInt();
    d.cislo_adresy = dotaz.value(QStringLiteral("CISLO_ADRESY")).toInt();
    return d;
}

Stav oznac_zauctovani(const QSqlDatabase& db, DruhDokladu druh, int id, const Zauctovani& zauctovani)
{
    // The bound values follow the placeholders in order: UCT_DOKLAD, UCT_DAVKA, then ID.
    return zmen_doklad(db, QStringLiteral("UPDATE ") + tabulka_dokladu(druh) + QStringLiteral(" SET UCT_DOKLAD=?, UCT_DAVKA=? WHERE ID=?"),
                       {zauctovani.doklad, zauctovani.davka, id});
}

Stav zrus_zauctovani(const QSqlDatabase& db, DruhDokladu druh, int id)
{
    return zmen_doklad(db, QStringLiteral("UPDATE ") + tabulka_dokladu(druh) + QStringLiteral(" SET UCT_DOKLAD=0 WHERE ID=?"), {id});
}

Vysledek<Zauctovani> zauctuj(const QSqlDatabase& db, const DenikT7& denik, const DokladUctovani& doklad,
                             const QList<PolozkaUctovani>& polozky, const ParametryZauctovani& parametry,
                             const std::function<int()>& losuj_davku)
{
    // A positive UCT_DOKLAD means the document is already posted; a negative one means it is
    // marked not to be posted.
    if (doklad.uct_doklad != 0)
        return Chyba{doklad.uct_doklad > 0 ? QStringLiteral("Doklad je již zaúčtován.")
                                           : QStringLiteral("Doklad je označen jako neúčtovaný.")};
    // The month and number are turned back into text so the dialog's checks apply unchanged; for
    // example, month 13 adds the month message.
    const QStringList chyby = chyby_dokladu(polozky, QString::number(parametry.mesic), QString::number(parametry.doklad));
    if (!chyby.isEmpty())
        return Chyba{chyby.join(QLatin1Char('\n'))};
    const auto zapsano = zapis_do_deniku(denik, doklad, polozky, parametry, losuj_davku);
    // A journal failure comes back as it is, and the company database is not touched.
    if (!zapsano)
        return zapsano;
    const Stav oznaceno = oznac_zauctovani(db, doklad.druh, doklad.id, *zapsano);
    if (!oznaceno) {
        // Deletes the batch and journal document that were just written. The message then says
        // whether they were removed, giving the batch and the reason if they were not.
        const auto vraceno = denik.smaz(puvod_dokladu(doklad.druh), zapsano->davka, zapsano->doklad);
        return Chyba{oznaceno.chyba() +
                     (vraceno ? QStringLiteral("\nZáznamy dokladu byly z účetního deníku opět odstraněny.")
                              : QStringLiteral("\nZáznamy dokladu (dávka %1) se z účetního deníku nepodařilo odstranit: %2")
                                    .arg(zapsano->davka)
                                    .arg(vraceno.chyba()))};
    }
    return zapsano;
}

Stav odauctuj(const QSqlDatabase& db, const DenikT7& denik, const DokladUctovani& doklad)
{
    // Both 0 and -1 count as not posted.
    if (doklad.uct_doklad <= 0)
        return Chyba{QStringLiteral("Doklad není zaúčtován.")};
    const auto smazano = smaz_z_deniku(denik, doklad);
    // When the journal records cannot be removed, UCT_DOKLAD stays as it was and the document
    // still shows as posted.
    if (!smazano)
        return Chyba{smazano.chyba()};
    return zrus_zauctovani(db, doklad.druh, doklad.id);
}
