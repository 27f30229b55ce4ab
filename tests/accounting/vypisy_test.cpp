// Statement lines in the company database: GPC files imported into the own account they
// belong to, each whole or not at all, again without duplicates; the columns as stored; the
// own account found by its number and bank code; the list of an account's lines.
#include "accounting/vypisy.h"
#include "otevrena_firma.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

// The folder of the GPC fixture files, built from the TARVEL_ZDROJE macro.
const QString data_gpc = QStringLiteral(TARVEL_ZDROJE "/tests/data/gpc/");

// Pads the decimal number with zeros on the left to the width, so cislice(4, 3) gives "004". A
// longer number is kept whole.
QByteArray cislice(qint64 cislo, int delka)
{
    return QByteArray::number(cislo).rightJustified(delka, '0');
}

// The note text is written in windows-1250 bytes.
QByteArray cp1250(const QString& text)
{
    QStringEncoder kodovani("windows-1250");
    return kodovani.encode(text);
}

// A statement header of the account in its 16 digits (prefix and number).
QByteArray hlavicka(const QByteArray& ucet, int vypis, const QByteArray& datum)
{
    // "074", the account, then "Firma" padded with blanks to 105 bytes. This puts the statement
    // number in positions 106–108, and the date follows it, day first, so "310123" is read as 31
    // January 2023.
    return (QByteArray("074") + ucet + "Firma").leftJustified(105, ' ') + cislice(vypis, 3) + datum;
}

// Aggregate order matters. {7002, 250, '1'} is identifier 7002, 250 halere and kind '1'. Kind '1'
// is stored as an outgoing amount, so 12345 halere become -123.45, while '2' gives a positive
// amount.
struct Transakce {
    qint64 identifikator;
    qint64 halere;
    char kod = '2';
    qint64 vs = 0;
    qint64 predcisli = 0;
    qint64 protiucet = 0;
    QByteArray banka = "0000";
    QString poznamka = {};
};

QByteArray transakce(const Transakce& t)
{
    // A fixed "075" record of the own account 0000000123456789. It carries the counter-account as
    // a 6-digit prefix and a 10-digit number, the identifier, the amount in halere, the kind and
    // the symbol, the bank code, the date 150123 and the note padded to 20 bytes.
    return "0750000000123456789" + cislice(t.predcisli, 6) + cislice(t.protiucet, 10) + cislice(t.identifikator, 13)
        + cislice(t.halere, 12) + t.kod + cislice(t.vs, 10) + "00" + t.banka + "0308" + cislice(0, 10) + "150123"
        + cp1250(t.poznamka).leftJustified(20, ' ') + "00203150123";
}

// Every record, the last one included, ends with CRLF.
QByteArray gpc(const QList<QByteArray>& radky)
{
    QByteArray obsah;
    for (const QByteArray& r : radky)
        obsah += r + "\r\n";
    return obsah;
}

class Vypisy : public OtevrenaFirma {
protected:
    // Adds an own account with a given number and bank code 0800 by default, and returns the id
    // from vloz.
    int ucet(const QString& cislo, const QString& kod = QStringLiteral("0800"))
    {
        return vloz(QStringLiteral("BANKA"), {{QStringLiteral("BANKA"), QStringLiteral("Banka")},
                                              {QStringLiteral("UCET"), cislo},
                                              {QStringLiteral("KOD_BANKY"), kod}});
    }

    // The file of the fixtures, or one of this test written into the temporary folder.
    QString soubor(const QString& nazev, const QByteArray& obsah = {})
    {
        // Without content the fixture file is used. Any content is written to the temporary folder
        // under the given name.
        if (obsah.isEmpty())
            return data_gpc + nazev;
        const QString cesta = QDir(docasna.path()).filePath(nazev);
        QFile f(cesta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obsah);
        return cesta;
    }

    int pocet_radku()
    {
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM VYPISY")));
        // -1 means the count query returned no row.
        return q.next() ? q.value(0).toInt() : -1;
    }

    QTemporaryDir docasna;
};

// The header account 0000190000123456 is prefix 000019 with number 0000123456, so the statement
// belongs to 19-123456.
const QByteArray s_predcislim = gpc({hlavicka("0000190000123456", 4, "310123"), transakce({7001, 500}),
                                     transakce({7002, 250, '1'})});

} // namespace

