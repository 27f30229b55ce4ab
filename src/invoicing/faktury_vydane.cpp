/*
 * Issued invoices stored in the FAV tables, built on the shared invoice code that this file feeds
 * the columns and table names to. Settings are read once by name into NastaveniFaktur, and
 * nova_faktura, kopie_faktury and nova_polozka start from them. The load, save and delete
 * functions pass popis_faktury_vydane and the column list to the shared functions of the same
 * names. uloz_kopii_faktury chains loading, settings, drawing a number and saving inside one
 * transaction. The list functions give the SQL text and ordering for the issued-invoice list.
 */
#include "invoicing/faktury_vydane.h"

#include "invoicing/ulozeni_faktury.h"
#include "invoicing/uhrady_faktur.h"

#include "core/cisla.h"
#include "core/pole_detailu.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/hodnoty.h"
#include "db/rady.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "db/zaznam.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>

// The names the shared document code reads and writes issued invoices under. Its rada is the
// series that uloz_kopii_faktury draws numbers from.
const PopisDokladu popis_faktury_vydane{QStringLiteral("FAV"), QStringLiteral("FAVPOL"), QStringLiteral("ID_FAV"),
                                        QStringLiteral("FAVUHR"), QStringLiteral("FV1"), QStringLiteral("T8FV")};

namespace {

using Sloupec = SloupecFaktury<FakturaVydana>;

// The columns saved and loaded for an issued invoice: the columns every invoice kind shares, then
// the delivery address, the two texts and the rounding columns.
const QList<Sloupec>& sloupce_faktury()
{
    // Built once on the first call; every later call returns the same list.
    static const QList<Sloupec> sloupce = [] {
        QList<Sloupec> s = spolecne_sloupce_faktury<FakturaVydana>();
        s << sloupec_faktury<FakturaVydana>("DADR_NAZEV", &FakturaVydana::dadr_nazev)
          << sloupec_faktury<FakturaVydana>("DADR_KONTAKT", &FakturaVydana::dadr_kontakt)
          << sloupec_faktury<FakturaVydana>("DADR_ULICE", &FakturaVydana::dadr_ulice)
          << sloupec_faktury<FakturaVydana>("DADR_MESTO", &FakturaVydana::dadr_mesto)
          << sloupec_faktury<FakturaVydana>("DADR_PSC", &FakturaVydana::dadr_psc)
          << sloupec_faktury<FakturaVydana>("TEXT1", &FakturaVydana::text1)
          << sloupec_faktury<FakturaVydana>("TEXT2", &FakturaVydana::text2)
          << sloupce_zaokrouhleni<FakturaVydana>();
        return s;
    }();
    return sloupce;
}

// The newest stored value of the named setting, as text. A failed read is passed up as the error.
Vysledek<QString> hodnota(const QSqlDatabase& db, const DatovyPaket& definice, const char* nazev)
{
    ZKUS_PRIRAD(const auto precteno, precti_hodnotu(db, definice, QString::fromLatin1(nazev), nejnovejsi_datum()));
    return precteno.text;
}

} // namespace

// Any setting that cannot be read fails the whole call, so the invoice never starts from partly
// read settings.
Vysledek<NastaveniFaktur> nacti_nastaveni_faktur(const QSqlDatabase& db, const DatovyPaket& definice)
{
    NastaveniFaktur n;
    SpolecneCteni cteni(db);
    ZKUS_PRIRAD(const QString splatnost, hodnota(db, definice, "fv_splatnost_dni"));
    ZKUS_PRIRAD(const QString zaokrouhlit, hodnota(db, definice, "fv_zaokrouhlit_celkem"));
    ZKUS_PRIRAD(n.banka_ucet, hodnota(db, definice, "fv_banka_ucet"));
    ZKUS_PRIRAD(n.banka_kod, hodnota(db, definice, "fv_banka_kod"));
    ZKUS_PRIRAD(n.text1, hodnota(db, definice, "fv_text1"));
    ZKUS_PRIRAD(n.text2, hodnota(db, definice, "fv_text2"));
    ZKUS_PRIRAD(n.pol_mj, hodnota(db, definice, "fv_pol_mj"));
    ZKUS_PRIRAD(const QString platce, hodnota(db, definice, "platce_dph"));
    ZKUS_PRIRAD(const QString s1, hodnota(db, definice, "s1"));
    ZKUS_PRIRAD(const QString s2, hodnota(db, definice, "s2"));
    ZKUS_PRIRAD(const QString s3, hodnota(db, definice, "s3"));
    // Text that is not a number gives 0 days, so the due date falls on the issue date.
    n.splatnost_dni = splatnost.toInt();
    // Kept to 0..3, the four entries of rezimy_zaokrouhleni. For example, "7" gives 3 and "-2"
    // gives 0.
    n.zaokrouhlit = qBound(0, zaokrouhlit.toInt(), 3);
    // Only "1" after trimming makes the company a VAT payer: " 1 " counts, while "ano" or an empty
    // value does not.
    n.platce_dph = platce.trimmed() == QLatin1String("1");
    n.sazby = {text_na_float(s1), text_na_float(s2), text_na_float(s3)};
    return n;
}

