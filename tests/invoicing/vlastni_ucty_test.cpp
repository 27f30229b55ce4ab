/*
 * Drives the own bank accounts agenda through its add dialog for three inputs. For each input it
 * collects the messages the dialog lists, saves only when the save action is enabled and otherwise
 * goes back. It then reads the BANKA table to see that only the accepted entries were stored, in
 * the order they were added.
 */
#include "invoicing/vlastni_ucty.h"
#include "otevrena_firma.h"
#include "ui/detail.h"
#include "uzivatel.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>

namespace {

class VlastniUcty : public OtevrenaFirma {};

} // namespace

// The account a user types is checked as a bookkeeper expects: what is missing blocks, what
// looks wrong warns, and only a saved dialog writes the row.
TEST_F(VlastniUcty, TheDialogBlocksMissingPartsAndWarnsOfDoubtfulOnes)
{
    AgendaForm agenda(vlastni_bankovni_ucty());
    agenda.show();
    const struct {
        const char* banka;
        const char* ucet;
        const char* kod;
        QStringList zpravy;
    } pripady[] = {
        {"", "", "", {"Účet musí být vyplněn.", "Kód banky musí být vyplněn.", "Název banky doporučujeme vyplnit."}},
        {"Banka", "123456789", "08", {"Délka Kódu banky by měla být 4.", "Číslo účtu 123456789 nemá správné kontrolní číslice."}},
        {"Česká spořitelna", "19-123457", "0800", {}},
    };
    for (const auto& p : pripady) {
        QStringList zpravy;
        bool ulozeno = false;
        // The handler has to be set before acPridat triggers at the end of the loop, because the
        // dialog that trigger opens is handled only from inside that call.
        pri_modalnim_okne([&](QWidget* okno) {
            auto* dialog = qobject_cast<DetailDialog*>(okno);
            ASSERT_NE(dialog, nullptr);
            for (const auto& [nazev, text] : {std::pair{"scBanka", p.banka}, std::pair{"scUcet", p.ucet}, std::pair{"scKodBanky", p.kod}}) {
                auto* pole = qobject_cast<QLineEdit*>(dialog->pole(QString::fromLatin1(nazev)));
                ASSERT_NE(pole, nullptr) << nazev;
                // Clearing first makes the typed text the field's whole value, whatever it held
                // before.
                pole->clear();
                napis(pole, QString::fromUtf8(text));
            }
            zpravy = dialog->scChyby->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Save stays enabled when only warnings remain, as in the second case, and that case
            // still writes its row; when a message blocks, the dialog is left by going back,
            // answering yes to any question it asks.
            ulozeno = dialog->acUlozit->isEnabled();
            if (ulozeno) {
                dialog->acUlozit->trigger();
            } else {
                odpovez_pokud_se_pta(true);
                dialog->acZpet->trigger();
            }
        });
        agenda.acPridat->trigger();
        EXPECT_EQ(zpravy, p.zpravy) << p.ucet;
    }
    // Of the three cases only the two with save enabled leave rows; KOD_STATU comes back as CZ
    // though it was never typed.
    QSqlQuery q(dm.dbData());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT BANKA, UCET, KOD_BANKY, KOD_STATU FROM BANKA ORDER BY ID")));
    QStringList radky;
    while (q.next())
        radky << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join('|');
    EXPECT_EQ(radky, (QStringList{"Banka|123456789|08|CZ", "Česká spořitelna|19-123457|0800|CZ"}));
}
