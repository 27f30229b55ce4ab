// The output chooser, the address export page and the grid export, in their windows.
#include "db/tdm.h"
#include "docasny_domov.h"
#include "report/datova_sada.h"
#include "ui/nahled.h"
#include "ui/export_mrizky.h"
#include "ui/stranka_sestavy.h"
#include "ui/tform48.h"
#include "ui/tfskupiny.h"
#include "uzivatel.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class Vystupy : public testing::Test {
protected:
    void SetUp() override { TFSkupiny::nastav_posledni_index(0); }
    void TearDown() override { nastav_rezim_vyvojare(false); }

    QByteArray obsah(const QString& cesta)
    {
        // A file that cannot be opened yields an empty array instead of failing, so a missing file
        // shows up as a content mismatch.
        QFile soubor(cesta);
        return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
    }

    // domov is declared before dm, so it is built first and dm gets a ready environment. Swapping
    // these two members would hand dm an environment that is not yet built.
    DocasnyDomov domov{DocasnyDomov::Sablony::Se};
    Tdm dm{domov.prostredi()};
};

// Opens the chooser for the group and gives the row it selected by itself.
int otevri(TFSkupiny& okno, const QString& skupina, const ZdrojVystupu& zdroj = {}, const QStringList& pole = {})
{
    // priprav fills the list and picks the row before show. An empty list gives -1, as the
    // missing-group case checks.
    okno.priprav(skupina, QStringLiteral("Tiskové výstupy"), pole, zdroj);
    okno.show();
    return okno.lbSeznam->currentRow();
}

QStringList polozky(const TFSkupiny& okno)
{
    // Texts are collected in list order, so tests can check an entry by its position.
    QStringList texty;
    for (int i = 0; i < okno.lbSeznam->count(); ++i)
        texty << okno.lbSeznam->item(i)->text();
    return texty;
}

} // namespace

TEST_F(Vystupy, CatalogueListsAGroupInTheFileOrder)
{
    // The group definitions are read from Skupiny.ini in the home's templates folder.
    const QString soubor = dm.slozka_sablon + QStringLiteral("/Skupiny.ini");
    QStringList stranky;
    // Only page names are compared, and their order must match the entries' order for the group.
    for (const PolozkaSkupiny& p : polozky_skupiny(soubor, QStringLiteral("ADRESAR_TISKY")))
        stranky << p.stranka;
    EXPECT_EQ(stranky, QStringList({"Form152", "Form151", "Form153", "Form146", "Form147", "Form148", "Form150", "Form48"}));
    // The group is asked for in upper case here and in lower case in the chooser tests, and both
    // spellings find entries.
    const auto posta = polozky_skupiny(soubor, QStringLiteral("ceska_posta_tisky"));
    ASSERT_EQ(posta.size(), 2);
    EXPECT_EQ(posta[1].titulek, QStringLiteral("Textový soubor pro Českou poštu"));
    QStringList pokladna;
    for (const PolozkaSkupiny& p : polozky_skupiny(soubor, QStringLiteral("pok_tisky")))
        pokladna << p.stranka;
    EXPECT_EQ(pokladna, QStringList({"Form140", "Form141", "Form132"}));
    // An unknown group and a missing file both give an empty list, not an error.
    EXPECT_TRUE(polozky_skupiny(soubor, QStringLiteral("neni_takova")).isEmpty());
    EXPECT_TRUE(polozky_skupiny(dm.slozka_sablon + QStringLiteral("/Neni.ini"), QStringLiteral("fv_tisky")).isEmpty());
}

