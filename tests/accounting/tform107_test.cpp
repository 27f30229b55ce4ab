// The agenda of bank statements as a user works it: the own account chosen and remembered,
// a GPC file imported through "Import" (the file dialog answered by the test), the grid and
// the sums read, a line typed into TForm138 by keys, the lines paired with their invoices, a
// line deleted or kept, and what the agenda offers when the company has no own account.
#include "accounting/tform107.h"
#include "accounting/tform138.h"
#include "modalni_okna.h"
#include "otevrena_firma.h"
#include "uzivatel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString fio = QStringLiteral(TARVEL_ZDROJE "/tests/data/gpc/k3a-ago_fio.gpc");

class BankovniVypisy : public OtevrenaFirma {
protected:
    int ucet(const char* banka, const char* cislo, const char* kod)
    {
        return vloz(QStringLiteral("BANKA"), {{QStringLiteral("BANKA"), QString::fromUtf8(banka)},
                                              {QStringLiteral("UCET"), QString::fromLatin1(cislo)},
                                              {QStringLiteral("KOD_BANKY"), QString::fromLatin1(kod)}});
    }

    // Amounts as shown, their thousands apart by a plain space for the reader of the test.
    static QString jak_je_videt(QString text) { return text.replace(QChar(0xA0), QLatin1Char(' ')); }

    // The rows of the grid: the given columns as shown, one string per row.
    static QStringList mrizka(const AgendaForm& agenda, const QStringList& pole)
    {
        QStringList radky;
        for (int r = 0; r < agenda.model()->rowCount(); ++r) {
            QStringList bunky;
            for (const QString& p : pole) {
                int sloupec = 0;
                while (sloupec < agenda.popis().sloupce.size() && agenda.popis().sloupce[sloupec].pole != p)
                    ++sloupec;
                bunky << jak_je_videt(agenda.model()->index(r, sloupec).data().toString());
            }
            radky << bunky.join(QLatin1Char('|'));
        }
        return radky;
    }

    static QStringList soucty(const TForm107& agenda)
    {
        return {jak_je_videt(agenda.lbPrijmy->text()), jak_je_videt(agenda.lbVydaje->text()),
                jak_je_videt(agenda.lbRozdil->text())};
    }

    // Runs the import of the files and returns the message it ended with.
    static QString importuj(TForm107& agenda, const QStringList& soubory)
    {
        agenda.zvol_soubory = [soubory] { return soubory; };
        QString zprava;
        pri_modalnim_okne([&](QWidget* okno) {
            if (auto* box = qobject_cast<QMessageBox*>(okno))
                zprava = box->text();
            okno->close();
        });
        agenda.acImport->trigger();
        return zprava;
    }

    // An invoice of the table left to be paid whole.
    void faktura(const QString& tabulka, const char* cislo, qint64 vs, const QDate& d_vy, double celkem)
    {
        QVariantMap radek{{QStringLiteral("CFA"), QString::fromLatin1(cislo)},
                          {QStringLiteral("VS"), vs},
                          {QStringLiteral("KS"), QStringLiteral("0308")},
                          {QStringLiteral("D_VY"), d_vy},
                          {QStringLiteral("D_PL"), d_vy},
                          {QStringLiteral("D_SP"), d_vy.addDays(14)},
                          {QStringLiteral("ZPUSOB_UHRADY"), QStringLiteral("Převodem")},
                          {QStringLiteral("ADR_NAZEV"), QStringLiteral("Partner")},
                          {QStringLiteral("CELKEM"), celkem},
                          {QStringLiteral("ZBYVA_UHRADIT"), celkem}};
        if (tabulka == QLatin1String("FAP"))
            radek.insert(QStringLiteral("DOKLAD"), QString::fromLatin1(cislo));
        vloz(tabulka, radek);
    }

    static void prepis(QWidget* pole, const QString& text)
    {
        auto* radek = qobject_cast<QLineEdit*>(pole);
        ASSERT_NE(radek, nullptr);
        radek->setFocus();
        radek->selectAll();
        radek->del();
        napis(radek, text);
    }

