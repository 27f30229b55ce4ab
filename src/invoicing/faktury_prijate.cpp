/*
 * Keeps received invoices in the FAP table with their items and payments, passing this kind's
 * table names and columns to the shared load, write and delete routines. A new invoice takes its
 * DOKLAD from the series of its book inside a transaction, and every write first trims the
 * numbers, fills a missing variable symbol from the supplier's number, recomputes and validates.
 * It also builds new and copied records and gives the list's query, its count and its ordering.
 */
#include "invoicing/faktury_prijate.h"

#include "db/chyba_db.h"
#include "db/hodnoty.h"
#include "db/rady.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "invoicing/ulozeni_faktury.h"
#include "invoicing/uhrady_faktur.h"

#include <QSqlError>
#include <QSqlQuery>

// The tables FAP, FAPPOL and FAPUHR and the key ID_FAP that the shared routines read and write.
const PopisDokladu popis_faktury_prijate{QStringLiteral("FAP"),    QStringLiteral("FAPPOL"), QStringLiteral("ID_FAP"),
                                         QStringLiteral("FAPUHR"), QStringLiteral("FP1"),    QStringLiteral("T8FP")};

namespace {

using Sloupec = SloupecFaktury<FakturaPrijata>;

const QList<Sloupec>& sloupce_faktury()
{
    // Built once on first use: the shared invoice columns followed by this kind's DOKLAD and
    // POZNAMKA.
    static const QList<Sloupec> sloupce = [] {
        QList<Sloupec> s = spolecne_sloupce_faktury<FakturaPrijata>();
        s << sloupec_faktury<FakturaPrijata>("DOKLAD", &FakturaPrijata::doklad)
          << sloupec_faktury<FakturaPrijata>("POZNAMKA", &FakturaPrijata::poznamka);
        return s;
    }();
    return sloupce;
}

} // namespace

QString rada_knihy(int kniha)
{
    // Book 3 gives the series "FP3".
    return QStringLiteral("FP") + QString::number(kniha);
}

Vysledek<NastaveniFaktur> nacti_nastaveni_faktur_prijatych(const QSqlDatabase& db, const DatovyPaket& definice)
{
    ZKUS_PRIRAD(NastaveniFaktur n, nacti_nastaveni_faktur(db, definice));
    ZKUS_PRIRAD(const auto mj, precti_hodnotu(db, definice, QStringLiteral("fp_pol_mj"), nejnovejsi_datum()));
    n.pol_mj = mj.text;
    // A received invoice uses no rounding, no bank account of our own and no printed texts, so
    // these shared settings are overridden; the due period is fixed at ten days.
    n.splatnost_dni = 10;
    n.zaokrouhlit = 0;
    n.banka_ucet.clear();
    n.banka_kod.clear();
    n.text1.clear();
    n.text2.clear();
    return n;
}

QStringList jednotky_polozek_prijatych()
{
    return {QStringLiteral("hodin"), QStringLiteral("kusů"), QStringLiteral("kg"),      QStringLiteral("metrů"),
            QStringLiteral("m2"),    QStringLiteral("m3"),   QStringLiteral("licence"), QStringLiteral("km")};
}

FakturaPrijata nova_faktura_prijata(const NastaveniFaktur& n, int kniha, const QDate& ucetni_datum, const QString& doklad)
{
    FakturaPrijata f;
    f.kniha = kniha;
    f.doklad = doklad.trimmed();
    f.ks = QStringLiteral("0308");
    f.d_vy = f.d_pl = ucetni_datum;
    // Ten days after the accounting date, the same as splatnost_dni in the settings.
    f.d_sp = ucetni_datum.addDays(10);
    f.zpusob_uhrady = zpusoby_uhrady().constFirst();
    f.sazby = n.sazby;
    return f;
}

FakturaPrijata kopie_faktury_prijate(const FakturaPrijata& zdroj, const NastaveniFaktur& n, const QDate& ucetni_datum,
                                     const QString& doklad)
{
    // The partner, items and notes are kept; the identity, supplier number, VS, posting state and
    // payments of the source are cleared.
    FakturaPrijata f = zdroj;
    f.id = 0;
    f.doklad = doklad.trimmed();
    f.cfa.clear();
    f.vs = 0;
    f.d_vy = f.d_pl = ucetni_datum;
    f.d_sp = ucetni_datum.addDays(10);
    f.uct_doklad = 0;
    f.uct_davka = 0;
    f.uhrady.clear();
    f.sazby = n.sazby;
    for (PolozkaDokladu& p : f.polozky)
        spocitej_polozku(p);
    prepocitej_fakturu(f);
    f.zbyva_uhradit = f.soucty.celkem;
    return f;
}

