#include "invoicing/faktury_vydane.h"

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

const PopisDokladu popis_faktury_vydane{QStringLiteral("FAV"), QStringLiteral("FAVPOL"), QStringLiteral("ID_FAV"),
                                        QStringLiteral("FAVUHR"), QStringLiteral("FV1"), QStringLiteral("T8FV")};

namespace {

// One column of the header: how the invoice gives it and takes it back. The one table drives
// loading and saving, so a column cannot be saved without being loaded.
struct SloupecFaktury {
    QString nazev;
    std::function<QVariant(const FakturaVydana&)> cti;
    std::function<void(FakturaVydana&, const QVariant&)> zapis;
};

template <typename T>
SloupecFaktury sloupec(const char* nazev, T FakturaVydana::*clen)
{
    return {QString::fromLatin1(nazev), [clen](const FakturaVydana& f) { return QVariant::fromValue(f.*clen); },
            [clen](FakturaVydana& f, const QVariant& v) { f.*clen = v.value<T>(); }};
}

// An amount of the recapitulation: the array and its index.
SloupecFaktury castka(const char* nazev, std::array<double, 5> TRekapitulace::*pole, int index)
{
    return {QString::fromLatin1(nazev),
            [pole, index](const FakturaVydana& f) { return QVariant(zaokrouhli_na_halere((f.soucty.rekapitulace.*pole)[index])); },
            [pole, index](FakturaVydana& f, const QVariant& v) { (f.soucty.rekapitulace.*pole)[index] = v.toDouble(); }};
}

SloupecFaktury sazba(const char* nazev, double SazbyDph::*clen)
{
    return {QString::fromLatin1(nazev), [clen](const FakturaVydana& f) { return QVariant(f.sazby.*clen); },
            [clen](FakturaVydana& f, const QVariant& v) { f.sazby.*clen = v.toDouble(); }};
}

// A text column stores NULL for nothing typed, as the older program did.
SloupecFaktury text(const char* nazev, QString FakturaVydana::*clen)
{
    return {QString::fromLatin1(nazev), [clen](const FakturaVydana& f) { return QVariant(f.*clen); },
            [clen](FakturaVydana& f, const QVariant& v) { f.*clen = v.toString(); }};
}

const QList<SloupecFaktury>& sloupce_faktury()
{
    static const QList<SloupecFaktury> sloupce{
        sloupec("KNIHA", &FakturaVydana::kniha),
        text("CFA", &FakturaVydana::cfa),
        sloupec("TYP_DOKLADU", &FakturaVydana::typ_dokladu),
        sloupec("VS", &FakturaVydana::vs),
        text("KS", &FakturaVydana::ks),
        text("SS", &FakturaVydana::ss),
        text("BAN_UCET", &FakturaVydana::ban_ucet),
        text("BAN_KOD", &FakturaVydana::ban_kod),
        sloupec("D_VY", &FakturaVydana::d_vy),
        sloupec("D_PL", &FakturaVydana::d_pl),
        sloupec("D_SP", &FakturaVydana::d_sp),
        text("ZPUSOB_UHRADY", &FakturaVydana::zpusob_uhrady),
        {QStringLiteral("ID_ADR"), [](const FakturaVydana& f) { return f.id_adr > 0 ? QVariant(f.id_adr) : QVariant(); },
         [](FakturaVydana& f, const QVariant& v) { f.id_adr = v.toInt(); }},
        text("ADR_NAZEV", &FakturaVydana::adr_nazev),
        text("ADR_KONTAKT", &FakturaVydana::adr_kontakt),
        text("ADR_ULICE", &FakturaVydana::adr_ulice),
        text("ADR_MESTO", &FakturaVydana::adr_mesto),
        text("ADR_PSC", &FakturaVydana::adr_psc),
        text("DADR_NAZEV", &FakturaVydana::dadr_nazev),
        text("DADR_KONTAKT", &FakturaVydana::dadr_kontakt),
        text("DADR_ULICE", &FakturaVydana::dadr_ulice),
        text("DADR_MESTO", &FakturaVydana::dadr_mesto),
        text("DADR_PSC", &FakturaVydana::dadr_psc),
        text("ADR_ICO", &FakturaVydana::adr_ico),
        text("ADR_DIC", &FakturaVydana::adr_dic),
        castka("Z0", &TRekapitulace::zaklad, 0),
        castka("Z1", &TRekapitulace::zaklad, 1),
        castka("Z2", &TRekapitulace::zaklad, 2),
        castka("Z3", &TRekapitulace::zaklad, 3),
        sazba("S1", &SazbyDph::s1),
        sazba("S2", &SazbyDph::s2),
        sazba("S3", &SazbyDph::s3),
        castka("D1", &TRekapitulace::dph, 1),
        castka("D2", &TRekapitulace::dph, 2),
        castka("D3", &TRekapitulace::dph, 3),
        castka("V1", &TRekapitulace::vcetne, 1),
        castka("V2", &TRekapitulace::vcetne, 2),
        castka("V3", &TRekapitulace::vcetne, 3),
        {QStringLiteral("CELKEM"), [](const FakturaVydana& f) { return QVariant(zaokrouhli_na_halere(f.soucty.celkem)); },
         [](FakturaVydana& f, const QVariant& v) { f.soucty.celkem = v.toDouble(); }},
        text("TEXT1", &FakturaVydana::text1),
        text("TEXT2", &FakturaVydana::text2),
        text("INTERNI_POZNAMKA", &FakturaVydana::interni_poznamka),
        sloupec("ZBYVA_UHRADIT", &FakturaVydana::zbyva_uhradit),
        sloupec("UCT_DOKLAD", &FakturaVydana::uct_doklad),
        sloupec("UCT_DAVKA", &FakturaVydana::uct_davka),
        {QStringLiteral("ZAOKROUHLIT"), [](const FakturaVydana& f) { return QVariant(f.soucty.zaokrouhlit); },
         [](FakturaVydana& f, const QVariant& v) { f.soucty.zaokrouhlit = v.toInt(); }},
        {QStringLiteral("ZAOKROUHLENI"),
         [](const FakturaVydana& f) { return QVariant(zaokrouhli_na_halere(f.soucty.zaokrouhleni)); },
         [](FakturaVydana& f, const QVariant& v) { f.soucty.zaokrouhleni = v.toDouble(); }},
    };
    return sloupce;
}

QVariantMap hlavicka_faktury(const FakturaVydana& f)
{
    QVariantMap hlavicka;
    for (const SloupecFaktury& s : sloupce_faktury())
        hlavicka.insert(s.nazev, s.cti(f));
    // No foreign currency: the block is stored empty.
    hlavicka.insert(QStringLiteral("CM"), 0);
    hlavicka.insert(QStringLiteral("CM_KOD"), QString());
    hlavicka.insert(QStringLiteral("CM_KURZ"), 0);
    hlavicka.insert(QStringLiteral("CM_CELKEM"), 0);
    return hlavicka;
}

Vysledek<QString> hodnota(const QSqlDatabase& db, const DatovyPaket& definice, const char* nazev)
{
    ZKUS_PRIRAD(const auto precteno, precti_hodnotu(db, definice, QString::fromLatin1(nazev), nejnovejsi_datum()));
    return precteno.text;
}

Vysledek<QList<UhradaDokladu>> nacti_uhrady(const QSqlDatabase& db, int id)
{
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    dotaz.prepare(QStringLiteral("SELECT ID, DATUM, UHRADA, TAB, ID_TAB FROM FAVUHR WHERE ID_FAV = ? ORDER BY DATUM, ID"));
    dotaz.addBindValue(id);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    QList<UhradaDokladu> uhrady;
    while (dotaz.next())
        uhrady << UhradaDokladu{dotaz.value(0).toInt(), dotaz.value(1).toDate(),
                                zaokrouhli_na_halere(dotaz.value(2).toDouble()), dotaz.value(3).toString(),
                                dotaz.value(4).toInt()};
    return uhrady;
}

Stav prepis_zbyva_uhradit(const QSqlDatabase& db, int id)
{
    ZKUS_PRIRAD(const double uhrazeno, soucet_uhrad(db, popis_faktury_vydane, id));
    ZKUS(zapis_v_transakci(db, QStringLiteral("UPDATE FAV SET ZBYVA_UHRADIT = CELKEM - ? WHERE ID = ?"), {uhrazeno, id},
                           false));
    return hotovo();
}

} // namespace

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
    n.splatnost_dni = splatnost.toInt();
    n.zaokrouhlit = qBound(0, zaokrouhlit.toInt(), 3);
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
    f.vs = vs_z_cisla(cislo);
    f.ks = QStringLiteral("0308");
    f.ban_ucet = n.banka_ucet;
    f.ban_kod = n.banka_kod;
    f.d_vy = f.d_pl = ucetni_datum;
    f.d_sp = ucetni_datum.addDays(n.splatnost_dni);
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
    FakturaVydana f = zdroj;
    f.id = 0;
    f.cfa = cislo.trimmed();
    f.vs = vs_z_cisla(cislo);
    f.d_vy = f.d_pl = ucetni_datum;
    f.d_sp = ucetni_datum.addDays(10);
    f.uct_doklad = 0;
    f.uct_davka = 0;
    f.uhrady.clear();
    f.sazby = n.sazby;
    for (PolozkaDokladu& p : f.polozky)
        spocitej_polozku(p);
    prepocitej_fakturu(f, zdroj.soucty.zaokrouhlit);
    f.zbyva_uhradit = f.soucty.celkem;
    return f;
}

