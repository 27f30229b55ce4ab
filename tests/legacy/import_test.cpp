// The import of the previous version's payroll into a real company database from real Paradox
// files: what each step writes, that a failing, cancelled or sourceless step leaves its table
// exactly as it was while the others go on, and that the folder is only read.
#include "import_fixture.h"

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

class Import : public ImportSlozky {
protected:
    QList<SouhrnKroku> importuj_kroky(const QList<int>& cisla = {}, const PrubehImportu& prubeh = {})
    {
        return ImportSlozky::importuj_kroky(kroky(cisla), prubeh);
    }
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
                                 QStringLiteral("FIXNI"),    QStringLiteral("EPODANI")};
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
    const ZkazenyZdroj pripady[] = {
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
    for (const auto& p : pripady)
        over_zkazeny_zdroj(p, 17, 37);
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

} // namespace
