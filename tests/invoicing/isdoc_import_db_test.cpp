// A supplier's e-invoice saved into a company: the supplier found or added to the address book
// with the invoice in one transaction, nothing left behind by a file or a save that fails, the
// same invoice refused the second time, and the saved invoice's posting proposal balanced.
#include "accounting/zauctovani.h"
#include "efaktura_dodavatele.h"
#include "invoicing/faktury_prijate.h"
#include "invoicing/faktury_vydane.h"
#include "invoicing/isdoc_import.h"
#include "invoicing/zauctovani_faktury.h"
#include "otevrena_firma.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Passed as the receipt date to every import. The saved invoices are expected to carry it as D_VY.
const QDate prijato(2024, 4, 2);

class ImportIsdocDoFirmy : public OtevrenaFirma {
protected:
    QSqlDatabase db() { return dm.dbData(); }

    QString soubor(const QString& cfa, const QString& ic = QStringLiteral("25678906"))
    {
        return efaktura_dodavatele(QDir(slozka.path()), cfa, ic);
    }

    // ZKUS_PRIRAD returns the error at once if the import rules cannot be loaded.
    Vysledek<FakturaIsdoc> priprav(const QString& cesta, int kniha = 1)
    {
        ZKUS_PRIRAD(const PravidlaImportu pravidla, nacti_pravidla_importu(db(), dm.tbGetDefHodnotu));
        return priprav_import_isdoc(pravidla, cesta, kniha, prijato);
    }

    // Prepares the file and saves it into the company's accounting year. Whichever of the two
    // steps fails first gives the error.
    Vysledek<int> importuj(const QString& cesta, int kniha = 1)
    {
        ZKUS_PRIRAD(FakturaIsdoc import, priprav(cesta, kniha));
        QSqlDatabase spojeni = db();
        return uloz_import_isdoc(spojeni, import, rok(), prijato);
    }

    // Falls back to 2024 when the company has no accounting year value.
    int rok() { return dm.hodnota_int(QStringLiteral("fir_ucetni_rok")).nebo(2024); }

    QVariantList radky(const QString& sql)
    {
        QVariantList vysledek;
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                vysledek << (q.isNull(i) ? QVariant() : q.value(i));
        return vysledek;
    }

    // Returns the counts of addresses, received invoices and their items as one row, read through
    // Firebird's one-row RDB$DATABASE.
    QVariantList pocty()
    {
        return radky(QStringLiteral("SELECT (SELECT COUNT(*) FROM ADRESY), (SELECT COUNT(*) FROM FAP), "
                                    "(SELECT COUNT(*) FROM FAPPOL) FROM RDB$DATABASE"));
    }

    QTemporaryDir slozka;
};

} // namespace

TEST_F(ImportIsdocDoFirmy, AddsTheSupplierOnceAndFindsHimByIcoAfterwards)
{
    const QVariantList predtim = pocty();
    // A new supplier is expected to get the next number after the highest existing one.
    const int nejvyssi = radky(QStringLiteral("SELECT COALESCE(MAX(CISLO), 0) FROM ADRESY")).value(0).toInt();
    const auto prvni = importuj(soubor(QStringLiteral("2024-0101")));
    ASSERT_TRUE(prvni.ok()) << prvni.chyba().toStdString();
    EXPECT_EQ(radky(QStringLiteral("SELECT CISLO, FIRMA, ULICE, OBEC, PSC, IC, DIC, BANKA_UCET, BANKA_KOD FROM ADRESY "
                                   "WHERE IC = '25678906'")),
              (QVariantList{nejvyssi + 1, QStringLiteral("Stavby Novák s.r.o."), QStringLiteral("Tyršova 415"),
                            QStringLiteral("Benešov"), QStringLiteral("25601"), QStringLiteral("25678906"),
                            QStringLiteral("CZ25678906"), QStringLiteral("19-123456789"), QStringLiteral("0800")}));

    // The second file comes from the same supplier and goes into book 2. The supplier is found by
    // IČO, so addresses grow by one only.
    const auto druha = importuj(soubor(QStringLiteral("2024-0102")), 2);
    ASSERT_TRUE(druha.ok()) << druha.chyba().toStdString();
    // Eight items is four per file.
    EXPECT_EQ(pocty(), (QVariantList{predtim[0].toInt() + 1, 2, 8}));
    EXPECT_EQ(radky(QStringLiteral("SELECT F.KNIHA, F.CFA, F.VS, F.D_VY, F.D_PL, F.D_SP, F.BAN_UCET, F.BAN_KOD, A.IC "
                                   "FROM FAP F JOIN ADRESY A ON A.ID = F.ID_ADR ORDER BY F.ID")),
              (QVariantList{1, QStringLiteral("2024-0101"), 20240101, prijato, QDate(2024, 3, 28), QDate(2024, 4, 11),
                            QStringLiteral("19-123456789"), QStringLiteral("0800"), QStringLiteral("25678906"),
                            2, QStringLiteral("2024-0102"), 20240102, prijato, QDate(2024, 3, 28), QDate(2024, 4, 11),
                            QStringLiteral("19-123456789"), QStringLiteral("0800"), QStringLiteral("25678906")}));
    const QVariantList doklady = radky(QStringLiteral("SELECT DOKLAD FROM FAP ORDER BY ID"));
    // Document numbers start with the book's prefix: FP1 for book 1 and FP2 for book 2.
    EXPECT_TRUE(doklady.value(0).toString().startsWith(QStringLiteral("FP1"))) << doklady.value(0).toString().toStdString();
    EXPECT_TRUE(doklady.value(1).toString().startsWith(QStringLiteral("FP2"))) << doklady.value(1).toString().toStdString();
}