// One position for the whole run: the third of the invoices' outputs selects the third of the
// addresses' outputs; a group of two falls back to its first.
TEST_F(Vystupy, ChooserRemembersOnePositionForAllGroups)
{
    // One window is reused for every opening, so anything carried over comes from the remembered
    // position.
    TFSkupiny okno;
    EXPECT_EQ(otevri(okno, QStringLiteral("fv_tisky")), 0);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Tiskové výstupy"));
    EXPECT_EQ(polozky(okno).value(2), QStringLiteral("Podrobný přehled"));
    // The row chosen here is remembered even though the dialog is then cancelled.
    okno.lbSeznam->setCurrentRow(2);
    okno.reject();

    // The remembered position 2 applies to a different group, which has at least three entries.
    EXPECT_EQ(otevri(okno, QStringLiteral("adresar_tisky")), 2);
    EXPECT_EQ(okno.lbSeznam->currentItem()->text(), QStringLiteral("Karta zákazníka"));
    okno.reject();

    // ceska_posta_tisky has two entries, so position 2 does not exist and row 0 is taken.
    EXPECT_EQ(otevri(okno, QStringLiteral("ceska_posta_tisky")), 0);
    okno.reject();
    // fv_tisky now opens at 0, not 2, so the fallback replaced the remembered position.
    EXPECT_EQ(otevri(okno, QStringLiteral("fv_tisky")), 0);
    okno.reject();

    // A missing group lists nothing and shows no page.
    EXPECT_EQ(otevri(okno, QStringLiteral("neni_takova")), -1);
    EXPECT_EQ(okno.lbSeznam->count(), 0);
    EXPECT_EQ(okno.aktualni_stranka(), nullptr);
    okno.reject();
    // The -1 of the empty group is not kept: the next group opens at its first row.
    EXPECT_EQ(otevri(okno, QStringLiteral("adresar_tisky")), 0);
    okno.reject();
}

TEST_F(Vystupy, ChooserEmbedsThePageOfTheChosenOutput)
{
    // The factory does not name its page, yet the page comes back named Form155 (checked below),
    // so registering by name sets the object name.
    registruj_stranku_vystupu(QStringLiteral("Form155"), [] {
        auto* stranka = new QWidget;
        auto* volba = new QCheckBox(QStringLiteral("Všechny záznamy"), stranka);
        volba->setObjectName(QStringLiteral("cbVse"));
        return stranka;
    });
    QWidget agenda;
    // A second kind of registration: a widget that already belongs to another parent, keyed by its
    // object name. The chooser borrows it and must hand it back.
    auto* vlastni = new QWidget(&agenda);
    vlastni->setObjectName(QStringLiteral("Form156"));
    registruj_stranku_vystupu(vlastni);

    TFSkupiny okno;
    otevri(okno, QStringLiteral("fv_tisky"));
    // "Faktura" has no page in this program: nothing is shown.
    EXPECT_EQ(okno.aktualni_stranka(), nullptr);

    okno.lbSeznam->setCurrentRow(1);
    QWidget* prehled = okno.aktualni_stranka();
    ASSERT_NE(prehled, nullptr);
    EXPECT_EQ(prehled->objectName(), QStringLiteral("Form155"));
    // The page is embedded as a child of pnStranka, not shown as its own window.
    EXPECT_EQ(prehled->parentWidget(), okno.pnStranka);
    EXPECT_FALSE(prehled->isWindow());
    EXPECT_TRUE(prehled->isVisible());
    // Ticking this box lets the later reopening prove the same page object was kept rather than
    // created again.
    prehled->findChild<QCheckBox*>(QStringLiteral("cbVse"))->setChecked(true);

    // Choosing the borrowed page takes the factory page out of pnStranka and hides it.
    okno.lbSeznam->setCurrentRow(2);
    EXPECT_EQ(okno.aktualni_stranka(), vlastni);
    EXPECT_EQ(vlastni->parentWidget(), okno.pnStranka);
    EXPECT_FALSE(prehled->isVisible());
    EXPECT_NE(prehled->parentWidget(), okno.pnStranka);
    okno.reject();
    // The agenda's own page goes back to the agenda.
    EXPECT_EQ(vlastni->parentWidget(), &agenda);

    // The page lives on with what the user set on it; closing it closes the chooser.
    TFSkupiny::nastav_posledni_index(1);
    otevri(okno, QStringLiteral("fv_tisky"));
    ASSERT_EQ(okno.aktualni_stranka(), prehled);
    EXPECT_TRUE(prehled->findChild<QCheckBox*>(QStringLiteral("cbVse"))->isChecked());
    // Closing the embedded page closes the chooser, and the remembered position stays 1.
    prehled->close();
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(TFSkupiny::posledni_index(), 1);
}

