/*
 * Tests of the payroll codebooks: a pure function that tells a health insurer from a pension fund
 * by its number, and agenda forms driven through their add dialogs on an open company. Each dialog
 * test hands `pri_modalnim_okne` the code to run on the dialog before triggering the action that
 * opens it, so that code is in place when the dialog appears. `vypln` returns the dialog's
 * blocking messages and saves only when there are none. `radky` then flattens the saved rows to
 * strings for comparison.
 */
#include "otevrena_firma.h"
#include "payroll/ciselniky_mezd.h"
#include "payroll/pojistovny.h"
#include "ui/detail.h"
#include "uzivatel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>

TEST(DruhPojistovny, TheNumberTellsAnInsurerFromAPensionFund)
{
    // Up to 50 is an insurer and 51 to 99 a pension fund. An empty number gives the text "chyba",
    // and 100 gives no kind at all (nullopt).
    const struct {
        const char* cislo;
        std::optional<QString> druh;
    } pripady[] = {
        {"0", QStringLiteral("Zdravotní pojišťovna")},  {"50", QStringLiteral("Zdravotní pojišťovna")},
        {"51", QStringLiteral("Penzijní fond")},        {"99", QStringLiteral("Penzijní fond")},
        {"", QStringLiteral("chyba")},                  {"100", std::nullopt},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(druh_pojistovny(QString::fromLatin1(p.cislo)), p.druh) << p.cislo;
}

namespace {

class CiselnikyMezd : public OtevrenaFirma {
protected:
    // Fills the fields of the dialog the action opens; returns its blocking messages and saves
    // when there are none.
    QStringList vypln(QAction* akce, const QMap<QString, QString>& pole, QString* stitek = nullptr)
    {
        // This local list hides the fixture's `zpravy`, so the dialog's messages are not mixed
        // with those the data module sends.
        QStringList zpravy;
        pri_modalnim_okne([&](QWidget* okno) {
            auto* dialog = qobject_cast<DetailDialog*>(okno);
            // ASSERT_NE inside the lambda returns only from the lambda, not from the test.
            ASSERT_NE(dialog, nullptr);
            for (auto it = pole.begin(); it != pole.end(); ++it) {
                auto* radek = qobject_cast<QLineEdit*>(dialog->pole(it.key()));
                ASSERT_NE(radek, nullptr) << it.key().toStdString();
                // Clearing first makes the typed value replace any default the dialog put in the
                // field, such as "0", instead of being appended to it.
                radek->clear();
                napis(radek, it.value());
            }
            // The messages are read only after every field is filled, so they reflect the complete
            // input. Empty pieces are dropped, so a dialog without errors gives an empty list.
            zpravy = dialog->scChyby->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (stitek)
                *stitek = dialog->findChild<QLabel*>(QStringLiteral("lbDruh"))->text();
            // Save is enabled only when nothing blocks. Otherwise the confirmation that leaving
            // may raise is answered with true in advance, and the record is abandoned.
            if (dialog->acUlozit->isEnabled()) {
                dialog->acUlozit->trigger();
            } else {
                odpovez_pokud_se_pta(true);
                dialog->acZpet->trigger();
            }
        });
        // Triggered after the handler is registered, so the handler runs while the dialog is open.
        // `zpravy` is filled by the time this returns.
        akce->trigger();
        return zpravy;
    }

    // Each row becomes its columns as strings joined by '|', in the order the query returns them.
    QStringList radky(const QString& sql)
    {
        QStringList vysledek;
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList hodnoty;
            for (int i = 0; i < q.record().count(); ++i)
                hodnoty << q.value(i).toString();
            vysledek << hodnoty.join(QLatin1Char('|'));
        }
        return vysledek;
    }
};

} // namespace