TEST_F(ImportIsdocDoFirmy, TheSavedInvoiceKeepsTheFileAndItsProposalBalances)
{
    const auto import = priprav(soubor(QStringLiteral("2024-0101")));
    ASSERT_TRUE(import.ok()) << import.chyba().toStdString();
    // The file's own totals agree with its items, so the import finds no differences.
    EXPECT_TRUE(rozdily_souctu(*import).isEmpty());
    const auto id = importuj(soubor(QStringLiteral("2024-0101")));
    ASSERT_TRUE(id.ok()) << id.chyba().toStdString();
    const auto f = nacti_fakturu_prijatou(db(), *id);
    ASSERT_TRUE(f.ok()) << f.chyba().toStdString();
    ASSERT_EQ(f->polozky.size(), 4);
    for (qsizetype i = 0; i < f->polozky.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f->polozky[i].nazev, import->faktura.polozky[i].nazev);
        EXPECT_EQ(f->polozky[i].sazbadph, import->faktura.polozky[i].sazbadph);
        EXPECT_EQ(f->polozky[i].typ, import->faktura.polozky[i].typ);
        EXPECT_DOUBLE_EQ(f->polozky[i].vcetne, import->faktura.polozky[i].vcetne);
    }
    // The third item is expected as type polozka_pdp.
    EXPECT_EQ(f->polozky[2].typ, polozka_pdp);
    EXPECT_DOUBLE_EQ(f->soucty.celkem, import->soucty_souboru.k_uhrade);
    EXPECT_DOUBLE_EQ(f->zbyva_uhradit, f->soucty.celkem);

    const auto ucty = nacti_ucty_faktur(db(), dm.tbGetDefHodnotu, DruhDokladu::FakturaPrijata);
    ASSERT_TRUE(ucty.ok()) << ucty.chyba().toStdString();
    // The proposal must balance both for the whole invoice and item by item.
    for (const bool polozkove : {false, true}) {
        UctyFaktur u = *ucty;
        u.polozkove = polozkove;
        const auto navrh = navrh_zauctovani(*f, u);
        ASSERT_TRUE(navrh.ok()) << navrh.chyba().toStdString();
        EXPECT_FALSE(navrh->isEmpty());
        EXPECT_EQ(rozdil_podvojnosti(*navrh), 0.0) << polozkove;
    }
}

TEST_F(ImportIsdocDoFirmy, WhatFailsLeavesNothingBehind)
{
    const QVariantList predtim = pocty();
    const QString neni_xml = slozka.filePath(QStringLiteral("faktura.isdoc"));
    ASSERT_TRUE(uloz_soubor(neni_xml, "Toto není e-faktura.").ok());
    // Removing VATApplicable makes the file fail the schema.
    QByteArray bez_dph = *nacti_soubor_isdoc(soubor(QStringLiteral("2024-0103")));
    bez_dph.replace("<VATApplicable>true</VATApplicable>", "");
    const QString neplatny = slozka.filePath(QStringLiteral("neplatny.isdoc"));
    ASSERT_TRUE(uloz_soubor(neplatny, bez_dph).ok());
    const struct {
        const char* nazev;
        QString cesta;
        int kniha;
        QString zprava;
    } pripady[] = {
        {"not XML", neni_xml, 1, QStringLiteral("Soubor není čitelné XML")},
        {"schema", neplatny, 1, QStringLiteral("Soubor neodpovídá schématu ISDOC 6.0.2")},
        {"missing file", slozka.filePath(QStringLiteral("chybi.isdoc")), 1, QStringLiteral("chybi.isdoc neexistuje.")},
        {"no such book", soubor(QStringLiteral("2024-0104")), 1000, QStringLiteral("Kniha přijatých faktur musí být")},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        const auto id = importuj(p.cesta, p.kniha);
        ASSERT_FALSE(id.ok());
        EXPECT_TRUE(id.chyba().contains(p.zprava)) << id.chyba().toStdString();
        // Each failure must leave all three counts as they were.
        EXPECT_EQ(pocty(), predtim);
    }

    // A save that fails after the supplier was added takes the supplier back with it.
    auto import = priprav(soubor(QStringLiteral("2024-0105")));
    ASSERT_TRUE(import.ok()) << import.chyba().toStdString();
    import->faktura.polozky[1].nazev = QString(101, QLatin1Char('x'));
    QSqlDatabase spojeni = db();
    EXPECT_FALSE(uloz_import_isdoc(spojeni, *import, rok(), prijato).ok());
    EXPECT_EQ(pocty(), predtim);
}