// Each file into the account its header names: added once, nothing the second time; into
// another account, or damaged, it is refused by name and keeps nothing.
TEST_F(Vypisy, AFileIsImportedOnceIntoItsOwnAccountOnly)
{
    const struct {
        const char* nazev;
        QString soubor;
        QByteArray obsah;
        QString ucet;
        int pridano;
        QString chyba;
    } pripady[] = {
        {"a bank's statement", "k3a-ago_fio.gpc", {}, "2600113745", 1, {}},
        {"the account written with zeros and a prefix of 0", "k3a-ago_fio.gpc", {}, "000000-0002600113745", 1, {}},
        {"an account with a prefix", "predcisli.gpc", s_predcislim, "19-123456", 2, {}},
        {"the prefix written with zeros", "predcisli.gpc", s_predcislim, "000019-0000123456", 2, {}},
        {"another account", "k3a-ago_fio.gpc", {}, "19-2600113745", 0,
         "Soubor „k3a-ago_fio.gpc“ nebyl importován: Výpis je z účtu 2600113745, ne z účtu 19-2600113745/0800."},
        {"the prefix missing", "predcisli.gpc", s_predcislim, "123456", 0,
         "Soubor „predcisli.gpc“ nebyl importován: Výpis je z účtu 19-123456, ne z účtu 123456/0800."},
        {"a damaged file", "spojenet_basic_format.abo", {}, "1234567", 0,
         "Soubor „spojenet_basic_format.abo“, řádek 1: pole „číslo výpisu“ (pozice 106–108) „0+0“ není číslo."},
    };
    for (const auto& p : pripady) {
        // VYPISY is emptied for each case, so the expected count applies to that case alone.
        ASSERT_TRUE(proved(dm.dbData(), QStringLiteral("DELETE FROM VYPISY")).isEmpty());
        const int id_banka = ucet(p.ucet);
        const QString cesta = soubor(p.soubor, p.obsah);
        // The second import of the same file adds nothing and leaves the count unchanged. A
        // refused file keeps 0 rows both times.
        for (const int kolikaty : {1, 2}) {
            const auto vysledek = importuj_soubor_gpc(dm.dbData(), id_banka, cesta);
            EXPECT_EQ(vysledek.chyba(), p.chyba) << p.nazev;
            // pridano is read only when the import succeeded.
            if (vysledek) {
                EXPECT_EQ(vysledek->pridano, kolikaty == 1 ? p.pridano : 0) << p.nazev << ", import " << kolikaty;
            }
            EXPECT_EQ(pocet_radku(), p.pridano) << p.nazev << ", import " << kolikaty;
        }
    }
}

TEST_F(Vypisy, EveryColumnIsStoredAsTheStatementGivesIt)
{
    const int id_banka = ucet(QStringLiteral("123456789"));
    // The "078" detail record is counted in jine_zaznamy and not stored. The repeated transaction
    // 5 is counted in duplicitni, so four records give two lines.
    const auto vysledek = importuj_soubor_gpc(
        dm.dbData(), id_banka,
        soubor(QStringLiteral("sloupce.gpc"),
               gpc({hlavicka("0000000123456789", 7, "310123"),
                    transakce({123456789012, 12345, '1', 9876543210, 19, 123456, "0100", QStringLiteral("Úhrada – Žďár")}),
                    "078 podrobnosti transakce",
                    transakce({5, 100, '2', 0, 0, 123456}),
                    // sent again within the file
                    transakce({5, 100, '2', 0, 0, 123456})})));
    ASSERT_TRUE(vysledek.ok()) << vysledek.chyba().toStdString();
    EXPECT_EQ(vysledek->pridano, 2);
    EXPECT_EQ(vysledek->duplicitni, 1);
    EXPECT_EQ(vysledek->jine_zaznamy, 1);

    const auto radky = radky_vypisu(dm.dbData(), id_banka, false);
    ASSERT_TRUE(radky.ok()) << radky.chyba().toStdString();
    ASSERT_EQ(radky->size(), 2);
    const RadekVypisu& vydaj = radky->at(0);
    EXPECT_GT(vydaj.id, id_banka);
    EXPECT_EQ(vydaj.doklad, QStringLiteral("123456789012"));
    EXPECT_EQ(vydaj.d_vypisu, QDate(2023, 1, 31));
    EXPECT_EQ(vydaj.vypis, 7);
    EXPECT_EQ(vydaj.radek, 1);
    EXPECT_EQ(vydaj.d_transakce, QDate(2023, 1, 15));
    // Kind '1' with 12345 halere gives -123.45. The amount left to pair starts equal to the total.
    EXPECT_EQ(vydaj.celkem, -123.45);
    EXPECT_EQ(vydaj.zbyva_sparovat, -123.45);
    EXPECT_EQ(vydaj.vs, 9876543210);
    // Prefix 19 and number 123456 are stored as "19-123456". A zero prefix is dropped, as in the
    // second line.
    EXPECT_EQ(vydaj.ban_ucet, QStringLiteral("19-123456"));
    EXPECT_EQ(vydaj.ban_kod, QStringLiteral("0100"));
    EXPECT_EQ(vydaj.poznamka, QStringLiteral("Úhrada – Žďár"));
    EXPECT_EQ(vydaj.uct_doklad, 0);
    const RadekVypisu& prijem = radky->at(1);
    EXPECT_EQ(prijem.radek, 2) << "the detail record is not a line of the statement";
    EXPECT_EQ(prijem.celkem, 1.0);
    EXPECT_EQ(prijem.ban_ucet, QStringLiteral("123456"));
    EXPECT_EQ(prijem.ban_kod, QString()) << "the bank code 0000";
}