QStringList typy_dokladu()
{
    return {QStringLiteral("Daňový doklad"), QStringLiteral("Zálohová faktura"), QStringLiteral("Faktura"),
            QStringLiteral("Opravný daňový doklad §45"), QStringLiteral("Daňový doklad dle §46"), QStringLiteral("Dobropis")};
}

QStringList zpusoby_uhrady()
{
    return {QStringLiteral("Převodem"), QStringLiteral("Zálohou"), QStringLiteral("Hotově"), QStringLiteral("Dobírkou"),
            QStringLiteral("Zápočtem"), QStringLiteral("Složenkou"), QStringLiteral("Platební kartou")};
}

QStringList jednotky_polozek()
{
    return {QStringLiteral("hodin"), QStringLiteral("kusů"), QStringLiteral("kg"),     QStringLiteral("tuny"),
            QStringLiteral("metrů"), QStringLiteral("m2"),   QStringLiteral("m3"),     QStringLiteral("licence"),
            QStringLiteral("km")};
}

QStringList rezimy_zaokrouhleni()
{
    return {QStringLiteral("bez zaokrouhlení"), QStringLiteral("na koruny matematicky"), QStringLiteral("na koruny nahoru"),
            QStringLiteral("na koruny dolů")};
}

FakturaVydana nova_faktura(const NastaveniFaktur& n, const QDate& ucetni_datum, const QString& cislo)
{
    FakturaVydana f;
    f.cfa = cislo.trimmed();
    // The variable symbol is derived from the trimmed number text by vs_z_cisla.
    f.vs = vs_z_cisla(cislo);
    f.ks = QStringLiteral("0308");
    f.ban_ucet = n.banka_ucet;
    f.ban_kod = n.banka_kod;
    f.d_vy = f.d_pl = ucetni_datum;
    f.d_sp = ucetni_datum.addDays(n.splatnost_dni);
    // The first payment method offered, "Převodem".
    f.zpusob_uhrady = zpusoby_uhrady().constFirst();
    f.text1 = n.text1;
    f.text2 = n.text2;
    f.sazby = n.sazby;
    f.soucty.zaokrouhlit = n.zaokrouhlit;
    return f;
}

FakturaVydana kopie_faktury(const FakturaVydana& zdroj, const NastaveniFaktur& n, const QDate& ucetni_datum,
                            const QString& cislo)
{
    // Starts as a full copy of the source. The lines below then reset what belongs only to the
    // stored source: ID, number, dates, posting and payments.
    FakturaVydana f = zdroj;
    f.id = 0;
    f.cfa = cislo.trimmed();
    f.vs = vs_z_cisla(cislo);
    f.d_vy = f.d_pl = ucetni_datum;
    // Due ten days after the accounting date, whatever the company's splatnost_dni says.
    f.d_sp = ucetni_datum.addDays(10);
    f.uct_doklad = 0;
    f.uct_davka = 0;
    f.uhrady.clear();
    f.sazby = n.sazby;
    // Items keep their quantities and prices but are computed again, because the rates now in
    // force may differ from those stored with the source.
    for (PolozkaDokladu& p : f.polozky)
        spocitej_polozku(p);
    // Totals are rounded in the source's mode, not the mode from the current settings.
    prepocitej_fakturu(f, zdroj.soucty.zaokrouhlit);
    // The copy has no payments, so the whole total is left to pay.
    f.zbyva_uhradit = f.soucty.celkem;
    return f;
}

