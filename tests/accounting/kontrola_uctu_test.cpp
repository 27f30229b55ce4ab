// An account typed into a correlation or a posting line must be in the chart of accounts:
// the dialogs name the missing account and refuse to save.
#include "accounting/ciselniky.h"
#include "accounting/tform201.h"
#include "db/osnova.h"
#include "otevrena_firma.h"
#include "ui/detail.h"
#include "uzivatel.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test starts from the opened company with four chart rows added: 311.0, 311.1, 211.0 and
// 604.5.
class KontrolaUctu : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        // Each string fills the SU and AU values in one go; "311, 0" becomes SU 311 with AU 0.
        // Each insert must return no error text, or the test stops here.
        for (const char* ucet : {"311, 0", "311, 1", "211, 0", "604, 5"})
            ASSERT_EQ(proved(dm.dbData(), QStringLiteral("INSERT INTO OSNOVA (ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI) "
                                                         "VALUES (GEN_ID(GEN1, 1), %1, 'Účet', 'AKT', 1)")
                                              .arg(QString::fromLatin1(ucet))),
                      QString());
    }

    // A missing field fails the test, but ASSERT_NE only returns from this helper. Clearing first
    // means the field holds only the text napis types.
    static void prepis(QWidget* okno, const QString& nazev, const QString& text)
    {
        auto* pole = okno->findChild<QLineEdit*>(nazev);
        ASSERT_NE(pole, nullptr) << nazev.toStdString();
        pole->clear();
        napis(pole, text);
    }
};

const struct {
    const char *su, *au, *chyba;
} pripady[] = {
    {"311", "1", ""},
    {"311", "0", ""},
    {"211", "", ""},   // a synthetic account
    {"604", "0", ""},  // a synthetic account known by its analytic rows
    {"311", "2", "Účet 311.002 není v účtovém rozvrhu."},
    {"312", "0", "Účet 312 není v účtovém rozvrhu."},
    {"211", "1", "Účet 211.001 není v účtovém rozvrhu."},
};

} // namespace

TEST_F(KontrolaUctu, AccountsAreLookedUpInTheChart)
{
    for (const auto& p : pripady) {
        QStringList blokujici;
        over_ucet(dm.dbData(), QString::fromLatin1(p.su).toInt(), QString::fromLatin1(p.au).toInt(), blokujici);
        // over_ucet appends one message per missing account, so joining them must give exactly the
        // expected text.
        EXPECT_EQ(blokujici.join(QLatin1Char('\n')), QString::fromUtf8(p.chyba)) << p.su << "." << p.au;
    }
    QStringList blokujici;
    // SU 0 means no account was entered, so it raises no message even when AU is 5.
    over_ucet(dm.dbData(), 0, 5, blokujici);
    EXPECT_TRUE(blokujici.isEmpty()) << "no SU is no account";
}

TEST_F(KontrolaUctu, CorrelationNamesEachMissingAccount)
{
    const std::unique_ptr<DetailDialog> dialog(souvztaznosti().detail(nullptr));
    // Defaults are set before the dialog is shown and before any field is typed.
    dialog->nastav_vychozi();
    dialog->show();
    for (const auto& p : pripady) {
        prepis(dialog.get(), QStringLiteral("scMdSu"), QString::fromLatin1(p.su));
        prepis(dialog.get(), QStringLiteral("scMdAu"), QString::fromLatin1(p.au));
        EXPECT_EQ(dialog->scChyby->toPlainText(), QString::fromUtf8(p.chyba)) << p.su << "." << p.au;
        // Saving must be possible exactly when no message is shown.
        EXPECT_EQ(dialog->acUlozit->isEnabled(), QString::fromUtf8(p.chyba).isEmpty());
    }
    // The loop leaves 211.1 on the MD side, so a missing Dal account adds a second line after the
    // MD one.
    prepis(dialog.get(), QStringLiteral("scDalSu"), QStringLiteral("999"));
    EXPECT_EQ(dialog->scChyby->toPlainText(),
              QStringLiteral("Účet 211.001 není v účtovém rozvrhu.\nÚčet 999 není v účtovém rozvrhu."));
    prepis(dialog.get(), QStringLiteral("scMdSu"), QString());
    prepis(dialog.get(), QStringLiteral("scDalSu"), QString());
    // With both SU fields emptied, neither side has an account to check, and saving comes back.
    EXPECT_TRUE(dialog->acUlozit->isEnabled()) << "a side without an account";
}

TEST_F(KontrolaUctu, PostingLineNamesTheMissingAccount)
{
    TForm201 dialog;
    dialog.show();
    // The amount is typed once and stays for every case of the loop.
    prepis(&dialog, QStringLiteral("scMD"), QStringLiteral("100"));
    for (const auto& p : pripady) {
        prepis(&dialog, QStringLiteral("scSU"), QString::fromLatin1(p.su));
        prepis(&dialog, QStringLiteral("scAU"), QString::fromLatin1(p.au));
        EXPECT_EQ(dialog.scChyby->toPlainText(), QString::fromUtf8(p.chyba)) << p.su << "." << p.au;
        EXPECT_EQ(dialog.acUlozit->isEnabled(), QString::fromUtf8(p.chyba).isEmpty());
    }
}