// A line the database refuses stops its file: none of the file's lines stay, those of a file
// imported before do, and the message names the line.
TEST_F(Vypisy, ALineTheDatabaseRefusesKeepsNothingOfItsFile)
{
    const int id_banka = ucet(QStringLiteral("123456789"));
    // The first file is imported before the constraint exists, so its line must survive.
    ASSERT_TRUE(importuj_vypis(dm.dbData(), id_banka, *precti_gpc(gpc({hlavicka("0000000123456789", 1, "310123"),
                                                                        transakce({1, 100})}),
                                                                   QStringLiteral("prvni.gpc")))
                    .ok());
    ASSERT_TRUE(proved(dm.dbData(), QStringLiteral("ALTER TABLE VYPISY ADD CONSTRAINT CK_ZKOUSKA CHECK (VS <> 666)")).isEmpty());
    const auto vysledek = importuj_vypis(
        dm.dbData(), id_banka,
        *precti_gpc(gpc({hlavicka("0000000123456789", 2, "280223"), transakce({2, 100}), transakce({3, 100, '2', 666}),
                         transakce({4, 100})}),
                    QStringLiteral("druhy.gpc")));
    ASSERT_FALSE(vysledek.ok());
    EXPECT_TRUE(vysledek.chyba().startsWith(QStringLiteral("Řádek 3 (transakce 3): "))) << vysledek.chyba().toStdString();
    const auto radky = radky_vypisu(dm.dbData(), id_banka, false);
    ASSERT_TRUE(radky.ok());
    // Transaction 2 was accepted before the refused line, yet it is gone too. Only document 1 of
    // the first file remains.
    ASSERT_EQ(radky->size(), 1);
    EXPECT_EQ(radky->at(0).doklad, QStringLiteral("1"));
}

TEST_F(Vypisy, TheOwnAccountIsFoundByNumberAndBankCode)
{
    const int prvni = ucet(QStringLiteral("123456789"));
    // The stored number has blanks and a prefix, yet both 19-123456789 and the 16-digit
    // 0000190123456789 find it.
    const int s_predcislim = ucet(QStringLiteral(" 19-123456789 "));
    // The same number with another bank code is a separate account.
    const int jina_banka = ucet(QStringLiteral("123456789"), QStringLiteral("0100"));
    const struct {
        const char* text;
        int id;
        const char* chyba;
    } pripady[] = {
        {"123456789/0800", prvni, nullptr},
        {"0000000123456789/0800", prvni, nullptr},
        {"19-123456789/0800", s_predcislim, nullptr},
        {"0000190123456789/0800", s_predcislim, nullptr},
        {"123456789/0100", jina_banka, nullptr},
        {"123456789/0300", 0, "Vlastní bankovní účet 123456789/0300 není mezi vlastními účty firmy."},
        {"20-123456789/0800", 0, "Vlastní bankovní účet 20-123456789/0800 není mezi vlastními účty firmy."},
        {"123456789", 0, "Účet „123456789“ není zadán jako číslo účtu/kód banky (například 123456789/0800)."},
        {"123456789/", 0, "Účet „123456789/“ není zadán jako číslo účtu/kód banky (například 123456789/0800)."},
        {"12a/0800", 0, "Účet „12a/0800“ není zadán jako číslo účtu/kód banky (například 123456789/0800)."},
    };
    for (const auto& p : pripady) {
        const auto nalezeny = najdi_vlastni_ucet(dm.dbData(), QString::fromUtf8(p.text));
        // A null expected error stands for an empty message.
        EXPECT_EQ(nalezeny.chyba(), p.chyba ? QString::fromUtf8(p.chyba) : QString()) << p.text;
        if (nalezeny) {
            EXPECT_EQ(nalezeny->id, p.id) << p.text;
        }
    }
}

TEST_F(Vypisy, TheListKeepsToItsAccountAndToLinesNotYetPaired)
{
    const int id_banka = ucet(QStringLiteral("123456789"));
    const int jiny = ucet(QStringLiteral("2600113745"));
    // The other account's file must not show up in the list for id_banka.
    ASSERT_TRUE(importuj_soubor_gpc(dm.dbData(), jiny, soubor(QStringLiteral("k3a-ago_fio.gpc"))).ok());
    ASSERT_TRUE(importuj_vypis(dm.dbData(), id_banka,
                               *precti_gpc(gpc({hlavicka("0000000123456789", 1, "310123"), transakce({1, 100}),
                                                transakce({2, 200}), transakce({3, 300})}),
                                           QStringLiteral("vypis.gpc")))
                    .ok());
    // A zero amount left to pair marks document 2 as paired, so it drops out when only unpaired
    // lines are asked for. The order 1, 2, 3 is kept.
    ASSERT_TRUE(proved(dm.dbData(), QStringLiteral("UPDATE VYPISY SET ZBYVA_SPAROVAT = 0 WHERE DOKLAD = '2'")).isEmpty());
    for (const bool jen_nesparovane : {false, true}) {
        const auto radky = radky_vypisu(dm.dbData(), id_banka, jen_nesparovane);
        ASSERT_TRUE(radky.ok()) << radky.chyba().toStdString();
        QStringList doklady;
        for (const RadekVypisu& r : *radky)
            doklady << r.doklad;
        EXPECT_EQ(doklady, jen_nesparovane ? QStringList({"1", "3"}) : QStringList({"1", "2", "3"}));
    }
}