PolozkaDokladu nova_polozka(const NastaveniFaktur& n)
{
    PolozkaDokladu p;
    p.nazev = QStringLiteral("Položka faktury");
    p.mnozstvi = 1;
    p.mj = n.pol_mj;
    // A non-payer's items start at a 0 % rate. A payer's items start at s1, the first rate in
    // force.
    p.sazbadph = n.platce_dph ? n.sazby.s1 : 0;
    return p;
}

Vysledek<FakturaVydana> nacti_fakturu(const QSqlDatabase& db, int id)
{
    return nacti_fakturu(db, popis_faktury_vydane, id, sloupce_faktury(), false);
}

Vysledek<int> id_faktury(const QSqlDatabase& db, const QString& cfa)
{
    return id_faktury(db, popis_faktury_vydane, QStringLiteral("CFA"), cfa);
}

Vysledek<int> uloz_fakturu(const QSqlDatabase& db, FakturaVydana& f)
{
    // Trimmed before the checks and the save, so " 2024001 " is stored and looked up as "2024001".
    f.cfa = f.cfa.trimmed();
    // Totals are computed again before validation, so the checks and the stored CELKEM see the
    // current items and not sums left over from editing.
    prepocitej_fakturu(f, f.soucty.zaokrouhlit);
    QStringList blokujici, varovani;
    // Only blocking messages stop the save. Warnings are collected here and nothing is done with
    // them.
    validuj_fakturu(f, blokujici, varovani);
    if (!blokujici.isEmpty())
        return Chyba{blokujici.join(QLatin1Char('\n'))};
    return zapis_fakturu(db, popis_faktury_vydane, f, sloupce_faktury(), false);
}

Stav smaz_fakturu(const QSqlDatabase& db, int id)
{
    return smaz_fakturu(db, popis_faktury_vydane, id);
}

QString select_faktur()
{
    // ZAKLAD_PDP sums the bases of the invoice's items with TYP=1. With no such item, SUM over no
    // rows gives NULL.
    return QStringLiteral("SELECT A.CISLO, F.*, (SELECT SUM(ZAKLAD) FROM FAVPOL WHERE F.ID=FAVPOL.ID_FAV AND FAVPOL.TYP=1) "
                          "AS ZAKLAD_PDP FROM FAV F LEFT OUTER JOIN ADRESY A ON F.ID_ADR=A.ID");
}

QString pocet_faktur_z()
{
    // The FROM part of the list query without the subquery, for counting rows.
    return QStringLiteral("FAV F LEFT OUTER JOIN ADRESY A ON F.ID_ADR=A.ID");
}

QString razeni_faktur(int trideni)
{
    // Every value other than 1, not only 0, gives the order by number, newest first.
    return trideni == 1 ? QStringLiteral("ORDER BY CELKEM DESC") : QStringLiteral("ORDER BY CFA DESC");
}

Vysledek<FakturaVydana> uloz_kopii_faktury(QSqlDatabase& db, const DatovyPaket& definice, int id, int ucetni_rok,
                                           const QDate& ucetni_datum)
{
    // Opened before the number is drawn. Any ZKUS failure below returns before potvrd, so neither
    // the drawn number nor the copy is committed.
    Transakce transakce(db);
    ZKUS_PRIRAD(const FakturaVydana zdroj, nacti_fakturu(db, id));
    ZKUS_PRIRAD(const NastaveniFaktur nastaveni, nacti_nastaveni_faktur(db, definice));
    // The number is drawn from the series for the accounting year and date. If no series is found,
    // nalezena is false and the copy is refused with the series name.
    ZKUS_PRIRAD(const CisloRady cislo, dalsi_cislo(db, popis_faktury_vydane.rada, ucetni_rok, ucetni_datum));
    if (!cislo.nalezena)
        return Chyba{QStringLiteral("Nenašel jsem číselnou řadu ") + popis_faktury_vydane.rada};
    FakturaVydana kopie = kopie_faktury(zdroj, nastaveni, ucetni_datum, cislo.text);
    // A copy that fails the invoice checks comes back as the error, and the transaction is left
    // without potvrd.
    ZKUS(uloz_fakturu(db, kopie));
    ZKUS(transakce.potvrd());
    return kopie;
}
