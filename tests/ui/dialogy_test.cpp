/*
 * Widget tests for the application's dialogs. They check the yes/no question's starting focus and
 * which keys confirm it, and the transient message window's phases and step timing. They also
 * check Czech texts in Qt's own buttons and file dialog, Czech number formatting, and the colour
 * contrast of tooltips and the detail dialog's message memos. A QApplication instance must exist,
 * because the tests create widgets and dereference QCoreApplication::instance().
 */
#include "ui/cestina.h"
#include "ui/deklarace.h"
#include "ui/detail.h"
#include "ui/tfdotaz.h"
#include "ui/tfhlaska.h"

#include <QApplication>
#include <numeric>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Opens the question, presses the keys, returns whether it was answered "Ano".
std::optional<bool> odpoved(std::initializer_list<QKeyCombination> klavesy)
{
    TFDotaz dialog(QStringLiteral("Mám smazat záznam?"));
    dialog.open();
    QApplication::setActiveWindow(&dialog);
    // If the dialog never becomes active, the helper returns no answer, so the caller's assertion
    // fails instead of sending keys to the wrong widget.
    if (!QTest::qWaitForWindowActive(&dialog))
        return std::nullopt;
    // Focus must start on Ne, so a plain Enter answers no.
    EXPECT_EQ(QApplication::focusWidget(), dialog.btNe);
    for (const QKeyCombination k : klavesy)
        QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
    // A dialog still visible means no key closed it; returning nullopt keeps that apart from a
    // rejection.
    if (dialog.isVisible())
        return std::nullopt;
    return dialog.result() == QDialog::Accepted;
}

} // namespace

TEST(TFDotaz, OnlyAnoConfirmsAndTheFocusStartsOnNe)
{
    const struct {
        const char* nazev;
        QKeyCombination klavesa;
        bool ano;
    } pripady[] = {
        {"Enter on the focused Ne", QKeyCombination(Qt::Key_Return), false},
        {"Esc", QKeyCombination(Qt::Key_Escape), false},
        {"F2", QKeyCombination(Qt::Key_F2), true},
        {"Ctrl+S", QKeyCombination(Qt::ControlModifier, Qt::Key_S), true},
        {"Ctrl+Enter", QKeyCombination(Qt::ControlModifier, Qt::Key_Return), true},
    };
    // Each case builds a new dialog through odpoved, so one case's keys cannot change the focus
    // for the next.
    for (const auto& p : pripady) {
        const auto vysledek = odpoved({p.klavesa});
        ASSERT_TRUE(vysledek.has_value()) << p.nazev << ": the dialog stayed open";
        EXPECT_EQ(*vysledek, p.ano) << p.nazev;
    }
}

TEST(TFHlaska, ShowsAtOnceReplacesTheMessageAndClosesOnClick)
{
    QWidget hlavni;
    hlavni.resize(800, 600);
    TFHlaska okno(&hlavni);
    // The free function hlaska is called without naming okno, yet the test expects okno to show
    // it; the second call must replace the text in the same window.
    hlaska(QStringLiteral("První"), 1, Qt::red, Qt::white);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.faze(), TFHlaska::Faze::Objevovani);
    hlaska(QStringLiteral("V této agendě není panel Filtru."), 1, Qt::red, Qt::white);
    EXPECT_EQ(okno.text(), QStringLiteral("V této agendě není panel Filtru."));
    // A click hides the window at once, going straight to Skryto without fading out.
    QTest::mouseClick(&okno, Qt::LeftButton);
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(okno.faze(), TFHlaska::Faze::Skryto);
}

