#include "ui/tfdotaz.h"
#include "ui/tfhlaska.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens the question, presses the keys, returns whether it was answered "Ano".
std::optional<bool> odpoved(std::initializer_list<QKeyCombination> klavesy)
{
    TFDotaz dialog(QStringLiteral("Mám smazat záznam?"));
    dialog.open();
    QApplication::setActiveWindow(&dialog);
    if (!QTest::qWaitForWindowActive(&dialog))
        return std::nullopt;
    EXPECT_EQ(QApplication::focusWidget(), dialog.btNe);
    for (const QKeyCombination k : klavesy)
        QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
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
    hlaska(QStringLiteral("První"), 1, Qt::red, Qt::white);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(okno.faze(), TFHlaska::Faze::Objevovani);
    hlaska(QStringLiteral("V této agendě není panel Filtru."), 1, Qt::red, Qt::white);
    EXPECT_EQ(okno.text(), QStringLiteral("V této agendě není panel Filtru."));
    QTest::mouseClick(&okno, Qt::LeftButton);
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(okno.faze(), TFHlaska::Faze::Skryto);
}

TEST(TFHlaska, FadesInHoldsAndFadesOutByItself)
{
    TFHlaska okno;
    okno.zobraz(QStringLiteral("Hotovo"), 0, QColor(192, 220, 192), QColor(0, 128, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return okno.faze() == TFHlaska::Faze::Skryto; }, 5000));
    EXPECT_FALSE(okno.isVisible());
}