    const QStringList sloupce{QStringLiteral("D_VYPISU"), QStringLiteral("VYPIS"),  QStringLiteral("RADEK"),
                              QStringLiteral("VS"),       QStringLiteral("CELKEM"), QStringLiteral("ZBYVA_SPAROVAT"),
                              QStringLiteral("BAN_UCET"), QStringLiteral("BAN_KOD"), QStringLiteral("DOKLAD")};
};

} // namespace

TEST_F(BankovniVypisy, ImportedAndTypedLinesAreListedSummedAndPaired)
{
    dm.ucetni_datum = QDate(2024, 9, 30);
    ucet("Jiná banka", "19-123456", "0800");
    const int fio_ucet = ucet("Fio banka", "2600113745", "2010");
    ASSERT_EQ(dm.zapis_hodnotu_int(QStringLiteral("vypisy_id_banka"), {}, fio_ucet).chyba(), QString());
    TForm107 agenda;
    agenda.show();
    EXPECT_EQ(agenda.lbUcet->text(), QStringLiteral("Fio banka - 2600113745/2010"));
    EXPECT_EQ(agenda.id_banka(), fio_ucet);
    EXPECT_EQ(agenda.model()->rowCount(), 0);
    EXPECT_EQ(soucty(agenda), (QStringList{"0,00", "0,00", "0,00"}));

    EXPECT_EQ(importuj(agenda, {fio}), QStringLiteral("Přidáno 1 položek."));
    EXPECT_EQ(mrizka(agenda, sloupce),
              QStringList{"24.9.2018|0|1|1446556401|-1 234,56|-1 234,56|7770227|0100|16659818503"});
    EXPECT_EQ(soucty(agenda), (QStringList{"0,00", "-1 234,56", "-1 234,56"}));
    // Again, and beside it a file of another account: nothing added, each file says why.
    EXPECT_EQ(importuj(agenda, {fio, QStringLiteral(TARVEL_ZDROJE "/tests/data/gpc/spojenet_basic_format.abo")}),
              QStringLiteral("Přidáno 0 položek.\n"
                             "Soubor „k3a-ago_fio.gpc“: 1 položek už ve výpisech bylo, vynechány.\n"
                             "Soubor „spojenet_basic_format.abo“, řádek 1: pole „číslo výpisu“ (pozice 106–108) „0+0“ "
                             "není číslo."));
    EXPECT_EQ(agenda.model()->rowCount(), 1);

    // A line of statement 5 by keys: the dialog starts from the working date, line 1, amount 0.
    QString datum, radek, celkem, smer_na_zacatku, smer, chyby_na_zacatku;
    bool ulozit_na_zacatku = true;
    pri_modalnim_okne([&](QWidget* okno) {
        auto* d = qobject_cast<TForm138*>(okno);
        ASSERT_NE(d, nullptr);
        datum = d->text(QStringLiteral("scDVypisu"));
        radek = d->text(QStringLiteral("scRadek"));
        celkem = d->text(QStringLiteral("scCelkem"));
        smer_na_zacatku = d->lbPrijemVydej->isVisible() ? d->lbPrijemVydej->text() : QStringLiteral("skryto");
        chyby_na_zacatku = d->scChyby->toPlainText();
        ulozit_na_zacatku = d->acUlozit->isEnabled();
        prepis(d->pole(QStringLiteral("scVypis")), QStringLiteral("5"));
        prepis(d->pole(QStringLiteral("scCelkem")), QStringLiteral("1210.5"));
        smer = d->lbPrijemVydej->text();
        prepis(d->pole(QStringLiteral("scVS")), QStringLiteral("20260315"));
        prepis(d->pole(QStringLiteral("scBanKod")), QStringLiteral("0300"));
        prepis(d->pole(QStringLiteral("scDoklad")), QStringLiteral("RUCNE-1"));
        ASSERT_TRUE(d->acUlozit->isEnabled()) << d->scChyby->toPlainText().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d->pole(QStringLiteral("scDoklad")), Qt::Key_F2);
    });
    agenda.acPridat->trigger();
    EXPECT_EQ(datum, QStringLiteral("30.9.2024"));
    EXPECT_EQ(radek, QStringLiteral("1"));
    EXPECT_EQ(celkem, QStringLiteral("0,00"));
    EXPECT_EQ(smer_na_zacatku, QStringLiteral("skryto"));
    EXPECT_EQ(chyby_na_zacatku, QStringLiteral("Výpis <= 0.\nCelkem = 0.\nPrázdný VS.\nPrázdný Doklad."));
    EXPECT_FALSE(ulozit_na_zacatku);
    EXPECT_EQ(smer, QStringLiteral("Příjem"));
    EXPECT_EQ(mrizka(agenda, sloupce),
              (QStringList{"30.9.2024|5|1|20260315|1 210,50|1 210,50||0300|RUCNE-1",
                           "24.9.2018|0|1|1446556401|-1 234,56|-1 234,56|7770227|0100|16659818503"}));
    EXPECT_EQ(soucty(agenda), (QStringList{"1 210,50", "-1 234,56", "-24,06"}));

    // The next new line goes on in the same statement.
    QString dalsi;
    pri_modalnim_okne([&](QWidget* okno) {
        auto* d = qobject_cast<TForm138*>(okno);
        ASSERT_NE(d, nullptr);
        dalsi = d->text(QStringLiteral("scVypis")) + u'/' + d->text(QStringLiteral("scRadek"));
        d->QDialog::reject();
    });
    agenda.acPridat->trigger();
    EXPECT_EQ(dalsi, QStringLiteral("5/2"));

    // The filters narrow the sums with the list.
    QComboBox* pohyb = agenda.findChild<QComboBox*>(QStringLiteral("scPrijmyVydaje"));
    ASSERT_NE(pohyb, nullptr);
    pohyb->setCurrentIndex(2);
    EXPECT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(soucty(agenda), (QStringList{"0,00", "-1 234,56", "-1 234,56"}));
    agenda.acVse->trigger();
    EXPECT_EQ(agenda.model()->rowCount(), 2);

    // An issued invoice paid by the line typed, a received one by the line imported: both paired.
    faktura(QStringLiteral("FAV"), "FV1", 20260315, QDate(2024, 9, 1), 1210.5);
    faktura(QStringLiteral("FAP"), "CEZ-9", 1446556401, QDate(2018, 9, 20), 1234.56);
    QString sparovano;
    pri_modalnim_okne([&](QWidget* okno) {
        sparovano = okno->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        okno->close();
    });
    agenda.acAutomatickeParovani->trigger();
    EXPECT_EQ(sparovano, QStringLiteral("Spárováno 2 záznamů."));
    EXPECT_EQ(mrizka(agenda, {QStringLiteral("DOKLAD"), QStringLiteral("CELKEM"), QStringLiteral("ZBYVA_SPAROVAT")}),
              (QStringList{"RUCNE-1|1 210,50|0,00", "16659818503|-1 234,56|0,00"}));

    // A paired line cannot drop below its payment: the refusal is shown and the dialog stays open.
    agenda.skoc_na_zaznam(agenda.model()->hodnota(0, QStringLiteral("ID")).toInt());
    QString odmitnuti;
    bool zustal_otevreny = false;
    pri_modalnim_okne([&](QWidget* okno) {
        auto* d = qobject_cast<TForm138*>(okno);
        ASSERT_NE(d, nullptr);
        prepis(d->pole(QStringLiteral("scCelkem")), QStringLiteral("1000"));
        az_se_objevi(QStringLiteral("FChyba"), [&](QWidget* zprava) {
            odmitnuti = zprava->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            zprava->close();
        });
        d->acUlozit->trigger();
        zustal_otevreny = d->isVisible();
        d->QDialog::reject();
    });
    agenda.acOpravit->trigger();
    EXPECT_TRUE(zustal_otevreny);
    EXPECT_TRUE(odmitnuti.startsWith(QStringLiteral("Řádek výpisu je už spárován s fakturami"))) << odmitnuti.toStdString();
    EXPECT_EQ(mrizka(agenda, {QStringLiteral("DOKLAD"), QStringLiteral("CELKEM"), QStringLiteral("ZBYVA_SPAROVAT")}).value(0),
              QStringLiteral("RUCNE-1|1 210,50|0,00"));

    // The other account lists nothing of these; the choice is remembered when the agenda closes.
    agenda.scVlastniUcet->setCurrentIndex(0);
    EXPECT_EQ(agenda.lbUcet->text(), QStringLiteral("Jiná banka - 19-123456/0800"));
    EXPECT_EQ(agenda.model()->rowCount(), 0);
    agenda.close();
    EXPECT_EQ(dm.hodnota_int(QStringLiteral("vypisy_id_banka")).nebo(0), agenda.id_banka());
}

