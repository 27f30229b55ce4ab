// The property forms as a user works them: an item entered with its room and person, part of
// it disposed, a room numbered after the highest, the asset card's fixed months and captions,
// and the prescription's account filter matching either side.
#include "core/cisla.h"
#include "otevrena_firma.h"
#include "property/ciselniky_majetku.h"
#include "property/tform121.h"
#include "property/tform26.h"
#include "uzivatel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableView>

namespace {

// Test fixture over OtevrenaFirma that works the property forms the way a user does. vypln drives
// one modal dialog, from the action that opens it to saving or leaving. bunka reads an agenda's
// grid by column caption rather than by column index.
class FormulareMajetku : public OtevrenaFirma {
protected:
    // Types into the fields of the dialog the action opens and saves it when it may; the
    // dialog's messages.
    QStringList vypln(QAction* akce, const QList<std::pair<QString, QString>>& pole,
                      std::function<void(QWidget*)> pred_ulozenim = {})
    {
        // Filled inside the handler while the dialog is open, and returned only after the action's
        // trigger has come back.
        QStringList zpravy;
        // The handler is armed before the action is triggered below, so it is in place when the
        // dialog appears; all typing, reading and saving happen inside it.
        pri_modalnim_okne([&](QWidget* okno) {
            for (const auto& [nazev, text] : pole) {
                auto* radek = okno->findChild<QLineEdit*>(nazev);
                // An ASSERT inside the lambda returns only from the lambda. A missing field
                // therefore ends the handler before the messages are read, and vypln returns an
                // empty list with the failure recorded.
                ASSERT_NE(radek, nullptr) << nazev.toStdString();
                // Cleared first, so the typed text replaces whatever the dialog put in the field
                // instead of being appended to it.
                radek->clear();
                napis(radek, text);
            }
            // Runs after all typing and before saving, so it sees values the dialog derived from
            // the typed fields, such as the total of pieces times price.
            if (pred_ulozenim)
                pred_ulozenim(okno);
            // Messages are read before saving, one per non-empty line of scChyby; an empty list
            // means the dialog had nothing to report for the typed values.
            zpravy = okno->findChild<QPlainTextEdit*>(QStringLiteral("scChyby"))->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            auto* ulozit = okno->findChild<QAction*>(QStringLiteral("acUlozit"));
            // The save action is used only while it is enabled. Otherwise the dialog is left
            // through acZpet, with odpovez_pokud_se_pta(true) set first so that a question on
            // leaving is answered yes instead of waiting for a user.
            if (ulozit->isEnabled()) {
                ulozit->trigger();
            } else {
                odpovez_pokud_se_pta(true);
                okno->findChild<QAction*>(QStringLiteral("acZpet"))->trigger();
            }
        });
        // Opens the dialog; the handler above does the rest before this call returns.
        akce->trigger();
        return zpravy;
    }

    // Returns the display text of the first column whose horizontal header equals the caption. An
    // unknown caption yields a text naming it, so the comparison fails showing the caption instead
    // of reading a wrong column.
    static QString bunka(const AgendaForm& agenda, int radek, const char* titulek)
    {
        const QAbstractItemModel* model = agenda.mrizka()->model();
        for (int s = 0; s < model->columnCount(); ++s)
            if (model->headerData(s, Qt::Horizontal).toString() == QString::fromUtf8(titulek))
                return model->index(radek, s).data().toString();
        return QStringLiteral("(žádný sloupec %1)").arg(QString::fromUtf8(titulek));
    }
};

} // namespace

