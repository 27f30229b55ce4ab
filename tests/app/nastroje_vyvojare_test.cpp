/*
 * Exercises the developer tools: the switch that enables them, the raw table editor, the system
 * values agenda, the change log and the data files editor. The NastrojeVyvojare fixture turns
 * developer mode off after each test and can write the administrator's setting that permits it.
 * Its helpers report whether an action opened a modal window and read a HODNOTY value straight
 * from the database. Each test checks both what the forms allow and what ends up in the database,
 * the log or the files.
 */
#include "app/agendy.h"
#include "app/nastroje_vyvojare.h"
#include "app/tform108.h"
#include "app/tform164.h"
#include "app/tform37.h"
#include "app/tform1.h"
#include "app/tform70.h"
#include "core/cesty.h"
#include "core/ini_soubor.h"
#include "service/xml_sablony.h"
#include "db/sprava.h"
#include "otevrena_firma.h"
#include "service/zmeny_programu.h"
#include "ui/detail.h"
#include "ui/nahled.h"
#include "ui/tfhlaska.h"
#include "uzivatel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTest>

namespace {

class NastrojeVyvojare : public OtevrenaFirma {
protected:
    // Switches developer mode off after each test so the next one starts without it.
    void TearDown() override { nastav_rezim_vyvojare(false); }

    void povol_vyvojare()
    {
        IniSoubor ini;
        ini.nastav(QStringLiteral("Vyvojar"), QStringLiteral("Povolen"), QStringLiteral("1"));
        // Writes Povolen=1 under Vyvojar into the administration file in the program folder; the
        // test stops if the file cannot be saved.
        ASSERT_TRUE(ini.uloz(soubor_spravy(dm.slozka_programu)));
    }

    // Triggers the action and closes whatever modal window it opens; whether one opened.
    static bool otevre_okno(QAction* akce)
    {
        bool otevreno = false;
        // The handler closes whatever window opens, as soon as it opens.
        pri_modalnim_okne([&](QWidget* okno) {
            otevreno = true;
            okno->close();
        });
        akce->trigger();
        // Lets events pending from the trigger be handled before the result is returned.
        QCoreApplication::processEvents();
        return otevreno;
    }

    QString hodnota(int id)
    {
        QSqlQuery q(dm.dbData());
        q.prepare(QStringLiteral("SELECT HODNOTA FROM HODNOTY WHERE ID = ?"));
        q.addBindValue(id);
        // A missing row fails this expectation, and the function then returns an empty string.
        EXPECT_TRUE(q.exec() && q.next());
        return q.value(0).toString();
    }
};

} // namespace