TEST_F(BankovniVypisy, ALineIsDeletedOnlyWhenAskedAndWithoutPayments)
{
    const int id_banka = ucet("Banka", "2600113745", "2010");
    ASSERT_TRUE(importuj_soubor_gpc(dm.dbData(), id_banka, fio).ok());
    TForm107 agenda;
    agenda.show();
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    const int id = agenda.aktualni_id();
    vloz(QStringLiteral("FAPUHR"), {{QStringLiteral("UHRADA"), 1234.56},
                                    {QStringLiteral("TAB"), QStringLiteral("VYPISY")},
                                    {QStringLiteral("ID_TAB"), id}});
    QString otazka, zprava;
    az_se_objevi(QStringLiteral("FDotaz"), [&](QWidget* okno) {
        otazka = okno->findChild<QLabel*>(QStringLiteral("lbOtazka"))->text();
        // The refusal comes in a message box of no name of its own.
        az_se_objevi(QString(), [&](QWidget* okno) {
            zprava = okno->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            okno->close();
        });
        spust(okno, "acAno");
    });
    agenda.acSmazat->trigger();
    EXPECT_EQ(otazka, QStringLiteral("Mám smazat záznam?"));
    EXPECT_TRUE(zprava.startsWith(QStringLiteral("Řádek výpisu nelze smazat"))) << zprava.toStdString();
    EXPECT_EQ(agenda.model()->rowCount(), 1);

    ASSERT_EQ(proved(dm.dbData(), QStringLiteral("DELETE FROM FAPUHR")), QString());
    odpovez_pokud_se_pta(false);
    agenda.acSmazat->trigger();
    EXPECT_EQ(agenda.model()->rowCount(), 1);
    odpovez_pokud_se_pta(true);
    agenda.acSmazat->trigger();
    EXPECT_EQ(agenda.model()->rowCount(), 0);
}