TEST_F(FormulareMajetku, AnItemEnteredWithARoomAndAPersonIsListedAndPartlyDisposed)
{
    // Room 7 and person 2 go straight into the tables, so the item can refer to them by number.
    vloz(QStringLiteral("MISTNOST"), {{QStringLiteral("CISLO"), 7}, {QStringLiteral("NAZEV"), QStringLiteral("Účtárna")}});
    vloz(QStringLiteral("OSOBY"), {{QStringLiteral("CISLO"), 2}, {QStringLiteral("JMENO"), QStringLiteral("Jiří Dvořák")}});
    TForm26 agenda;
    agenda.show();
    EXPECT_EQ(agenda.acPridat->text(), QStringLiteral("Zařadit"));
    QString celkem;
    // The first attempt has entry year 1899; the dialog must report the year range alone, and no
    // row may be saved.
    const QStringList chyby = vypln(agenda.acPridat,
                                    {{"scCislo", "DDM-15"}, {"scNazev", "Kancelářská židle"}, {"scMesZar", "3"},
                                     {"scRokZar", "1899"}, {"scMistnost", "7"}, {"scOsoba", "2"}, {"scKusy", "5"},
                                     {"scCena", "1200,50"}});
    EXPECT_EQ(chyby, QStringList{QStringLiteral("Rok zařazení musí být v rozmezí 1900-3000.")});
    EXPECT_EQ(agenda.model()->rowCount(), 0);
    // The same values with year 2024; the total is read from scCelkem before saving.
    EXPECT_TRUE(vypln(agenda.acPridat,
                      {{"scCislo", "DDM-15"}, {"scNazev", "Kancelářská židle"}, {"scMesZar", "3"}, {"scRokZar", "2024"},
                       {"scMistnost", "7"}, {"scOsoba", "2"}, {"scKusy", "5"}, {"scCena", "1200,50"}},
                      [&](QWidget* okno) { celkem = okno->findChild<QLineEdit*>(QStringLiteral("scCelkem"))->text(); })
                    .isEmpty());
    // 5 pieces × 1200,50 = 6002,50, written with a decimal comma as typed.
    EXPECT_EQ(celkem, QStringLiteral("6002,50"));
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    // The grid shows the room by its name from MISTNOST, but the person as the bare number.
    EXPECT_EQ(bunka(agenda, 0, "Místnost popis"), QStringLiteral("Účtárna"));
    EXPECT_EQ(bunka(agenda, 0, "Osoba"), QStringLiteral("2"));
    EXPECT_EQ(bunka(agenda, 0, "Kusů"), QStringLiteral("5"));
    // Grid amounts are compared through format_castka, so they follow its formatting rather than a
    // fixed literal.
    EXPECT_EQ(bunka(agenda, 0, "Celkem"), format_castka(6002.5));

    // Six of five pieces cannot go; three can, and the dialog shows what stays.
    QStringList po;
    // Disposing of 6 pieces of an item that has 5 is refused with the range 1-5, matching the 5
    // pieces on record.
    EXPECT_EQ(vypln(agenda.acVyradit, {{"scKusy", "6"}, {"scDoklad", "17"}}),
              QStringList{QStringLiteral("Kusy musí být v rozmenzí 1-5")});
    // Three of five pieces go; the three labels are read before saving.
    EXPECT_TRUE(vypln(agenda.acVyradit, {{"scKusy", "3"}, {"scDoklad", "17"}, {"scText", "Rozbitá"}, {"scMesic", "6"}},
                      [&](QWidget* okno) {
                          for (const char* nazev : {"lbKusyPo", "lbVyrazenoCelkem", "lbCelkemPo"})
                              po << okno->findChild<QLabel*>(QString::fromLatin1(nazev))->text();
                      })
                    .isEmpty());
    // After the disposal, 5 − 3 = 2 pieces remain; 3 × 1200,50 = 3601,50 is disposed, and 6002,50
    // − 3601,50 = 2401 is left.
    EXPECT_EQ(po, (QStringList{QStringLiteral("2"), format_castka(3601.5), format_castka(2401)}));
    EXPECT_EQ(bunka(agenda, 0, "Kusů"), QStringLiteral("2"));
    EXPECT_EQ(bunka(agenda, 0, "Celkem"), format_castka(2401));
    // The disposal record, read by column position in this SELECT, carries room 7 and person 2
    // from the item, although neither was typed into the disposal dialog.
    QSqlQuery vyrazene(dm.dbData());
    ASSERT_TRUE(vyrazene.exec(QStringLiteral("SELECT KUSY, CELKEM, DOKLAD, TEXT, MES_VYR, MISTNOST, OSOBA FROM DHIM_VYR")));
    ASSERT_TRUE(vyrazene.next());
    EXPECT_EQ(vyrazene.value(0).toInt(), 3);
    EXPECT_DOUBLE_EQ(vyrazene.value(1).toDouble(), 3601.5);
    EXPECT_EQ(vyrazene.value(3).toString(), QStringLiteral("Rozbitá"));
    EXPECT_EQ(vyrazene.value(5).toInt(), 7);
    EXPECT_EQ(vyrazene.value(6).toInt(), 2);
}