PolozkaDokladu nova_polozka(const NastaveniFaktur& n)
{
    PolozkaDokladu p;
    p.nazev = QStringLiteral("Položka faktury");
    p.mnozstvi = 1;
    p.mj = n.pol_mj;
    p.sazbadph = n.platce_dph ? n.sazby.s1 : 0;
    return p;
}

Vysledek<FakturaVydana> nacti_fakturu(const QSqlDatabase& db, int id)
{
    SpolecneCteni cteni(db);
    ZKUS_PRIRAD(const QVariantMap hlavicka, nacti_hlavicku(db, popis_faktury_vydane, id));
    FakturaVydana f;
    f.id = id;
    for (const SloupecFaktury& s : sloupce_faktury())
        s.zapis(f, hlavicka.value(s.nazev));
    ZKUS_PRIRAD(f.polozky, nacti_polozky(db, popis_faktury_vydane, id));
    ZKUS_PRIRAD(f.uhrady, nacti_uhrady(db, id));
    // What the recapitulation shows besides the stored columns follows from the items.
    const SouctyDokladu spocteno = secti_doklad(f.polozky, f.sazby, f.soucty.zaokrouhlit);
    f.soucty.rekapitulace.zaklad[4] = spocteno.rekapitulace.zaklad[4];
    f.soucty.rekapitulace.dph[0] = spocteno.rekapitulace.dph[0];
    f.soucty.rekapitulace.dph[4] = spocteno.rekapitulace.dph[4];
    f.soucty.rekapitulace.vcetne[0] = f.soucty.rekapitulace.zaklad[0];
    f.soucty.rekapitulace.vcetne[4] = spocteno.rekapitulace.vcetne[4];
    f.soucty.ma_halere = spocteno.ma_halere;
    return f;
}