TEST_F(CiselnikyMezd, AMachineNeedsItsNumberAccountPerformanceAndRate)
{
    AgendaForm agenda(stroje());
    agenda.show();
    const struct {
        QMap<QString, QString> pole;
        QStringList zpravy;
    } pripady[] = {
        {{{"scStroj", "0"}, {"scSu", "0"}, {"scVykon", "0"}, {"scSazba", "0"}},
         {"Zadejte číslo stroje.", "Zadejte syntetický účet.", "Zadejte výkon.", "Zadejte sazbu."}},
        {{{"scStroj", "7"}, {"scSu", "518"}, {"scVykon", "12"}, {"scSazba", "0,00"}}, {"Zadejte sazbu."}},
        {{{"scStroj", "7"}, {"scSu", "518"}, {"scVykon", "12"}, {"scSazba", "1 250,5"}, {"scSt", "99"}}, {}},
        {{{"scStroj", "8"}, {"scSu", "604"}, {"scVykon", "3"}, {"scSazba", "400"}}, {}},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(vypln(agenda.acPridat, p.pole), p.zpravy);
    // Only the two error-free cases were saved. Machine 8 had no `scSt` typed and shows ST as 0.
    EXPECT_EQ(radky(QStringLiteral("SELECT STROJ, SU, ST, VYKON, SAZBA FROM STROJE ORDER BY STROJ")),
              (QStringList{"7|518|99|12|1250.5", "8|604|0|3|400"}));
    // "SU od-do" with only its lower bound lists from there up.
    napis(agenda.filtr(QStringLiteral("scSuOd")), QStringLiteral("600"));
    // With only the lower bound 600, machine 7 (SU 518) is filtered out and machine 8 (SU 604)
    // remains.
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    EXPECT_EQ(agenda.model()->hodnota(0, QStringLiteral("STROJ")).toInt(), 8);
}

TEST_F(CiselnikyMezd, TheInsurerDialogNamesTheKindByTheNumberAndNeedsAName)
{
    AgendaForm agenda(pojistovny_a_fondy());
    agenda.show();
    QString druh;
    // The kind label is read even though this first dialog is abandoned, so it already follows the
    // typed number 51.
    EXPECT_EQ(vypln(agenda.acPridat, {{"scCislo", "51"}, {"scNazev", ""}}, &druh), QStringList{"Zadejte název."});
    EXPECT_EQ(druh, QStringLiteral("Penzijní fond"));
    EXPECT_EQ(vypln(agenda.acPridat, {{"scCislo", "50"}, {"scNazev", "VZP"}, {"scKodZp", "111"}}, &druh), QStringList{});
    EXPECT_EQ(druh, QStringLiteral("Zdravotní pojišťovna"));
    // Only the second, complete dialog wrote a row, including its KOD_ZP.
    EXPECT_EQ(radky(QStringLiteral("SELECT CISLO, NAZEV, KOD_ZP FROM ZDR_POJ")), QStringList{"50|VZP|111"});
}

TEST_F(CiselnikyMezd, DeletingTheLastHolidayLeavesNothingToEditOrDelete)
{
    // Written straight into the table before the agenda opens, so the agenda lists it from the
    // start.
    vloz(QStringLiteral("SVATKY"), {{QStringLiteral("DATUM"), QDate(2026, 12, 24)}, {QStringLiteral("NAZEV"), QStringLiteral("Štědrý den")}});
    AgendaForm agenda(svatky());
    agenda.show();
    EXPECT_TRUE(agenda.acOpravit->isEnabled());
    EXPECT_TRUE(agenda.acSmazat->isEnabled());
    // The delete confirmation is answered before the action that asks it is triggered.
    odpovez_pokud_se_pta(true);
    agenda.acSmazat->trigger();
    EXPECT_EQ(agenda.model()->rowCount(), 0);
    EXPECT_FALSE(agenda.acOpravit->isEnabled());
    EXPECT_FALSE(agenda.acSmazat->isEnabled());
    // A new holiday starts on today's date.
    pri_modalnim_okne([](QWidget* okno) {
        auto* dialog = qobject_cast<DetailDialog*>(okno);
        ASSERT_NE(dialog, nullptr);
        // The expected text uses d.M.yyyy, so day and month carry no leading zeros.
        EXPECT_EQ(dialog->text(QStringLiteral("scDatum")), QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
        dialog->acZpet->trigger();
    });
    // The dialog is left with Zpet, so this adds nothing.
    agenda.acPridat->trigger();
}