TEST_F(FormulareMajetku, ANewRoomIsNumberedAfterTheHighestAndListsItsItems)
{
    // Rooms 1, 2 and 7 leave a gap, so count plus one (4) and highest plus one (8) give different
    // numbers.
    for (int cislo : {1, 2, 7})
        vloz(QStringLiteral("MISTNOST"), {{QStringLiteral("CISLO"), cislo}, {QStringLiteral("NAZEV"), QStringLiteral("M%1").arg(cislo)}});
    // One item in room 2, numbered X, for the room's item list below.
    vloz(QStringLiteral("DHIM"), {{QStringLiteral("MISTNOST"), 2}, {QStringLiteral("CISLO"), QStringLiteral("X")}});
    AgendaForm agenda(mistnosti());
    agenda.show();
    QString cislo;
    // Only the name is typed; the proposed number is read from scCislo before saving.
    EXPECT_TRUE(vypln(agenda.acPridat, {{"scNazev", "Dílna"}},
                      [&](QWidget* okno) { cislo = okno->findChild<QLineEdit*>(QStringLiteral("scCislo"))->text(); })
                    .isEmpty());
    EXPECT_EQ(cislo, QStringLiteral("8"));
    // The existing number 7 is refused, so the list holds the three inserted rooms plus the one
    // just saved.
    EXPECT_EQ(vypln(agenda.acPridat, {{"scCislo", "7"}, {"scNazev", "Sklad"}}), QStringList{QStringLiteral("Číslo už existuje.")});
    EXPECT_EQ(agenda.model()->rowCount(), 4);
    // Moves to the record in row 1; the item list check below relies on that row being room 2 in
    // the agenda's order.
    agenda.skoc_na_zaznam(agenda.model()->hodnota(1, QStringLiteral("ID")).toInt());
    const auto* polozky = agenda.findChild<QTableView*>(QStringLiteral("grPolozky"));
    ASSERT_NE(polozky, nullptr);
    ASSERT_EQ(polozky->model()->rowCount(), 1);
    EXPECT_EQ(polozky->model()->index(0, 0).data().toString(), QStringLiteral("X"));
}

