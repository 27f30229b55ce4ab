// The import of the previous version's payroll into a real company database from real Paradox
// files: what each step writes, that a failing, cancelled or sourceless step leaves its table
// exactly as it was while the others go on, and that the folder is only read.
#include "legacy/import_kroky.h"
#include "otevrena_firma.h"
#include "slozka_t7.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

QList<const KrokImportu*> kroky(const QList<int>& cisla = {})
{
    QList<const KrokImportu*> vybrane;
    for (const KrokImportu& k : kroky_importu())
        if (cisla.isEmpty() || cisla.contains(k.cislo))
            vybrane << &k;
    return vybrane;
}

QByteArray otisk_slozky(const QString& slozka)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    QDirIterator i(slozka, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList soubory;
    while (i.hasNext())
        soubory << i.next();
    soubory.sort();
    for (const QString& s : std::as_const(soubory)) {
        h.addData(s.toUtf8());
        h.addData(obsah(s));
    }
    return h.result();
}

// The invoice items with their invoice's number instead of its ID, which each run draws anew.
const QString polozky_faktur = QStringLiteral("(SELECT F.CFA, P.KOD, P.NAZEV, P.MNOZSTVI, P.MJ, P.SAZBADPH, P.ZAKLAD, P.DPH, "
                                              "P.VCETNE FROM FAVPOL P JOIN FAV F ON F.ID = P.ID_FAV)");

const SouhrnKroku& souhrn(const QList<SouhrnKroku>& souhrny, int cislo)
{
    static const SouhrnKroku zadny;
    for (const SouhrnKroku& s : souhrny)
        if (s.cislo == cislo)
            return s;
    ADD_FAILURE() << "krok " << cislo << " neběžel";
    return zadny;
}

class Import : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        ASSERT_TRUE(slozka.isValid());
        const Stav vytvoreno = vytvor_slozku_t7(slozka.path(), obsah_slozky);
        ASSERT_TRUE(vytvoreno.ok()) << vytvoreno.chyba().toStdString();
    }

    QList<SouhrnKroku> importuj_kroky(const QList<int>& cisla = {}, const PrubehImportu& prubeh = {})
    {
        return importuj(dm.dbData(), slozka.path(), kroky(cisla), kontext, prubeh);
    }

    // The first row the query gives, by column name.
    QVariantMap radek(const QString& sql)
    {
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QVariantMap r;
        // The driver asks the database about the columns each time record() is called.
        const QSqlRecord sloupce = q.record();
        if (q.next())
            for (int i = 0; i < sloupce.count(); ++i)
                r[sloupce.fieldName(i)] = q.value(i);
        return r;
    }
    int pocet(const QString& tabulka) { return radek(QStringLiteral("SELECT COUNT(*) AS N FROM ") + tabulka)[QStringLiteral("N")].toInt(); }

    // Every row but its ID, sorted, so two runs can be compared.
    QStringList obsah_tabulky(const QString& tabulka)
    {
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + tabulka));
        QStringList radky;
        const QSqlRecord sloupce = q.record();
        while (q.next()) {
            QStringList hodnoty;
            for (int i = 0; i < sloupce.count(); ++i)
                if (sloupce.fieldName(i) != QLatin1String("ID"))
                    hodnoty << q.value(i).toString();
            radky << hodnoty.join(QLatin1Char('|'));
        }
        radky.sort();
        return radky;
    }

    QTemporaryDir slozka;
    SlozkaT7 obsah_slozky = mala_slozka_t7();
    KontextImportu kontext{2024, QDate(2024, 6, 1)};
};