TEST_F(BankovniVypisy, WithoutAnOwnAccountTheAgendaSaysSoAndOffersNothingThatNeedsOne)
{
    TForm107 agenda;
    agenda.show();
    EXPECT_EQ(agenda.id_banka(), 0);
    EXPECT_TRUE(agenda.lbUcet->text().startsWith(QStringLiteral("Firma nemá žádný vlastní bankovní účet")));
    for (QAction* a : {agenda.acPridat, agenda.acImport, agenda.acAutomatickeParovani})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(soucty(agenda), (QStringList{"0,00", "0,00", "0,00"}));

    // An account added meanwhile in its own agenda is there when the list is shown again.
    agenda.hide();
    ucet("Banka", "2600113745", "2010");
    agenda.show();
    EXPECT_GT(agenda.id_banka(), 0);
    EXPECT_TRUE(agenda.acImport->isEnabled());
}

// The quick links open the other agendas through the main window, as its menu would.
TEST_F(BankovniVypisy, QuickLinksTriggerTheMainWindowsActions)
{
    QWidget okno;
    TForm107 agenda(&okno);
    for (const auto& [odkaz, menu] : {std::pair{agenda.acOdkazVlastniUcty, "acVlastniBankovniUcty"},
                                      std::pair{agenda.acOdkazFakturyVydane, "acFakturyVydane"},
                                      std::pair{agenda.acOdkazFakturyPrijate, "acFakturyPrijate"}}) {
        auto* akce = new QAction(&okno);
        akce->setObjectName(QString::fromLatin1(menu));
        QSignalSpy spusteno(akce, &QAction::triggered);
        odkaz->trigger();
        EXPECT_EQ(spusteno.count(), 1) << menu;
    }
}