Vysledek<FakturaPrijata> nacti_fakturu_prijatou(const QSqlDatabase& db, int id)
{
    return nacti_fakturu(db, popis_faktury_prijate, id, sloupce_faktury(), true);
}

Vysledek<int> id_faktury_prijate(const QSqlDatabase& db, const QString& doklad)
{
    // Looked up by our number DOKLAD, not by the supplier's cfa.
    return id_faktury(db, popis_faktury_prijate, QStringLiteral("DOKLAD"), doklad);
}

Vysledek<int> uloz_fakturu(const QSqlDatabase& db, FakturaPrijata& f)
{
    f.doklad = f.doklad.trimmed();
    f.cfa = f.cfa.trimmed();
    // A VS of 0 is filled from cfa, so "FV2023/0012" gives 20230012; a cfa with no digits leaves
    // 0, and validation then blocks.
    if (f.vs == 0)
        f.vs = vs_z_cisla(f.cfa);
    // Recomputed before the check so that the blocking messages and the stored totals agree with
    // the items.
    prepocitej_fakturu(f);
    QStringList blokujici, varovani;
    validuj_fakturu(f, blokujici, varovani);
    if (!blokujici.isEmpty())
        return Chyba{blokujici.join(QLatin1Char('\n'))};
    // An edit keeps the batch of the last posting, so un-posting never touches another one's lines.
    return zapis_fakturu(db, popis_faktury_prijate, f, sloupce_faktury(), true);
}

Vysledek<int> uloz_novou_fakturu(QSqlDatabase& db, FakturaPrijata& f, int ucetni_rok, const QDate& ucetni_datum)
{
    // A book outside 1..posledni_kniha is refused before any series number is taken.
    if (f.kniha < 1 || f.kniha > posledni_kniha)
        return Chyba{QStringLiteral("Kniha přijatých faktur musí být 1 až %1.").arg(posledni_kniha)};
    // The transaction spans taking the next number and the write, and it is confirmed only after
    // both succeed.
    Transakce transakce(db);
    ZKUS_PRIRAD(const CisloRady cislo, dalsi_cislo(db, rada_knihy(f.kniha), ucetni_rok, ucetni_datum));
    if (!cislo.nalezena)
        return Chyba{QStringLiteral("Nenašel jsem číselnou řadu ") + rada_knihy(f.kniha)};
    // The id is reset so that the write inserts, and DOKLAD is always the series number, whatever
    // the caller had put there.
    f.id = 0;
    f.doklad = cislo.text;
    ZKUS_PRIRAD(const int id, uloz_fakturu(db, f));
    ZKUS(transakce.potvrd());
    return id;
}

Stav smaz_fakturu_prijatou(const QSqlDatabase& db, int id)
{
    return smaz_fakturu(db, popis_faktury_prijate, id);
}

QString select_faktur_prijatych()
{
    // ZAKLAD_PDP sums the base of each invoice's items with TYP 1; an invoice with no such item
    // gets NULL.
    return QStringLiteral("SELECT A.CISLO, F.*, (SELECT SUM(ZAKLAD) FROM FAPPOL WHERE F.ID=FAPPOL.ID_FAP AND FAPPOL.TYP=1) "
                          "AS ZAKLAD_PDP FROM FAP F LEFT OUTER JOIN ADRESY A ON F.ID_ADR=A.ID");
}

QString pocet_faktur_prijatych_z()
{
    // The same FROM clause as the list, so the count matches its rows.
    return QStringLiteral("FAP F LEFT OUTER JOIN ADRESY A ON F.ID_ADR=A.ID");
}

QString razeni_faktur_prijatych(int trideni)
{
    // 1 orders by CELKEM and 2 by D_PL; any other value, 0 included, orders by DOKLAD, all
    // descending.
    switch (trideni) {
    case 1:
        return QStringLiteral("ORDER BY CELKEM DESC");
    case 2:
        return QStringLiteral("ORDER BY D_PL DESC");
    default:
        return QStringLiteral("ORDER BY DOKLAD DESC");
    }
}