Vysledek<int> id_faktury(const QSqlDatabase& db, const QString& cfa)
{
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    dotaz.prepare(QStringLiteral("SELECT ID FROM FAV WHERE CFA = ? ORDER BY ID DESC"));
    dotaz.addBindValue(cfa.trimmed());
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    if (!dotaz.next())
        return Chyba{QStringLiteral("Faktura %1 neexistuje.").arg(cfa.trimmed())};
    return dotaz.value(0).toInt();
}

Vysledek<int> uloz_fakturu(const QSqlDatabase& db, FakturaVydana& f)
{
    f.cfa = f.cfa.trimmed();
    prepocitej_fakturu(f, f.soucty.zaokrouhlit);
    QStringList blokujici, varovani;
    validuj_fakturu(f, blokujici, varovani);
    if (!blokujici.isEmpty())
        return Chyba{blokujici.join(QLatin1Char('\n'))};
    Transakce transakce(db);
    if (f.id > 0) {
        ZKUS_PRIRAD(const QVariantMap ulozena, nacti_hlavicku(db, popis_faktury_vydane, f.id));
        if (ulozena.value(QStringLiteral("UCT_DOKLAD")).toInt() > 0)
            return Chyba{QStringLiteral("Doklad je již zaúčtován - nelze editovat.")};
    }
    ZKUS_PRIRAD(const double uhrazeno, f.id > 0 ? soucet_uhrad(db, popis_faktury_vydane, f.id) : Vysledek<double>(0.0));
    f.zbyva_uhradit = zaokrouhli_na_halere(f.soucty.celkem - uhrazeno);
    // Saving moves an invoice only between "not posted" and "blocked against posting".
    f.uct_doklad = f.uct_doklad < 0 ? -1 : 0;
    f.uct_davka = 0;
    ZKUS_PRIRAD(const int id, uloz_doklad(db, popis_faktury_vydane, f.id, hlavicka_faktury(f), f.polozky));
    ZKUS(transakce.potvrd());
    f.id = id;
    return id;
}

