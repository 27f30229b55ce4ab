#pragma once
// What a user does in a widget test: types any text (Czech letters too, which the test
// library's own typing refuses) and answers the next modal window an action opens, inside
// that window's own event loop.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

inline void napis(QWidget* pole, const QString& text)
{
    for (const QChar znak : text) {
        QKeyEvent stisk(QEvent::KeyPress, 0, Qt::NoModifier, QString(znak));
        QApplication::sendEvent(pole, &stisk);
        QKeyEvent pusteni(QEvent::KeyRelease, 0, Qt::NoModifier, QString(znak));
        QApplication::sendEvent(pole, &pusteni);
    }
}

inline void pri_modalnim_okne(std::function<void(QWidget*)> krok)
{
    QTimer::singleShot(0, [krok = std::move(krok)] {
        if (QWidget* okno = QApplication::activeModalWidget())
            krok(okno);
    });
}

// Answers the yes/no question an action may open next ("Zahodit provedené změny?"); does
// nothing when the next modal window is no question.
inline void odpovez_pokud_se_pta(bool ano)
{
    pri_modalnim_okne([ano](QWidget* okno) {
        if (auto* akce = okno->findChild<QAction*>(ano ? QStringLiteral("acAno") : QStringLiteral("acNe")))
            akce->trigger();
    });
}