TEST_F(FormulareMajetku, TheCardOfAnAssetEnteredInAprilFixesAprilOnwards)
{
    dm.ucetni_rok = 2024;
    // Entered in month 4 of 2024, not disposed (month 0), with an accounting price of 100000.
    vloz(QStringLiteral("HIM"), {{QStringLiteral("INV_CISLO"), QStringLiteral("HIM-1")},
                                 {QStringLiteral("NAZEV"), QStringLiteral("Traktor")},
                                 {QStringLiteral("ROK_ZARAZENI"), 2024},
                                 {QStringLiteral("MESIC_ZARAZENI"), 4},
                                 {QStringLiteral("MESIC_VYRAZENI"), 0},
                                 {QStringLiteral("VSTUPNI_CENA_UCETNI_11"), 100000}});
    TForm121 agenda;
    agenda.show();
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    QString pevne, popisek;
    // Armed before acOpravit opens the card. It builds one mark per month: x for a read-only
    // depreciation field and a dot for an editable one.
    pri_modalnim_okne([&](QWidget* okno) {
        auto* karta = qobject_cast<TForm124*>(okno);
        ASSERT_NE(karta, nullptr);
        EXPECT_EQ(karta->windowTitle(), QStringLiteral("Karta dlohodobého majetku"));
        for (int m = 1; m <= 12; ++m)
            pevne += qobject_cast<QLineEdit*>(karta->pole(QStringLiteral("scOdpis%1").arg(m)))->isReadOnly() ? QLatin1Char('x')
                                                                                                           : QLatin1Char('.');
        // The caption of the entry price is found as the label whose buddy is that field, not by
        // the label's name.
        for (QLabel* lb : karta->findChildren<QLabel*>())
            if (lb->buddy() == karta->pole(QStringLiteral("scVstupniCenaUcetni")))
                popisek = lb->text();
        EXPECT_TRUE(qobject_cast<QLineEdit*>(karta->pole(QStringLiteral("scVstupniCenaUcetni")))->isReadOnly());
        // Leaves the card, so the trigger of acOpravit can return.
        karta->acZpet->trigger();
    });
    agenda.acOpravit->trigger();
    // Months 1 to 3 stay editable and April to December, nine months, are fixed: three dots, then
    // nine x.
    EXPECT_EQ(pevne, QStringLiteral("...xxxxxxxxx"));
    EXPECT_EQ(popisek, QStringLiteral("Vst. cena k 1.4.2024"));
}

TEST_F(FormulareMajetku, ThePrescriptionsAccountFilterTakesEitherSideAndKeepsTheCode)
{
    const struct {
        int kod, md_su, dal_su;
    } radky[] = {{1, 22, 42}, {1, 42, 22}, {1, 31, 32}, {2, 22, 82}, {2, 51, 61}};
    for (const auto& r : radky)
        vloz(QStringLiteral("PRED_HIM"),
             {{QStringLiteral("KOD"), r.kod}, {QStringLiteral("MD_SU"), r.md_su}, {QStringLiteral("DAL_SU"), r.dal_su}});
    AgendaForm agenda(predpis_him());
    agenda.show();
    // Sorted, so the result does not depend on the agenda's row order.
    const auto vypis = [&] {
        QStringList vysledek;
        for (int i = 0; i < agenda.model()->rowCount(); ++i)
            vysledek << QStringLiteral("%1:%2/%3")
                            .arg(agenda.model()->hodnota(i, QStringLiteral("KOD")).toInt())
                            .arg(agenda.model()->hodnota(i, QStringLiteral("MD_SU")).toInt())
                            .arg(agenda.model()->hodnota(i, QStringLiteral("DAL_SU")).toInt());
        vysledek.sort();
        return vysledek;
    };
    napis(agenda.filtr(QStringLiteral("scUcetFiltr")), QStringLiteral("22"));
    EXPECT_EQ(vypis(), (QStringList{"1:22/42", "1:42/22", "2:22/82"}));
    // With the code as well, the account's two sides stay one condition.
    napis(agenda.filtr(QStringLiteral("scKodFiltr")), QStringLiteral("1"));
    EXPECT_EQ(vypis(), (QStringList{"1:22/42", "1:42/22"}));
    // The data alone cannot show the grouping. Without brackets, KOD = 1 AND MD_SU = 22 OR DAL_SU
    // = 22 passes the same two rows, because the only other row holding 22 (2:22/82) has it on the
    // debit side under code 2. That is why the statement text is checked.
    EXPECT_TRUE(agenda.prikaz().text.contains(QStringLiteral("(KOD = ?) AND (MD_SU = ? OR DAL_SU = ?)")))
        << agenda.prikaz().text.toStdString();
}