Stav smaz_fakturu(const QSqlDatabase& db, int id)
{
    Transakce transakce(db);
    ZKUS_PRIRAD(const QVariantMap hlavicka, nacti_hlavicku(db, popis_faktury_vydane, id));
    if (hlavicka.value(QStringLiteral("UCT_DOKLAD")).toInt() > 0)
        return Chyba{QStringLiteral("Doklad je již zaúčtován - nelze editovat.")};
    ZKUS(smaz_doklad(db, popis_faktury_vydane, id));
    return transakce.potvrd();
}

void validuj_uhradu(const FakturaVydana& f, const QDate& datum, const QDate& dnes, QStringList& blokujici,
                    QStringList& varovani)
{
    if (!datum.isValid())
        blokujici << QStringLiteral("Datum úhrady musí být vyplněno.");
    else if (datum < f.d_vy)
        blokujici << QStringLiteral("Datum < datum vystavení faktury.");
    else if (datum > dnes)
        varovani << QStringLiteral("Datum v budoucnu.");
}

Stav pridej_uhradu(const QSqlDatabase& db, int id_faktury, const QDate& datum, double castka)
{
    Transakce transakce(db);
    ZKUS(vloz_zaznam(db, QStringLiteral("FAVUHR"),
                     {{QStringLiteral("ID_FAV"), id_faktury},
                      {QStringLiteral("DATUM"), datum},
                      {QStringLiteral("UHRADA"), zaokrouhli_na_halere(castka)},
                      {QStringLiteral("TAB"), QStringLiteral("INTERNI")},
                      {QStringLiteral("ID_TAB"), 0}}));
    ZKUS(prepis_zbyva_uhradit(db, id_faktury));
    return transakce.potvrd();
}

QString select_faktur()
{
    return QStringLiteral("SELECT A.CISLO, F.*, (SELECT SUM(ZAKLAD) FROM FAVPOL WHERE F.ID=FAVPOL.ID_FAV AND FAVPOL.TYP=1) "
                          "AS ZAKLAD_PDP FROM FAV F LEFT OUTER JOIN ADRESY A ON F.ID_ADR=A.ID");
}

QString pocet_faktur_z()
{
    return QStringLiteral("FAV F LEFT OUTER JOIN ADRESY A ON F.ID_ADR=A.ID");
}

QString razeni_faktur(int trideni)
{
    return trideni == 1 ? QStringLiteral("ORDER BY CELKEM DESC") : QStringLiteral("ORDER BY CFA DESC");
}