TEST_F(Import, MalaSlozkaPreneseCelaAKontroly)
{
    const QByteArray pred = otisk_slozky(slozka.path());
    const auto souhrny = importuj_kroky();
    ASSERT_EQ(souhrny.size(), kroky_importu().size());
    for (const SouhrnKroku& s : souhrny)
        EXPECT_EQ(s.stav, StavKroku::Hotovo) << s.popis.toStdString() << ": " << s.chyba.toStdString();
    EXPECT_EQ(otisk_slozky(slozka.path()), pred) << "import nesmí do složky nic zapsat";

    const struct {
        const char* tabulka;
        int cislo;
        int radku;
    } pocty[] = {{"OS_KARTY", 23, 3}, {"DETI", 18, 3}, {"ZDR_POJ", 17, 2}, {"VSTUP_EX", 4, 2}, {"FIXNI", 25, 1},
                 {"STROJE", 28, 1},   {"RPD", 24, 1},  {"BLOK", 19, 2},    {"HRUBE", 20, 3},   {"LISTIN", 21, 2},
                 {"EPODANI", 37, 2}};
    for (const auto& p : pocty) {
        EXPECT_EQ(pocet(QString::fromLatin1(p.tabulka)), p.radku) << p.tabulka;
        EXPECT_EQ(souhrn(souhrny, p.cislo).zapsano, p.radku) << p.tabulka;
        EXPECT_EQ(souhrn(souhrny, p.cislo).precteno, p.radku) << p.tabulka;
    }

    // The worker with children, his card converted field by field.
    auto karta = radek(QStringLiteral("SELECT * FROM OS_KARTY WHERE CISLO = 1"));
    const QVariantMap ocekavana = {{QStringLiteral("PRIJMENI"), QStringLiteral("Kovář")},
                                   {QStringLiteral("RODNE_CISLO"), QStringLiteral("850312/1234")},
                                   {QStringLiteral("ULICE"), QStringLiteral("Na Vyhlídce")},
                                   {QStringLiteral("CISLO_POPISNE"), QStringLiteral("12/3")},
                                   {QStringLiteral("PSC"), QStringLiteral("53002")},
                                   {QStringLiteral("OBEC"), QStringLiteral("Pardubice")},
                                   {QStringLiteral("DATUM_NAROZENI"), QDate(1985, 3, 12)},
                                   {QStringLiteral("ZAM_OD"), QDate(2010, 2, 1)},
                                   {QStringLiteral("CSSZ102"), QStringLiteral("0")},
                                   {QStringLiteral("CSSZ103"), QStringLiteral("X")},
                                   {QStringLiteral("CSSZ106"), QStringLiteral("A")},
                                   {QStringLiteral("CSSZ112"), QDate(1985, 2, 1)},
                                   {QStringLiteral("CNP_SPECIFIKACE"), QStringLiteral("X")},
                                   {QStringLiteral("POZNAMKA"), QStringLiteral("Přesčasy\r\nŽádá o zálohu")},
                                   {QStringLiteral("STUDENT"), 1},
                                   {QStringLiteral("ODP_POPLATNIK"), 1},
                                   {QStringLiteral("STREDISKO"), 2},
                                   {QStringLiteral("RPD_CISLO"), 1},
                                   {QStringLiteral("SLEDOVAT_ISP"), 0}};
    for (auto i = ocekavana.cbegin(); i != ocekavana.cend(); ++i)
        EXPECT_EQ(karta[i.key()].toString(), i.value().toString()) << i.key().toStdString();
    EXPECT_DOUBLE_EQ(karta[QStringLiteral("SAZBA_OT")].toDouble(), 152.5);
    EXPECT_TRUE(karta[QStringLiteral("ZAM_DO")].isNull());

    // A worker after one with a birth number keeps his own empty one; a street named by a date.
    karta = radek(QStringLiteral("SELECT * FROM OS_KARTY WHERE CISLO = 2"));
    EXPECT_TRUE(karta[QStringLiteral("RODNE_CISLO")].isNull());
    EXPECT_EQ(karta[QStringLiteral("ULICE")].toString(), QStringLiteral("5. května"));
    EXPECT_EQ(karta[QStringLiteral("CISLO_POPISNE")].toString(), QStringLiteral("10"));
    EXPECT_EQ(karta[QStringLiteral("CSSZ102")].toString(), QStringLiteral("Ž"));
    EXPECT_EQ(karta[QStringLiteral("CSSZ103")].toString(), QStringLiteral("4"));
    EXPECT_EQ(karta[QStringLiteral("CNP_SPECIFIKACE")].toString(), QStringLiteral("A"));
    EXPECT_EQ(radek(QStringLiteral("SELECT CISLO_POPISNE FROM OS_KARTY WHERE CISLO = 3"))[QStringLiteral("CISLO_POPISNE")].toString(),
              QString());

    // The code of two letters is written cut, and said so.
    const QString poznamky = souhrn(souhrny, 23).text();
    EXPECT_TRUE(poznamky.contains(QStringLiteral("CSSZ106: 1× kód delší než jeden znak"))) << poznamky.toStdString();
    EXPECT_TRUE(poznamky.contains(QStringLiteral("„AB“"))) << poznamky.toStdString();

    const auto deti = radek(QStringLiteral("SELECT COUNT(*) AS N, MIN(RODNE_CISLO) AS RC, MAX(DATUM_NAROZENI) AS D "
                                           "FROM DETI WHERE CISLO_PRACOVNIKA = 1"));
    EXPECT_EQ(deti[QStringLiteral("N")].toInt(), 2);
    EXPECT_EQ(deti[QStringLiteral("RC")].toString(), QStringLiteral("150612/1234"));
    EXPECT_EQ(deti[QStringLiteral("D")].toDate(), QDate(2018, 1, 1));

    // Payroll of January: the compensation joined to its gross wage only.
    auto hruba = radek(QStringLiteral("SELECT * FROM HRUBE WHERE MESIC = 1 AND CISLO_PRACOVNIKA = 2"));
    EXPECT_EQ(hruba[QStringLiteral("PRIJMENI")].toString(), QStringLiteral("Dvořáková"));
    EXPECT_EQ(hruba[QStringLiteral("DATUM")].toDate(), QDate(2024, 1, 12));
    EXPECT_EQ(hruba[QStringLiteral("TYP_NAHRADY")].toInt(), 1);
    EXPECT_EQ(hruba[QStringLiteral("CISLO_DOKLADU")].toString(), QStringLiteral("NES-1"));
    EXPECT_EQ(hruba[QStringLiteral("TRVANI_OD")].toDate(), QDate(2024, 1, 3));
    EXPECT_DOUBLE_EQ(hruba[QStringLiteral("CELKOVA_NAHRADA")].toDouble(), 3210.5);
    hruba = radek(QStringLiteral("SELECT * FROM HRUBE WHERE MESIC = 1 AND CISLO_PRACOVNIKA = 1"));
    EXPECT_DOUBLE_EQ(hruba[QStringLiteral("KC_CEL")].toDouble(), 25000.5);
    EXPECT_EQ(hruba[QStringLiteral("VOLIT_3")].toInt(), 7);
    for (const char* sloupec : {"TYP_NAHRADY", "CISLO_DOKLADU", "TRVANI_OD", "CELKOVA_NAHRADA", "VYLOUCENE_DNY"})
        EXPECT_TRUE(hruba[QString::fromLatin1(sloupec)].isNull()) << sloupec;
    const auto listina = radek(QStringLiteral("SELECT * FROM LISTIN WHERE CISLO_PRACOVNIKA = 1"));
    EXPECT_EQ(listina[QStringLiteral("CO_JE_TO")].toString(), QStringLiteral("Čistá mzda"));
    EXPECT_DOUBLE_EQ(listina[QStringLiteral("HODNOTA")].toDouble(), 19876.25);
    EXPECT_EQ(radek(QStringLiteral("SELECT DAN_ABS FROM BLOK WHERE MESIC = 2"))[QStringLiteral("DAN_ABS")].toInt(), 2000);
    EXPECT_TRUE(souhrn(souhrny, 19).text().contains(QStringLiteral("chybí Blok03.DB"))) << souhrn(souhrny, 19).text().toStdString();

    // Codes with zeros, whole rates, the empty date of an unsent filing.
    const struct {
        const char* sql;
        QVariant hodnota;
    } hodnoty[] = {
        {"SELECT KOD_BANKY || '/' || KONSTANTNI FROM ZDR_POJ WHERE CISLO = 111", QStringLiteral("0100/558")},
        {"SELECT KOD_BANKY || '/' || KONSTANTNI FROM ZDR_POJ WHERE CISLO = 0", QStringLiteral("0000/0")},
        {"SELECT KOD_BANKY || '/' || KONSTANTNI FROM FIXNI", QStringLiteral("0800/")},
        {"SELECT LIST(SAZBA) FROM (SELECT SAZBA FROM VSTUP_EX ORDER BY CISLO_PRACE)", QStringLiteral("12,-3")},
        {"SELECT SAZBA FROM STROJE", 250.25},
        {"SELECT ODESLANO FROM EPODANI WHERE CISLO_PRACOVNIKA = 2", QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {"SELECT ODESLANO FROM EPODANI WHERE CISLO_PRACOVNIKA = 1", QDateTime(QDate(2024, 2, 1), QTime(10, 30))},
        {"SELECT PLATNOST_KE_DNI FROM EPODANI WHERE CISLO_PRACOVNIKA = 2", QDate(1900, 1, 1)},
        {"SELECT NAZEV || FOND1 FROM RPD WHERE CISLO = 1 AND ROK = 2024", QStringLiteral("Jednosměnný8;8;8;0;0")},
    };
    for (const auto& h : hodnoty) {
        QSqlQuery q(dm.dbData());
        ASSERT_TRUE(q.exec(QString::fromLatin1(h.sql)) && q.next()) << h.sql;
        EXPECT_EQ(q.value(0).toString(), h.hodnota.toString()) << h.sql;
    }
}

TEST_F(Import, DruhyBehDaStejneTabulky)
{
    const QStringList tabulky = {QStringLiteral("OS_KARTY"), QStringLiteral("DETI"),  QStringLiteral("HRUBE"),
                                 QStringLiteral("LISTIN"),   QStringLiteral("BLOK"),  QStringLiteral("ZDR_POJ"),
                                 QStringLiteral("FIXNI"),    QStringLiteral("EPODANI"), QStringLiteral("UCTOVANO"),
                                 QStringLiteral("FAV"),      polozky_faktur};
    (void)importuj_kroky(); // the first run's summary is checked elsewhere
    QList<QStringList> prvni;
    for (const QString& t : tabulky)
        prvni << obsah_tabulky(t);
    const auto souhrny = importuj_kroky();
    for (const SouhrnKroku& s : souhrny)
        EXPECT_EQ(s.stav, StavKroku::Hotovo) << s.popis.toStdString();
    for (qsizetype i = 0; i < tabulky.size(); ++i)
        EXPECT_EQ(obsah_tabulky(tabulky[i]), prvni[i]) << tabulky[i].toStdString();
}

// A step that cannot finish leaves its table as it was; the steps around it are kept.
TEST_F(Import, SelhanyKrokVraciTabulkuOstatniZustanou)
{
    const struct {
        const char* nazev;
        int krok;
        const char* tabulka;
        const char* sloupec; // of the row the table holds before
        std::function<void(const QString& slozka)> poskod;
        StavKroku stav;
        const char* zprava;
    } pripady[] = {
        {"poškozená tabulka", 18, "DETI", "CISLO_PRACOVNIKA",
         [](const QString& s) {
             QFile f(s + QStringLiteral("/Mzdy/DETI.DB"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(4);
             f.write(QByteArray(64, '\xFF'));
         },
         StavKroku::Selhal, "DETI"},
        {"nepřevoditelné datum ve třetím záznamu", 23, "OS_KARTY", "CISLO",
         [](const QString& s) {
             auto t = TabulkaParadoxu::otevri(s + QStringLiteral("/Mzdy/Os_karty.DB"), TabulkaParadoxu::Rezim::Zapis);
             ASSERT_TRUE(t.ok());
             auto z = (*t)->precti(2);
             ASSERT_TRUE(z.ok());
             (*z)[(*t)->index_pole(QStringLiteral("DAT_NAR_TEXT"))] = QStringLiteral("31.2.1990");
             ASSERT_TRUE((*t)->oprav(2, *z).ok());
             ASSERT_TRUE((*t)->uloz().ok());
         },
         StavKroku::Selhal, "„31.2.1990“ není datum"},
        {"chybějící zdroj", 28, "STROJE", "STROJ",
         [](const QString& s) { ASSERT_TRUE(QFile::remove(s + QStringLiteral("/Mzdy/Stroje.DB"))); }, StavKroku::Vynechan,
         "Stroje.DB"},
        {"chybějící připojená tabulka náhrad", 20, "HRUBE", "CISLO_PRACOVNIKA",
         [](const QString& s) { ASSERT_TRUE(QFile::remove(s + QStringLiteral("/Mzdy/Nahrady.DB"))); }, StavKroku::Vynechan,
         "Nahrady.DB"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ASSERT_TRUE(importuj_kroky().size() > 0);
        const QString tabulka = QString::fromLatin1(p.tabulka);
        ASSERT_TRUE(proved(dm.dbData(), QStringLiteral("DELETE FROM ") + tabulka).isEmpty());
        vloz(tabulka, {{QString::fromLatin1(p.sloupec), 99}});
        const QStringList pred = obsah_tabulky(tabulka);
        const QStringList zp_pred = obsah_tabulky(QStringLiteral("ZDR_POJ"));

        p.poskod(slozka.path());
        const auto souhrny = importuj_kroky({17, p.krok, 37});
        ASSERT_EQ(souhrny.size(), 3);
        const SouhrnKroku& s = souhrn(souhrny, p.krok);
        EXPECT_EQ(s.stav, p.stav);
        EXPECT_EQ(s.zapsano, 0);
        EXPECT_TRUE(s.chyba.contains(QString::fromUtf8(p.zprava))) << s.chyba.toStdString();
        EXPECT_TRUE(s.chyba.contains(QStringLiteral("zůstala beze změny"))) << s.chyba.toStdString();
        EXPECT_EQ(obsah_tabulky(tabulka), pred);
        EXPECT_EQ(souhrn(souhrny, 17).stav, StavKroku::Hotovo);
        EXPECT_EQ(souhrn(souhrny, 37).stav, StavKroku::Hotovo);
        EXPECT_EQ(obsah_tabulky(QStringLiteral("ZDR_POJ")), zp_pred);

        // The next case starts from a whole folder again.
        ASSERT_TRUE(QDir(slozka.path()).removeRecursively());
        ASSERT_TRUE(vytvor_slozku_t7(slozka.path(), obsah_slozky).ok());
    }
}

TEST_F(Import, ZrusenyKrokVraciTabulkuABehKonci)
{
    ASSERT_TRUE(QDir(slozka.path()).removeRecursively());
    ASSERT_TRUE(vytvor_velkou_slozku_t7(slozka.path(), 150, 0).ok());
    vloz(QStringLiteral("LISTIN"), {{QStringLiteral("CISLO_PRACOVNIKA"), 99}});
    vloz(QStringLiteral("EPODANI"), {{QStringLiteral("CISLO_PRACOVNIKA"), 98}});
    const QStringList pred = obsah_tabulky(QStringLiteral("LISTIN"));

    int dotazu = 0;
    int posledni_hotovo = -1;
    PrubehImportu prubeh;
    prubeh.pokrok = [&](int, int, const QString&, int hotovo, int celkem) {
        posledni_hotovo = hotovo;
        EXPECT_EQ(celkem, 12 * 2 * 150);
    };
    prubeh.zrusit = [&] { return ++dotazu == 3; };
    const auto souhrny = importuj_kroky({21, 37}, prubeh);
    ASSERT_EQ(souhrny.size(), 1) << "po zrušení už další krok neběží";
    EXPECT_EQ(souhrny[0].stav, StavKroku::Zrusen);
    EXPECT_EQ(posledni_hotovo, 300);
    EXPECT_EQ(obsah_tabulky(QStringLiteral("LISTIN")), pred);
    EXPECT_EQ(pocet(QStringLiteral("EPODANI")), 1);
}

// The journal line by line: the VAT slots of an invoice and of its credit note (negative amounts
// kept, the rate from their sizes), address and bank account split, the legacy empty date NULL.
TEST_F(Import, DenikSeSlotyDphADobropisem)
{
    const auto souhrny = importuj_kroky({32});
    ASSERT_EQ(souhrny.size(), 1);
    EXPECT_EQ(souhrny[0].stav, StavKroku::Hotovo) << souhrny[0].chyba.toStdString();
    EXPECT_EQ(souhrny[0].zapsano, 3);
    EXPECT_EQ(pocet(QStringLiteral("UCTOVANO")), 3);

    const struct {
        const char* sql;
        QVariant hodnota;
    } hodnoty[] = {
        {"SELECT S1 || '/' || Z1 || '/' || D1 || '/' || K1 FROM UCTOVANO WHERE DOKLAD = 15", QStringLiteral("21.0/1000.00/210.00/1")},
        {"SELECT S1 || '/' || Z1 || '/' || D1 || '/' || K1 FROM UCTOVANO WHERE DOKLAD = 16", QStringLiteral("21.0/-1000.00/-210.00/1")},
        {"SELECT S2 || '/' || Z2 || '/' || D2 || '/' || K2 FROM UCTOVANO WHERE DOKLAD = 16", QStringLiteral("0.0/0.00/0.00/0")},
        {"SELECT S1 || '/' || Z1 || '/' || D1 || '/' || K1 FROM UCTOVANO WHERE DOKLAD = 17", QStringLiteral("0.0/0.00/0.00/0")},
        {"SELECT NAZEV1 || '|' || NAZEV2 || '|' || ULICE FROM UCTOVANO WHERE DOKLAD = 15",
         QStringLiteral("Zemědělské družstvo Ždánice|Ing. Řehoř Šťastný|Hlavní 12")},
        {"SELECT OBEC || '|' || PSC || '|' || ICO || '|' || DIC FROM UCTOVANO WHERE DOKLAD = 15",
         QStringLiteral("Ždánice|69632||CZ1234567890")},
        {"SELECT BANKA_UCET || '|' || BANKA_KOD FROM UCTOVANO WHERE DOKLAD = 15", QStringLiteral("123456789|0800")},
        {"SELECT BANKA_UCET || '|' || BANKA_KOD FROM UCTOVANO WHERE DOKLAD = 16", QStringLiteral("19-2000145399|")},
        {"SELECT CFA || '|' || DOKLAD_DPH || '|' || PUVOD || '|' || PUVOD_DOKLAD || '|' || PUVOD_MODUL FROM UCTOVANO "
         "WHERE DOKLAD = 15",
         QStringLiteral("20260015|FV2026/15|T7FV|0|")},
        {"SELECT MESIC || '/' || ROK || '/' || DAVKA || '/' || DOD_ODB || '/' || SU || '/' || KALK_JED || '/' || NJ1 "
         "FROM UCTOVANO WHERE DOKLAD = 15",
         QStringLiteral("3/2026/1/42/311/3/5.000")},
        {"SELECT KC_MD || '/' || KC_DAL || '/' || KC || '|' || TEXT FROM UCTOVANO WHERE DOKLAD = 17",
         QStringLiteral("0.00/350.00/350.00|Nafta")},
        {"SELECT KH_SEKCE || '/' || KH_PREDMET || '/' || KH_REZIM || '/' || KH_POMER || '/' || KH_44ZDPH FROM UCTOVANO "
         "WHERE DOKLAD = 15",
         QStringLiteral("A.4./1/0/TRUE/FALSE")},
        {"SELECT ZUCTOVANO FROM UCTOVANO WHERE DOKLAD = 15", QDate(2026, 3, 15)},
        {"SELECT ZAPSANO FROM UCTOVANO WHERE DOKLAD = 15", QDateTime(QDate(2026, 3, 16), QTime(0, 0))},
        {"SELECT VYSTAVENO FROM UCTOVANO WHERE DOKLAD = 15", QDate(2026, 3, 14)},
        {"SELECT SPLATNO FROM UCTOVANO WHERE DOKLAD = 15", QDate(2026, 3, 28)},
        {"SELECT PLNENI FROM UCTOVANO WHERE DOKLAD = 15", QDate(2026, 3, 15)},
        // Never set in the legacy record, and 30.12.1899, are both its empty date.
        {"SELECT COUNT(*) FROM UCTOVANO WHERE PRIJATO IS NULL", 3},
        {"SELECT COUNT(*) FROM UCTOVANO WHERE SPLATNO IS NULL", 2},
    };
    for (const auto& h : hodnoty) {
        QSqlQuery q(dm.dbData());
        ASSERT_TRUE(q.exec(QString::fromLatin1(h.sql)) && q.next()) << h.sql;
        EXPECT_EQ(q.value(0).toString(), h.hodnota.toString()) << h.sql;
    }
}

// Each FA*.txt of the archive is an invoice with its advance deductions; a file of another
// case of the prefix is not one.
TEST_F(Import, FakturyZTextovehoArchivu)
{
    const auto souhrny = importuj_kroky({38});
    ASSERT_EQ(souhrny.size(), 1);
    const SouhrnKroku& s = souhrny[0];
    EXPECT_EQ(s.stav, StavKroku::Hotovo) << s.chyba.toStdString();
    EXPECT_EQ(s.precteno, 2);
    EXPECT_EQ(s.zapsano, 2);
    EXPECT_TRUE(s.poznamka().contains(QStringLiteral("FAVPOL: zapsáno 2"))) << s.poznamka().toStdString();
    EXPECT_EQ(pocet(QStringLiteral("FAV")), 2);

    const auto f = radek(QStringLiteral("SELECT * FROM FAV WHERE CFA = '20260015'"));
    const QVariantMap ocekavana = {{QStringLiteral("TYP_DOKLADU"), 0},
                                   {QStringLiteral("KNIHA"), 1},
                                   {QStringLiteral("VS"), 20260015},
                                   {QStringLiteral("ID_ADR"), 0},
                                   {QStringLiteral("ADR_NAZEV"), QStringLiteral("Zemědělské družstvo Ždánice")},
                                   {QStringLiteral("ADR_KONTAKT"), QStringLiteral("Ing. Řehoř Šťastný")},
                                   {QStringLiteral("ADR_ULICE"), QStringLiteral("Hlavní 12")},
                                   {QStringLiteral("ADR_MESTO"), QStringLiteral("Ždánice")},
                                   {QStringLiteral("ADR_PSC"), QStringLiteral("69632")},
                                   {QStringLiteral("ADR_ICO"), QStringLiteral("12345678")},
                                   {QStringLiteral("ADR_DIC"), QStringLiteral("CZ12345678")},
                                   {QStringLiteral("D_PL"), QDate(2026, 3, 15)},
                                   {QStringLiteral("D_VY"), QDate(2026, 3, 14)},
                                   {QStringLiteral("D_SP"), QDate(2026, 3, 28)},
                                   {QStringLiteral("BAN_KOD"), QStringLiteral("0800")},
                                   {QStringLiteral("BAN_UCET"), QStringLiteral("123456789")},
                                   {QStringLiteral("KS"), QStringLiteral("0308")},
                                   {QStringLiteral("ZPUSOB_UHRADY"), QStringLiteral("převodem")},
                                   {QStringLiteral("DADR_NAZEV"), QStringLiteral("Statek Lhota")},
                                   {QStringLiteral("DADR_KONTAKT"), QStringLiteral("p. Dvořák")},
                                   {QStringLiteral("DADR_ULICE"), QStringLiteral("Lhota 5")},
                                   {QStringLiteral("DADR_PSC"), QStringLiteral("69632")},
                                   {QStringLiteral("DADR_MESTO"), QStringLiteral("Ždánice")},
                                   {QStringLiteral("TEXT1"), QStringLiteral("Fakturujeme Vám\r\ndodávku osiva\r\n\r\n\r\n")},
                                   {QStringLiteral("TEXT2"), QStringLiteral("Kód státu=CZ, Banka slovy=Česká spořitelna, Měna=CZK, "
                                                                            "Splatnost dní=14")},
                                   {QStringLiteral("CM"), 0}};
    for (auto i = ocekavana.cbegin(); i != ocekavana.cend(); ++i)
        EXPECT_EQ(f[i.key()].toString(), i.value().toString()) << i.key().toStdString();
    for (const char* sloupec : {"CELKEM", "Z1", "S1", "D1", "CM_KOD", "ZBYVA_UHRADIT"})
        EXPECT_TRUE(f[QString::fromLatin1(sloupec)].isNull()) << sloupec;

    // The blank second deduction takes one line: the third is read from the line after it.
    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT KOD, NAZEV, MNOZSTVI, MJ, TYP_CENY, SAZBADPH, TYP_SLEVY, ZAKLAD, DPH, VCETNE, "
                                      "JEDN_CENA, SLEVA, POZNAMKA FROM FAVPOL WHERE ID_FAV = %1 ORDER BY KOD")
                           .arg(f[QStringLiteral("ID")].toInt())));
    QStringList polozky;
    while (q.next()) {
        QStringList h;
        for (int i = 0; i < 13; ++i)
            h << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        polozky << h.join(QLatin1Char('|'));
    }
    EXPECT_EQ(polozky, QStringList({QStringLiteral("Z1|Odpočet zálohy|-1|jednotka|0|21|0|-1000|-210|-1210|NULL|NULL|NULL"),
                                    QStringLiteral("Z3|Odpočet zálohy|-1|jednotka|0|12|0|-500|-60|-560|NULL|NULL|NULL")}));

    // The long text: its first 255 characters, the rest among the notes.
    const auto dlouha = radek(QStringLiteral("SELECT TEXT1, TEXT2 FROM FAV WHERE CFA = '20260016'"));
    QStringList radky;
    for (int i = 27; i <= 31; ++i)
        radky << QStringLiteral("Řádek %1 ").arg(i).leftJustified(80, QLatin1Char('.'));
    const QString cely = radky.join(QStringLiteral("\r\n"));
    EXPECT_EQ(dlouha[QStringLiteral("TEXT1")].toString(), cely.left(255));
    EXPECT_TRUE(dlouha[QStringLiteral("TEXT2")].toString().endsWith(QStringLiteral(", Další text=") + cely.mid(255)))
        << dlouha[QStringLiteral("TEXT2")].toString().toStdString();
    EXPECT_EQ(radek(QStringLiteral("SELECT COUNT(*) AS N FROM FAVPOL P JOIN FAV F ON F.ID = P.ID_FAV WHERE F.CFA = '20260016'"))
                  [QStringLiteral("N")].toInt(),
              0);
}

// The journal and the invoices are replaced whole or kept whole: a damaged table, a line the
// database refuses after others were written, a missing table, a bad date in the third file.
TEST_F(Import, DenikAFakturySeVraciCele)
{
    const auto zapis_radek = [](const QString& s, const char* pole, const QVariant& hodnota) {
        auto t = TabulkaParadoxu::otevri(s + QStringLiteral("/Ucet/Uctovano.DB"), TabulkaParadoxu::Rezim::Zapis);
        ASSERT_TRUE(t.ok());
        auto z = (*t)->precti(2);
        ASSERT_TRUE(z.ok());
        (*z)[(*t)->index_pole(QString::fromLatin1(pole))] = hodnota;
        ASSERT_TRUE((*t)->oprav(2, *z).ok());
        ASSERT_TRUE((*t)->uloz().ok());
    };
    const struct {
        const char* nazev;
        int krok;
        std::function<void(const QString& slozka)> poskod;
        StavKroku stav;
        const char* zprava;
    } pripady[] = {
        {"poškozená tabulka", 32,
         [](const QString& s) {
             QFile f(s + QStringLiteral("/Ucet/Uctovano.DB"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(4);
             f.write(QByteArray(64, '\xFF'));
         },
         StavKroku::Selhal, "Uctovano"},
        {"účet, který databáze odmítne, až ve třetím záznamu", 32,
         [&](const QString& s) { zapis_radek(s, "AU", 5000); }, StavKroku::Selhal, "Záznam 3: "},
        {"chybějící deník", 32, [](const QString& s) { ASSERT_TRUE(QFile::remove(s + QStringLiteral("/Ucet/Uctovano.DB"))); },
         StavKroku::Vynechan, "Uctovano.DB"},
        {"chybné datum v souboru archivu", 38,
         [](const QString& s) {
             QStringList radky = radky_faktury_t7();
             radky[2] = QStringLiteral("20260017");
             radky[12] = QStringLiteral("31.2.2026");
             QFile f(s + QStringLiteral("/Faktury/Archiv_d/FA0003.txt"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(soubor_faktury_t7(radky));
         },
         StavKroku::Selhal, "Soubor FA0003.txt, řádek 13: „31.2.2026“ není datum."},
        {"chybějící archiv", 38,
         [](const QString& s) { ASSERT_TRUE(QDir(s + QStringLiteral("/Faktury/Archiv_d")).removeRecursively()); },
         StavKroku::Vynechan, "Archiv_d"},
    };
    const QStringList tabulky = {QStringLiteral("UCTOVANO"), QStringLiteral("FAV"), polozky_faktur};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // The tables hold what a first run wrote, of every file.
        for (const SouhrnKroku& s : importuj_kroky({32, 38}))
            ASSERT_EQ(s.stav, StavKroku::Hotovo) << s.chyba.toStdString();
        QList<QStringList> pred;
        for (const QString& t : tabulky)
            pred << obsah_tabulky(t);

        p.poskod(slozka.path());
        const auto souhrny = importuj_kroky({17, p.krok});
        ASSERT_EQ(souhrny.size(), 2);
        const SouhrnKroku& s = souhrn(souhrny, p.krok);
        EXPECT_EQ(s.stav, p.stav);
        EXPECT_EQ(s.zapsano, 0);
        EXPECT_TRUE(s.chyba.contains(QString::fromUtf8(p.zprava))) << s.chyba.toStdString();
        EXPECT_TRUE(s.chyba.contains(QStringLiteral("beze změny"))) << s.chyba.toStdString();
        EXPECT_EQ(souhrn(souhrny, 17).stav, StavKroku::Hotovo);
        for (qsizetype i = 0; i < tabulky.size(); ++i)
            EXPECT_EQ(obsah_tabulky(tabulky[i]), pred[i]) << tabulky[i].toStdString();

        ASSERT_TRUE(QDir(slozka.path()).removeRecursively());
        ASSERT_TRUE(vytvor_slozku_t7(slozka.path(), obsah_slozky).ok());
    }
}

} // namespace
