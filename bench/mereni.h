#pragma once
// What the benchmarks share: a home of their own where the program finds the build's
// templates, as at its first start, and one way to print a series of times.
#include "db/prostredi.h"
#include "db/tdm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

// Median, fastest and slowest of the times in milliseconds.
inline void vypis_casy(const char* co, std::vector<double> casy)
{
    if (casy.empty())
        return;
    std::sort(casy.begin(), casy.end());
    std::printf("%s: medián %.1f ms, min %.1f ms, max %.1f ms (%zu měření)\n", co, casy[casy.size() / 2], casy.front(),
                casy.back(), casy.size());
}

#ifdef TARVEL_BIN
// The data module over a temporary home whose program folder links the build's templates.
class DomovMereni {
public:
    DomovMereni() : dm(Prostredi::pod(domov_.path(), priprav(domov_.path()))) {}

    // The reference data read and the sample company chosen as at the first start (it is
    // copied into the home's data folder); false when the build's templates are missing.
    bool vyber_vzorovou_firmu()
    {
        if (!dm.nacti_referencni_data())
            return false;
        dm.vyber_firmu_pri_startu();
        return true;
    }

private:
    static QString priprav(const QString& koren)
    {
        QDir().mkpath(koren + QStringLiteral("/bin"));
        QFile::link(QStringLiteral(TARVEL_BIN "/Templates"), koren + QStringLiteral("/bin/Templates"));
        return koren + QStringLiteral("/bin/tarvel");
    }

    QTemporaryDir domov_;

public:
    Tdm dm;
};
#endif

#ifdef QT_WIDGETS_LIB
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

// Fills the company with the rows a statement makes, committed (the driver commits an
// autocommitted statement only when its query object goes); false with the message printed.
inline bool napln(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery plneni(db);
    if (plneni.exec(sql))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(plneni.lastError().text()));
    return false;
}

// Keystrokes into a filter, each timed from the key to the grid painted again: a character of
// `znaky` typed (letters unless a filter takes digits only), then taken back, `pocet` times.
inline std::vector<double> mer_uhozy(QLineEdit* filtr, QAbstractItemView* mrizka, int pocet,
                                     const QString& znaky = QStringLiteral("xyzabc"))
{
    const auto klavesa = [&](Qt::Key kod, const QString& text) {
        QKeyEvent stisk(QEvent::KeyPress, kod, Qt::NoModifier, text);
        QApplication::sendEvent(filtr, &stisk);
        QKeyEvent pusteni(QEvent::KeyRelease, kod, Qt::NoModifier, text);
        QApplication::sendEvent(filtr, &pusteni);
        mrizka->viewport()->repaint();
    };
    std::vector<double> casy;
    for (int i = 0; i < pocet; ++i) {
        QElapsedTimer stopky;
        stopky.start();
        klavesa(Qt::Key_unknown, znaky.mid(i % znaky.size(), 1));
        casy.push_back(stopky.nsecsElapsed() / 1e6);
        stopky.restart();
        klavesa(Qt::Key_Backspace, QString());
        casy.push_back(stopky.nsecsElapsed() / 1e6);
    }
    return casy;
}
#endif
