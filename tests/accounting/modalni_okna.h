#pragma once
// Acting in the modal windows a flow opens, from inside their own event loops.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Waits, inside the event loop of whatever runs modally, for the window of that name to be
// the active modal one, then acts in it. A window that never comes fails the test instead of
// hanging it: after a few seconds any modal window is closed.
inline void az_se_objevi(const QString& nazev, std::function<void(QWidget*)> krok)
{
    auto* casovac = new QTimer;
    auto kolikrat = std::make_shared<int>(0);
    QObject::connect(casovac, &QTimer::timeout, [=] {
        QWidget* okno = QApplication::activeModalWidget();
        if (okno && okno->isVisible() && okno->objectName() == nazev) {
            casovac->stop();
            casovac->deleteLater();
            krok(okno);
        } else if (++*kolikrat > 500) {
            casovac->stop();
            casovac->deleteLater();
            ADD_FAILURE() << "the window " << nazev.toStdString() << " did not come";
            if (auto* dialog = qobject_cast<QDialog*>(okno))
                dialog->reject();
        }
    });
    casovac->start(10);
}

inline void spust(QWidget* okno, const char* akce)
{
    QAction* a = okno->findChild<QAction*>(QString::fromLatin1(akce));
    ASSERT_TRUE(a) << akce;
    a->trigger();
}