TEST_F(Vystupy, NavigatorMovesThroughTheAgendasRecords)
{
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("FIRMA"), QStringLiteral("OBEC")});
    const QStringList firmy{QStringLiteral("Agro servis"), QStringLiteral("Mlékárna"), QStringLiteral("Osiva")};
    const QStringList obce{QStringLiteral("Benešov"), QStringLiteral("Pohoří"), QStringLiteral("Čáslav")};
    // Three records whose header labels match the field names handed to the chooser below.
    for (int r = 0; r < 3; ++r) {
        model.setItem(r, 0, new QStandardItem(firmy[r]));
        model.setItem(r, 1, new QStandardItem(obce[r]));
    }
    QItemSelectionModel vyber(&model);
    // The current row starts at 0, so the labels first show the first record.
    vyber.setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect);

    TFSkupiny okno;
    otevri(okno, QStringLiteral("adresar_tisky"), {&vyber, {}}, {QStringLiteral("FIRMA"), QStringLiteral("OBEC")});
    EXPECT_TRUE(okno.pnNavigator->isVisible());
    EXPECT_EQ(okno.pnNavigator->toolTip(), QStringLiteral("Listování záznamy agendy"));
    auto popisky = [&] { return QStringList{okno.lbPole1->text(), okno.lbPole2->text()}; };
    EXPECT_EQ(popisky(), QStringList({firmy[0], obce[0]}));
    // Each step names a button and the row expected after clicking it. Next on the last row stays
    // at 2 and previous on the first stays at 0, so moving clamps at both ends rather than
    // wrapping.
    const struct {
        QToolButton* tlacitko;
        int radek;
    } kroky[] = {{okno.btDalsi, 1}, {okno.btDalsi, 2}, {okno.btDalsi, 2}, {okno.btPrvni, 0},
                 {okno.btPredchozi, 0}, {okno.btPosledni, 2}, {okno.btPredchozi, 1}};
    for (const auto& k : kroky) {
        // A click moves the current row of the shared selection, and both labels follow it.
        QTest::mouseClick(k.tlacitko, Qt::LeftButton);
        EXPECT_EQ(vyber.currentIndex().row(), k.radek) << k.tlacitko->objectName().toStdString();
        EXPECT_EQ(popisky(), QStringList({firmy[k.radek], obce[k.radek]}));
    }
    okno.reject();
    // Unbound on closing: the agenda moves on without the chooser.
    vyber.setCurrentIndex(model.index(2, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(okno.lbPole1->text(), firmy[1]);

    // The agenda may give the values itself, fields the grid does not show included.
    ZdrojVystupu vlastni{&vyber, [](int radek, const QString& pole) { return QVariant(pole + QString::number(radek)); }};
    otevri(okno, QStringLiteral("adresar_tisky"), vlastni, {QStringLiteral("CISLO")});
    EXPECT_EQ(okno.lbPole1->text(), QStringLiteral("CISLO2"));
    // Only one field was given, so the second label is hidden.
    EXPECT_TRUE(okno.lbPole2->isHidden());
    okno.reject();

    // Without the agenda's records there is nothing to move through.
    otevri(okno, QStringLiteral("adresar_tisky"));
    EXPECT_TRUE(okno.pnNavigator->isHidden());
    EXPECT_TRUE(okno.lbPole1->isHidden());
    okno.reject();
}

TEST_F(Vystupy, ChooserShownModallyClosesWithEsc)
{
    TFSkupiny okno;
    // The callback must be registered before zobraz, which blocks until the modal window closes.
    // Pressing Escape rejects it.
    pri_modalnim_okne([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(okno.zobraz(QStringLiteral("fv_tisky"), QStringLiteral("Tiskové výstupy"), {}, {}), QDialog::Rejected);
    EXPECT_FALSE(okno.isVisible());
    // Its placement is kept for the next run.
    EXPECT_TRUE(QFile::exists(dm.soubor_umisteni_oken()));
    // The saved placement is checked in the raw file bytes, under the [FSkupiny] section.
    EXPECT_TRUE(obsah(dm.soubor_umisteni_oken()).contains("[FSkupiny]"));
}

TEST_F(Vystupy, AddressExportWritesTheTemplatesColumns)
{
    DatovaSada adresy(QStringLiteral("Adresy"), {{QStringLiteral("ID"), DruhPole::CeleCislo},
                                                 {QStringLiteral("CISLO"), DruhPole::CeleCislo},
                                                 {QStringLiteral("ZKRACENY_NAZEV"), DruhPole::Text},
                                                 {QStringLiteral("FIRMA"), DruhPole::Text},
                                                 {QStringLiteral("KONTAKT"), DruhPole::Text},
                                                 {QStringLiteral("ULICE"), DruhPole::Text},
                                                 {QStringLiteral("OBEC"), DruhPole::Text},
                                                 {QStringLiteral("PSC"), DruhPole::Text},
                                                 {QStringLiteral("IC"), DruhPole::Text},
                                                 {QStringLiteral("DIC"), DruhPole::Text},
                                                 {QStringLiteral("BANKA_UCET"), DruhPole::Text},
                                                 {QStringLiteral("BANKA_KOD"), DruhPole::Text},
                                                 {QStringLiteral("KLICE"), DruhPole::Text}});
    // The firm contains the separator ';', so the CSV must quote it. KLICE is a null string and
    // ends the row with an empty field.
    adresy.pridej_radek({7, 1, QStringLiteral("AGRO"), QStringLiteral("Agro servis; Benešov"), QStringLiteral("Jan Dvořák"),
                         QStringLiteral("Tyršova 415"), QStringLiteral("Benešov"), QStringLiteral("25601"),
                         QStringLiteral("25678906"), QStringLiteral("CZ25678906"), QStringLiteral("123456789"),
                         QStringLiteral("0800"), QString()});
    int cteni = 0;
    // The page gets its rows from a loader returning Vysledek<DatovaSada>. cteni counts the calls,
    // so the cancelled case can prove that no rows were read.
    TForm48 stranka([&]() -> Vysledek<DatovaSada> {
        ++cteni;
        return adresy;
    });
    // The dialog is offered the outputs folder; the test picks the same name in its home.
    QStringList nabidnute;
    bool zrusit = false;
    // This replaces the save dialog. It gets the suggested path, returns the chosen one, and an
    // empty string stands for cancelling.
    stranka.zvol_soubor = [&](const QString& zacatek, const QString&) {
        nabidnute << zacatek;
        return zrusit ? QString() : domov.cesta(QFileInfo(zacatek).fileName());
    };
    QStringList otevrene;
    // Opening the written file is replaced by recording its path, so the list grows by one for
    // each export that completes.
    stranka.otevri = [&](const QString& cesta) { otevrene << cesta; };
    bool prepsat = false;
    QStringList dotazy;
    // This replaces the overwrite question, and its answer decides whether an existing file is
    // replaced.
    stranka.prepsat = [&](const QString& cesta) {
        dotazy << cesta;
        return prepsat;
    };
    EXPECT_EQ(stranka.objectName(), QStringLiteral("Form48"));
    EXPECT_EQ(stranka.windowTitle(), QStringLiteral("Export do XLS"));

    QTest::mouseClick(stranka.btCsv, Qt::LeftButton);
    const QString csv = domov.cesta(QStringLiteral("Adresy.csv"));
    ASSERT_EQ(otevrene, QStringList{csv});
    // The header has one caption per exported field, and lines end in CR LF. The record starts
    // with the CISLO value 1 rather than the ID 7, and only the firm is quoted.
    EXPECT_EQ(obsah(csv), QByteArray("\xC8\xEDslo;Zkr\xE1"
                                     "cen\xFD n\xE1zev;Firma;Kontakt;Ulice;Obec;PS\xC8;I\xC8;DI\xC8;\xDA\xE8" "et;Banka;Kl\xED\xE8" "e\r\n"
                                     "1;AGRO;\"Agro servis; Bene\x9Aov\";Jan Dvo\xF8\xE1k;Tyr\x9Aova 415;Bene\x9Aov;25601;25678906;"
                                     "CZ25678906;123456789;0800;\r\n"));

    QTest::mouseClick(stranka.btXlsx, Qt::LeftButton);
    const QString xlsx = domov.cesta(QStringLiteral("Adresy.xlsx"));
    ASSERT_EQ(otevrene, QStringList({csv, xlsx}));
    QProcess unzip;
    // An xlsx file is a zip archive, and unzip -p prints the first sheet's XML. The text checks
    // therefore need strings written inline in the sheet, and the unzip program must be on the
    // path.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    const QString list = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char* text : {"Zkrácený název", "Agro servis; Benešov", "Jan Dvořák", "CZ25678906"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(text))) << text;
    // 7 is the ID, so it must appear neither as an inline string nor as a numeric value.
    EXPECT_FALSE(list.contains(QStringLiteral("<t>7</t>")) || list.contains(QStringLiteral("<v>7</v>"))) << "ID is not exported";

    // Each format was offered the dataset's name with its own extension in the outputs folder. No
    // overwrite question came up because neither file existed yet.
    EXPECT_EQ(nabidnute, QStringList({QDir(dm.dir_vystupy).filePath(QStringLiteral("Adresy.csv")),
                                      QDir(dm.dir_vystupy).filePath(QStringLiteral("Adresy.xlsx"))}));
    EXPECT_TRUE(dotazy.isEmpty());

    // An existing file of either kind is replaced only when the user agrees.
    for (auto [tlacitko, soubor] : {std::pair{stranka.btXlsx, xlsx}, std::pair{stranka.btCsv, csv}}) {
        QFile::resize(soubor, 1);
        prepsat = false;
        const qsizetype pred = otevrene.size();
        QTest::mouseClick(tlacitko, Qt::LeftButton);
        EXPECT_EQ(dotazy.last(), soubor);
        EXPECT_EQ(otevrene.size(), pred);
        EXPECT_EQ(QFileInfo(soubor).size(), 1);
        prepsat = true;
        QTest::mouseClick(tlacitko, Qt::LeftButton);
        EXPECT_EQ(otevrene.size(), pred + 1);
        EXPECT_GT(QFileInfo(soubor).size(), 1);
    }
    // A cancelled dialog writes and opens nothing, nor reads the rows.
    zrusit = true;
    const int precteno = cteni;
    QTest::mouseClick(stranka.btCsv, Qt::LeftButton);
    // 4 opened files: the first two exports plus one agreed overwrite per format.
    EXPECT_EQ(otevrene.size(), 4);
    // The save dialog is asked before the rows, so cancelling it leaves the loader unused.
    EXPECT_EQ(cteni, precteno);
}

TEST_F(Vystupy, DeveloperModeOpensTheTemplateInsteadOfExporting)
{
    // The editor of the settings: a script that notes what it was asked to open.
    const QString zaznam = domov.cesta(QStringLiteral("otevreno.txt"));
    const QString editor = domov.cesta(QStringLiteral("editor.sh"));
    QFile skript(editor);
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    // The script writes its first argument to otevreno.txt, which shows the test what path the
    // program handed to the editor.
    skript.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(zaznam).toUtf8());
    skript.close();
    skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The editor is taken from the Editor key of the Vystupy settings.
    dm.zapis_nastaveni(QStringLiteral("Vystupy"), QStringLiteral("Editor"), editor);

    int cteni = 0;
    TForm48 stranka([&]() -> Vysledek<DatovaSada> {
        ++cteni;
        return DatovaSada();
    });
    stranka.zvol_soubor = [&](const QString& zacatek, const QString&) { return domov.cesta(QFileInfo(zacatek).fileName()); };
    stranka.otevri = [](const QString&) {};
    nastav_rezim_vyvojare(true);
    QTest::mouseClick(stranka.btCsv, Qt::LeftButton);
    // The editor runs as a separate process, so the test polls for up to 10 seconds until the
    // record appears and is not empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(zaznam) && !obsah(zaznam).isEmpty(); }, 10000));
    EXPECT_EQ(QString::fromUtf8(obsah(zaznam)), dm.slozka_sablon + QStringLiteral("/adresy_export.html"));
    // In developer mode the button opens the page's template: no rows are read and no export file
    // is written.
    EXPECT_EQ(cteni, 0);
    EXPECT_FALSE(QFile::exists(domov.cesta(QStringLiteral("Adresy.csv"))));

    // A report page too: its template opens, though no agenda gave it anything to print.
    QFile::remove(zaznam);
    // The last part of the description names the template, as the expected path
    // adresy_obalka_c6.html shows.
    StrankaSestavy obalka({QStringLiteral("Form146"), QStringLiteral("Obálka malá C6"), QString(),
                           QStringLiteral("adresy_obalka_c6")});
    QString okno;
    pri_modalnim_okne([&](QWidget* o) {
        okno = QString::fromLatin1(o->metaObject()->className());
        o->close();
    });
    obalka.acNahled->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(zaznam) && !obsah(zaznam).isEmpty(); }, 10000));
    EXPECT_EQ(QString::fromUtf8(obsah(zaznam)), dm.slozka_sablon + QStringLiteral("/adresy_obalka_c6.html"));
    EXPECT_EQ(okno, QString()) << "no preview, no message";
}