TEST_F(NastrojeVyvojare, WithoutTheAdministratorsSettingCtrlDRefusesAndTheRawEditorsStayShut)
{
    registruj_agendy();
    TForm1 okno;
    TFHlaska hlasky(&okno);
    okno.show();
    QApplication::setActiveWindow(&okno);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    QAction* menu = okno.menu(QStringLiteral("miDeveloper"))->menuAction();

    // Without the administrator's setting, Ctrl+D leaves developer mode off, keeps the menu hidden
    // and shows the refusal message.
    QTest::keyClick(&okno, Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(okno.developer());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(hlasky.text(), rezim_vyvojare_nepovolen());
    // Each raw editor action opens neither a window nor an agenda, and says it needs developer
    // mode.
    for (const char* akce : {"acTabulky", "acXmlSablony", "acHodnoty"}) {
        EXPECT_FALSE(otevre_okno(okno.akce(QString::fromLatin1(akce)))) << akce;
        EXPECT_EQ(okno.aktualni_agenda(), nullptr) << akce;
        EXPECT_EQ(hlasky.text(), QStringLiteral("Tato agenda je dostupná jen v režimu vývojáře.")) << akce;
    }

    povol_vyvojare();
    // Once the setting is written, the same switch succeeds without restarting the window.
    QAction* ctrl_d = okno.akce(QStringLiteral("acDeveloper"));
    ctrl_d->trigger();
    ASSERT_TRUE(okno.developer());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(otevre_okno(okno.akce(QStringLiteral("acTabulky"))));
    // acHodnoty opens a non-modal agenda, Form70, rather than a dialog.
    okno.akce(QStringLiteral("acHodnoty"))->trigger();
    ASSERT_NE(okno.aktualni_agenda(), nullptr);
    EXPECT_EQ(okno.aktualni_agenda()->objectName(), QStringLiteral("Form70"));

    // Switched off again, the agenda kept from before does not come back either.
    okno.zavri_formular();
    ctrl_d->trigger();
    EXPECT_FALSE(okno.developer());
    okno.akce(QStringLiteral("acHodnoty"))->trigger();
    EXPECT_EQ(okno.aktualni_agenda(), nullptr);
}

TEST_F(NastrojeVyvojare, ARawEditStaysAfterClosingAndIsLoggedWhileTheQueryPageCannotWrite)
{
    nastav_rezim_vyvojare(true);
    const int id = vloz(QStringLiteral("HODNOTY"), {{"NAZEV", "x_test"}, {"HODNOTA", "stará"}});
    TForm108 tabulky;
    tabulky.show();
    const auto polozky = tabulky.lbTabulky->findItems(QStringLiteral("HODNOTY"), Qt::MatchExactly);
    ASSERT_EQ(polozky.size(), 1);
    tabulky.lbTabulky->setCurrentItem(polozky.first());
    // Choosing a table fills the query with a select of all its rows and the structure panel with
    // its description.
    EXPECT_EQ(tabulky.scDotaz->toPlainText(), QStringLiteral("SELECT * FROM HODNOTY"));
    EXPECT_TRUE(tabulky.scStruktura->toPlainText().startsWith(QStringLiteral("TARVEL 8 - HODNOTY\n")));

    tabulky.scDotaz->setPlainText(QStringLiteral("UPDATE HODNOTY SET HODNOTA = 'z dotazu' WHERE ID = %1").arg(id));
    // The query page rejects the UPDATE; its error window is closed here, and the row keeps its
    // old value.
    pri_modalnim_okne([](QWidget* chyba) { chyba->close(); });
    EXPECT_FALSE(tabulky.spust());
    EXPECT_EQ(hodnota(id), QStringLiteral("stará"));

    // Edit mode locks the query page and hides the table list, so changes go only through the
    // grid's table model.
    tabulky.chUpravit->setChecked(true);
    EXPECT_FALSE(tabulky.scDotaz->isEnabled());
    EXPECT_FALSE(tabulky.acSpust->isEnabled());
    EXPECT_TRUE(tabulky.lbTabulky->isHidden());
    auto* model = qobject_cast<QSqlTableModel*>(tabulky.grUpravy->model());
    ASSERT_NE(model, nullptr);
    int radek = -1;
    // Looks the inserted row up by ID, since its position in the model is not fixed.
    for (int r = 0; r < model->rowCount() && radek < 0; ++r)
        if (model->record(r).value(QStringLiteral("ID")).toInt() == id)
            radek = r;
    ASSERT_GE(radek, 0);
    ASSERT_TRUE(model->setData(model->index(radek, model->fieldIndex(QStringLiteral("HODNOTA"))), QStringLiteral("nová")));
    // Closing the form writes the edit back. The form's log for today records the table, ID,
    // field, old value and new value.
    tabulky.close();

    EXPECT_EQ(hodnota(id), QStringLiteral("nová"));
    QFile log(dm.soubor_logu(QStringLiteral("Form108"), QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("Oprava HODNOTY (ID='%1'): HODNOTA 'stará' -> 'nová'").arg(id)));
}

TEST_F(NastrojeVyvojare, ValuesFiltersTakePercentAndUnderscoreAsTypedAndAnUndefinedNameCannotBeSaved)
{
    nastav_rezim_vyvojare(true);
    // The three names differ only in the second character (%, _ or a), so a filter treating % or _
    // as a wildcard would match more than one of them.
    const int neznama = vloz(QStringLiteral("HODNOTY"), {{"NAZEV", "x%neznama"}, {"HODNOTA", "1"}});
    vloz(QStringLiteral("HODNOTY"), {{"NAZEV", "x_neznama"}, {"HODNOTA", "2"}});
    vloz(QStringLiteral("HODNOTY"), {{"NAZEV", "xaneznama"}, {"HODNOTA", "3"}});
    AgendaForm agenda(systemove_hodnoty());
    agenda.show();
    // Trace: typing "x_" must list only "x_neznama", while "NEZNAMA" in capitals lists all three,
    // so matching ignores case.
    const struct {
        const char* napsano;
        QStringList nazvy;
    } pripady[] = {
        {"x%", {"x%neznama"}},
        {"x_", {"x_neznama"}},
        {"xa", {"xaneznama"}},
        {"NEZNAMA", {"x%neznama", "x_neznama", "xaneznama"}},
    };
    for (const auto& p : pripady) {
        // The filter is cleared and retyped for each case.
        agenda.filtr(QStringLiteral("scfNazev"))->clear();
        napis(agenda.filtr(QStringLiteral("scfNazev")), QString::fromUtf8(p.napsano));
        QStringList nazvy;
        for (int r = 0; r < agenda.model()->rowCount(); ++r)
            nazvy << agenda.model()->hodnota(r, QStringLiteral("NAZEV")).toString();
        nazvy.sort(); // the collation's order of punctuation is not the point here
        EXPECT_EQ(nazvy, p.nazvy) << p.napsano;
    }

    agenda.skoc_na_zaznam(neznama);
    const QModelIndex bunka = agenda.mrizka()->currentIndex();
    ASSERT_TRUE(bunka.isValid());
    // A name not among the defined values is shown struck out in red.
    EXPECT_TRUE(bunka.data(Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_EQ(bunka.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

    QStringList chyby;
    bool ulozitelne = true;
    pri_modalnim_okne([&](QWidget* okno) {
        auto* dialog = qobject_cast<DetailDialog*>(okno);
        ASSERT_NE(dialog, nullptr);
        // Records the errors and save state shown on opening, before anything is typed.
        chyby = dialog->scChyby->toPlainText().split(u'\n', Qt::SkipEmptyParts);
        ulozitelne = dialog->acUlozit->isEnabled();
        auto* nazev = qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scNazev")));
        nazev->clear();
        // Spaces around both typed values are trimmed on save, as the query below shows.
        napis(nazev, QStringLiteral(" fir_nazev1 "));
        auto* hodnota = qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scHodnota")));
        hodnota->clear();
        napis(hodnota, QStringLiteral("  Družstvo Úžice  "));
        dialog->acUlozit->trigger();
    });
    agenda.acOpravit->trigger();
    // Only the name error was shown, and saving stayed blocked until a defined name was typed.
    EXPECT_EQ(chyby, QStringList{QStringLiteral("Název není správně vyplněn.")});
    EXPECT_FALSE(ulozitelne);
    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT NAZEV, HODNOTA FROM HODNOTY WHERE ID = %1").arg(neznama)) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("fir_nazev1"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Družstvo Úžice"));
}

TEST_F(NastrojeVyvojare, TheChangeLogIsReadByAllButEditedOnlyInDeveloperMode)
{
    const QString soubor = soubor_zmen(dm.slozka_sablon);
    {
        TForm164 zmeny;
        zmeny.show();
        // Without developer mode the log is empty and can only be read: adding and deleting are
        // disabled.
        EXPECT_EQ(zmeny.zmeny().pocet(), 0);
        EXPECT_FALSE(zmeny.acPridat->isEnabled());
        EXPECT_FALSE(zmeny.acSmazat->isEnabled());
        TForm169 dialog(QDate::currentDate(), QStringLiteral("Mzdy"), QStringLiteral("Oprava výpočtu"));
        // The edit dialog refuses on its own too, even when given a date, module and text.
        EXPECT_EQ(dialog.chyby(), QStringList{QStringLiteral("Editovat záznamy může pouze výrobce programu.")});
        EXPECT_FALSE(dialog.acUlozit->isEnabled());
    }
    // Only reading the log must not create its file.
    EXPECT_FALSE(QFile::exists(soubor)) << "reading writes nothing";

    nastav_rezim_vyvojare(true);
    {
        TForm164 zmeny;
        zmeny.show();
        ASSERT_TRUE(zmeny.acPridat->isEnabled());
        // March 15 of the previous year, so the date differs from the default.
        const QDate den = QDate(QDate::currentDate().year() - 1, 3, 15);
        const auto pridej = [&](const QString& text, std::optional<QDate> datum, const char* modul) {
            pri_modalnim_okne([&](QWidget* okno) {
                auto* dialog = qobject_cast<TForm169*>(okno);
                ASSERT_NE(dialog, nullptr);
                if (datum)
                    dialog->scDatum->setDate(*datum);
                if (modul)
                    dialog->scModul->setCurrentText(QString::fromUtf8(modul));
                EXPECT_FALSE(dialog->acUlozit->isEnabled()) << "no text yet";
                // Each new entry opens with save disabled and the full 1000-character allowance.
                EXPECT_EQ(dialog->lbZbyva->text(), QStringLiteral("Zbývá znaků: 1000"));
                napis(dialog->scZmena, text);
                dialog->acUlozit->trigger();
            });
            zmeny.acPridat->trigger();
        };
        pridej(QStringLiteral("Nové sestavy mezd"), den, "Mzdy");
        pridej(QStringLiteral("Další změna"), std::nullopt, nullptr); // takes the previous date and module
    }
    const auto ulozene = nacti_zmeny(soubor);
    ASSERT_TRUE(ulozene.ok()) << ulozene.chyba().toStdString();
    ASSERT_EQ(ulozene->pocet(), 2);
    for (int r = 0; r < 2; ++r) {
        // Both rows carry the first entry's date and module.
        EXPECT_EQ(ulozene->hodnota(r, QStringLiteral("DATUM")).toDate(), QDate(QDate::currentDate().year() - 1, 3, 15));
        EXPECT_EQ(ulozene->hodnota(r, QStringLiteral("MODUL")).toString(), QStringLiteral("Mzdy"));
    }
    EXPECT_EQ(ulozene->hodnota(1, QStringLiteral("ZMENA")).toString(), QStringLiteral("Další změna"));
}

TEST_F(NastrojeVyvojare, TheDataFilesEditorWritesBackWhatChangedWhenItClosesAndTheProgramReadsIt)
{
    nastav_rezim_vyvojare(true);
    const auto obsah = [](const QString& cesta) {
        QFile f(cesta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString kraje = spoj_cestu(dm.slozka_sablon, QStringLiteral("kraje.xml"));
    const QString osnova = spoj_cestu(dm.slozka_sablon, QStringLiteral("vzorova_osnova.xml"));
    const QByteArray osnova_pred = obsah(osnova);
    {
        TForm37 okno;
        okno.show();
        // "%" is taken literally, so the name filter matches nothing. acVseDH then brings back
        // every row of model 0.
        napis(okno.scfNazev, QStringLiteral("%"));
        EXPECT_TRUE(okno.acVseDH->isVisible());
        EXPECT_EQ(okno.mrizka(0)->model()->rowCount(), 0) << "no definition's name holds a percent sign";
        okno.acVseDH->trigger();
        EXPECT_EQ(okno.mrizka(0)->model()->rowCount(), okno.model(0)->rowCount());

        // Model 1 is edited in memory; kraje.xml is written only when the window closes.
        ModelUpravPaketu* model = okno.model(1);
        ASSERT_TRUE(model->setData(model->index(0, model->paket().index_pole(QStringLiteral("Nazev"))),
                                   QStringLiteral("Finanční úřad Testov")));
        okno.close();
    }
    const auto ulozene = DatovyPaket::nacti(kraje);
    ASSERT_TRUE(ulozene.ok());
    EXPECT_EQ(ulozene->hodnota(0, QStringLiteral("Nazev")).toString(), QStringLiteral("Finanční úřad Testov"));
    // The data module's copy of the table is updated as well, so the program sees the new name
    // without reloading.
    EXPECT_EQ(dm.tbKraje.hodnota(0, QStringLiteral("Nazev")).toString(), QStringLiteral("Finanční úřad Testov"));
    EXPECT_EQ(obsah(osnova), osnova_pred) << "an unchanged file is not rewritten";
}