TEST_F(ImportIsdocDoFirmy, TheSameInvoiceIsNotTakenTwiceAndLongTextsAreCutWithANote)
{
    const QString cesta = soubor(QStringLiteral("2024-0101"));
    ASSERT_TRUE(importuj(cesta).ok());
    // The same file is refused as a duplicate even in another book, and the message names the
    // earlier document FP1.
    const auto znovu = importuj(cesta, 2);
    ASSERT_FALSE(znovu.ok());
    EXPECT_TRUE(znovu.chyba().startsWith(QStringLiteral("Faktura 2024-0101 dodavatele Stavby Novák s.r.o. už je v přijatých "
                                                        "fakturách jako doklad FP1")))
        << znovu.chyba().toStdString();
    // Another supplier's invoice of the same number is his own.
    ASSERT_TRUE(importuj(soubor(QStringLiteral("2024-0101"), QStringLiteral("27082440"))).ok());

    QByteArray xml = *nacti_soubor_isdoc(soubor(QStringLiteral("2024-0106")));
    // The name is 15 + 100 = 115 characters. Preparation cuts it to 100 and adds one note.
    const QByteArray nazev = "Oprava střechy " + QByteArray(100, 'x');
    xml.replace("<Description>Oprava střechy</Description>", "<Description>" + nazev + "</Description>");
    const QString dlouhy = slozka.filePath(QStringLiteral("dlouhy.isdoc"));
    ASSERT_TRUE(uloz_soubor(dlouhy, xml).ok());
    const auto import = priprav(dlouhy);
    ASSERT_TRUE(import.ok()) << import.chyba().toStdString();
    EXPECT_EQ(import->faktura.polozky[0].nazev, QString::fromUtf8(nazev).left(100));
    ASSERT_EQ(import->upozorneni.size(), 1);
    EXPECT_TRUE(import->upozorneni[0].startsWith(QStringLiteral("Položka 1: název je delší než 100 znaků")))
        << import->upozorneni[0].toStdString();
}

TEST_F(ImportIsdocDoFirmy, ABatchIsSavedAllOrNone)
{
    const auto pravidla = nacti_pravidla_importu(db(), dm.tbGetDefHodnotu);
    ASSERT_TRUE(pravidla.ok()) << pravidla.chyba().toStdString();
    QList<FakturaIsdoc> davka;
    // The third file repeats the first number, so the whole batch must be refused.
    for (const QString& cfa : {QStringLiteral("2024-0101"), QStringLiteral("2024-0102"), QStringLiteral("2024-0101")}) {
        const auto import = priprav_import_isdoc(*pravidla, soubor(cfa), 1, prijato);
        ASSERT_TRUE(import.ok()) << import.chyba().toStdString();
        davka << *import;
    }
    const QVariantList predtim = pocty();
    QSqlDatabase spojeni = db();
    const auto odmitnuta = uloz_importy_isdoc(spojeni, davka, rok(), prijato);
    ASSERT_FALSE(odmitnuta.ok());
    EXPECT_TRUE(odmitnuta.chyba().startsWith(QStringLiteral("Faktura 2024-0101 dodavatele Stavby Novák s.r.o.: Faktura 2024-0101")))
        << odmitnuta.chyba().toStdString();
    EXPECT_EQ(pocty(), predtim);

    // Without the duplicate, both invoices are saved, and the supplier they share is added only
    // once.
    davka.removeLast();
    const auto ulozena = uloz_importy_isdoc(spojeni, davka, rok(), prijato);
    ASSERT_TRUE(ulozena.ok()) << ulozena.chyba().toStdString();
    EXPECT_EQ(ulozena->size(), 2);
    EXPECT_EQ(pocty(), (QVariantList{predtim[0].toInt() + 1, 2, 8}));
}