TEST_F(Vystupy, GridExportTakesTheVisibleColumnsInTheirShownOrder)
{
    // Column 1 is hidden and column 2 is moved to the front, so the shown order is Číslo, then
    // Název. Row 1 has an empty name.
    QStandardItemModel model(3, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Název"), QStringLiteral("Skryté"), QStringLiteral("Číslo")});
    for (int r = 0; r < 3; ++r) {
        model.setItem(r, 0, new QStandardItem(r == 1 ? QString() : QStringLiteral("Řádek %1").arg(r)));
        model.setItem(r, 1, new QStandardItem(QStringLiteral("x")));
        model.setData(model.index(r, 2), r * 10);
    }
    QTableView mrizka;
    mrizka.setModel(&model);
    mrizka.setColumnHidden(1, true);
    mrizka.horizontalHeader()->moveSection(2, 0);
    mrizka.setCurrentIndex(model.index(2, 0));

    const QString soubor = domov.cesta(QStringLiteral("mrizka.CSV"));
    // In the expected bytes, text cells are wrapped in the quote character, the empty name
    // included, while the numbers 0, 10 and 20 are not. The hidden column is left out.
    ASSERT_TRUE(export_mrizky(&mrizka, soubor, QLatin1Char(';'), QString(), false, QLatin1Char('"')).ok());
    EXPECT_EQ(obsah(soubor), QByteArray("\xC8\xEDslo;N\xE1zev\r\n0;\"\xD8\xE1" "dek 0\"\r\n10;\"\"\r\n20;\"\xD8\xE1" "dek 2\"\r\n"));
    EXPECT_EQ(mrizka.currentIndex().row(), 0);
}