TEST(TFHlaska, FadesInHoldsForItsSecondsAndFadesOutByItself)
{
    TFHlaska okno;
    okno.zobraz(QStringLiteral("Hotovo"), 3, QColor(192, 220, 192), QColor(0, 128, 0));
    int kroku = 0;
    // Fade-in steps are 1 ms apart; kroku caps the loop so a phase that never ends cannot hang the
    // test.
    while (okno.faze() == TFHlaska::Faze::Objevovani && kroku++ < 100) {
        EXPECT_EQ(okno.do_dalsiho_kroku(), 1);
        okno.krok();
    }
    EXPECT_EQ(okno.faze(), TFHlaska::Faze::Drzeni);
    EXPECT_EQ(okno.pruhlednost(), 255);
    // The hold lasts the given seconds in milliseconds: 3 × 1000 = 3000.
    EXPECT_EQ(okno.do_dalsiho_kroku(), 3000);
    okno.krok();
    EXPECT_EQ(okno.faze(), TFHlaska::Faze::Mizeni);
    // kroku keeps counting from the fade-in, so 200 caps both loops together; fade-out steps are
    // 10 ms apart.
    while (okno.faze() == TFHlaska::Faze::Mizeni && kroku++ < 200) {
        EXPECT_EQ(okno.do_dalsiho_kroku(), 10);
        okno.krok();
    }
    EXPECT_EQ(okno.faze(), TFHlaska::Faze::Skryto);
    EXPECT_FALSE(okno.isVisible());
    // A hidden window reports -1, meaning no further step is scheduled.
    EXPECT_EQ(okno.do_dalsiho_kroku(), -1);
}

TEST(Cestina, QtsOwnDialogsAndButtonsSpeakCzech)
{
    // The button box and file dialog below are created after the translators are installed.
    ASSERT_TRUE(nastav_cestinu(*QCoreApplication::instance()));
    QDialogButtonBox tlacitka(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(tlacitka.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušit"));
    EXPECT_EQ(tlacitka.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ano"));
    QFileDialog dialog(nullptr, QString(), QString(), QStringLiteral("Soubor CSV (*.csv)"));
    // The non-native dialog builds its labels as QLabel children, so findChildren can see them.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto popisky = dialog.findChildren<QLabel*>();
    // The '&' mnemonic markers are removed before comparing; on failure, every label's text is
    // printed, separated by '|'.
    EXPECT_TRUE(std::any_of(popisky.begin(), popisky.end(),
                            [](const QLabel* l) { return l->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Název souboru")); }))
        << "žádný český popisek v dialogu souborů: "
        << std::accumulate(popisky.begin(), popisky.end(), QString(), [](QString a, const QLabel* l) { return a + l->text() + QLatin1Char('|'); }).toStdString();
    // The Czech locale uses a no-break space as the thousands separator and a decimal comma:
    // 1234.5 becomes "1 234,50".
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1\u00a0234,50"));
}

// Hints and the message memos stay readable on the scheme whatever the desktop's theme.
TEST(DetailDialog, HintsAndMessagesStandOutFromTheirBackground)
{
    // The contrast ratio of two colours as accessibility guidelines measure it (1 to 21).
    const auto kontrast = [](const QPalette& paleta, QPalette::ColorRole text, QPalette::ColorRole pozadi) {
        const auto jas = [](const QColor& c) {
            // Each sRGB channel is linearised: values up to 0.03928 are divided by 12.92, larger
            // ones go through the 2.4 power curve.
            const auto slozka = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * slozka(c.redF()) + 0.7152 * slozka(c.greenF()) + 0.0722 * slozka(c.blueF());
        };
        const double a = jas(paleta.color(text)), b = jas(paleta.color(pozadi));
        // Lighter over darker, each plus 0.05: white on black gives 1.05 / 0.05 = 21, and equal
        // colours give 1.
        return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
    };
    DetailDialog dialog(QStringLiteral("TFKarta"), QStringLiteral("Karta"),
                        {pole_detailu("NAZEV", "scNazev", "Název", PoleDetailu::Druh::Text, 20, "Název firmy")});
    dialog.oddel_varovani();
    dialog.show();
    // Tooltips must reach a ratio of 7, while each memo needs only 3.5.
    EXPECT_GE(kontrast(QToolTip::palette(), QPalette::ToolTipText, QPalette::ToolTipBase), 7.0);
    for (const QPlainTextEdit* memo : {dialog.scChyby, dialog.scChybyNepropustne, dialog.scChybyPropustne})
        EXPECT_GE(kontrast(memo->palette(), QPalette::Text, QPalette::Base), 3.5) << memo->objectName().toStdString();
}