QList<FiltrAgendy> filtry_faktur(const QDate& od, const QDate& do_)
{
    using D = FiltrAgendy::Druh;
    const auto text = [](const char* nazev, const char* popisek, D druh, const char* sloupec) {
        FiltrAgendy f;
        f.nazev = QString::fromLatin1(nazev);
        f.popisek = QString::fromUtf8(popisek);
        f.druh = druh;
        f.sloupec = QString::fromLatin1(sloupec);
        return f;
    };
    const auto obdobi = [&](const char* nazev, const char* popisek, const char* sloupec) {
        FiltrAgendy zapnuto = text(nazev, popisek, D::Zaskrtnuti, "");
        FiltrAgendy zacatek = text((QByteArray(nazev) + "Od").constData(), "", D::Od, sloupec);
        FiltrAgendy konec = text((QByteArray(nazev) + "Do").constData(), "", D::Do, sloupec);
        zacatek.vychozi = od.toString(QString::fromLatin1(format_data_pole));
        konec.vychozi = do_.toString(QString::fromLatin1(format_data_pole));
        for (FiltrAgendy* f : {&zacatek, &konec}) {
            f->datum = true;
            f->zavisi_na = zapnuto.nazev;
        }
        return QList<FiltrAgendy>{zapnuto, zacatek, konec};
    };
    const auto volba = [&](const char* nazev, const char* popisek, const QStringList& polozky,
                           const QStringList& podminky) {
        FiltrAgendy f = text(nazev, popisek, D::Volba, "");
        f.polozky = polozky;
        f.podminky = podminky;
        f.vychozi = polozky.constFirst();
        return f;
    };

    // In the order the conditions join the query.
    FiltrAgendy cislo = text("scfAdresyCislo", "#", D::Zacina, "CAST(A.CISLO AS VARCHAR(11))");
    cislo.cislo = true;
    cislo.napoveda = QStringLiteral("Číslo odběratele v adresáři");
    FiltrAgendy odberatel = text("scFiltrAdrNazev", "Odběratel, IČO", D::Obsahuje, "ADR_NAZEV");
    odberatel.dalsi_sloupce = {QStringLiteral("ADR_ICO")};
    odberatel.hledani = true;
    FiltrAgendy poznamka = text("scFiltrInterniPoznamka", "Interní poznámka", D::Obsahuje, "INTERNI_POZNAMKA");
    poznamka.hledani = true;
    // The caption promises the variable symbol too, which is usually the number's digits.
    FiltrAgendy faktura = text("scfCfa", "# faktury nebo VS", D::Obsahuje, "CFA");
    faktura.dalsi_sloupce = {QStringLiteral("CAST(F.VS AS VARCHAR(20))")};
    faktura.znaky = QStringLiteral("[0-9A-Za-z/-]");
    faktura.hledani = true;

    QList<FiltrAgendy> filtry{cislo, odberatel, poznamka, faktura};
    filtry << obdobi("scDVy", "Vystaveno", "D_VY") << obdobi("scDPl", "Plnění", "D_PL");
    filtry << volba("scfUhrazene", "Úhrada", {QStringLiteral("Všechny"), QStringLiteral("Uhrazené"), QStringLiteral("Neuhrazené")},
                    {QString(), QStringLiteral("ZBYVA_UHRADIT<=0"), QStringLiteral("ZBYVA_UHRADIT>0")});
    filtry << volba("scfZauctovane", "Zaúčtování",
                    {QStringLiteral("Všechny"), QStringLiteral("Zaúčtované"), QStringLiteral("Nezaúčtované"),
                     QStringLiteral("Neúčtovat")},
                    {QString(), QStringLiteral("UCT_DOKLAD>0"), QStringLiteral("(UCT_DOKLAD=0 OR UCT_DOKLAD IS NULL)"),
                     QStringLiteral("UCT_DOKLAD=-1")});
    return filtry;
}

Vysledek<FakturaVydana> uloz_kopii_faktury(QSqlDatabase& db, const DatovyPaket& definice, int id, int ucetni_rok,
                                           const QDate& ucetni_datum)
{
    Transakce transakce(db);
    ZKUS_PRIRAD(const FakturaVydana zdroj, nacti_fakturu(db, id));
    ZKUS_PRIRAD(const NastaveniFaktur nastaveni, nacti_nastaveni_faktur(db, definice));
    ZKUS_PRIRAD(const CisloRady cislo, dalsi_cislo(db, popis_faktury_vydane.rada, ucetni_rok, ucetni_datum));
    if (!cislo.nalezena)
        return Chyba{QStringLiteral("Nenašel jsem číselnou řadu ") + popis_faktury_vydane.rada};
    FakturaVydana kopie = kopie_faktury(zdroj, nastaveni, ucetni_datum, cislo.text);
    ZKUS(uloz_fakturu(db, kopie));
    ZKUS(transakce.potvrd());
    return kopie;
}
