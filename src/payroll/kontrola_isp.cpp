/*
 * Runs the ISP checking program as a child QProcess and reports its end through dokoncena or
 * selhala. spust starts the program and two timers: hodiny_ polls over_stav every 100 ms, and the
 * single-shot limit_ ends the run after limit_ms. bezi reflects the limit timer, so a check counts
 * as running from a successful start until skonci stops both timers, ends the process and emits
 * one of the two signals.
 */
#include "payroll/kontrola_isp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

QString program_kontroly_isp(const QString& nastaveno, const QString& slozka_sablon)
{
    // A setting of only spaces counts as unset.
    if (!nastaveno.trimmed().isEmpty())
        return nastaveno.trimmed();
    return QDir(slozka_sablon).filePath(QStringLiteral("lkp.bat"));
}

KontrolaIsp::KontrolaIsp(QObject* rodic) : QObject(rodic)
{
    hodiny_ = new QTimer(this);
    hodiny_->setInterval(100);
    connect(hodiny_, &QTimer::timeout, this, &KontrolaIsp::over_stav);
    limit_ = new QTimer(this);
    limit_->setSingleShot(true);
    connect(limit_, &QTimer::timeout, this, [this] {
        // The limit is shown in whole seconds rounded up, so 1500 ms reads 2 s.
        skonci({}, QStringLiteral("Kontrola ISP neskončila do %1 s a byla ukončena.").arg((limit_ms + 999) / 1000));
    });
}

KontrolaIsp::~KontrolaIsp()
{
    // A process still running when the object is destroyed is killed, with a wait of up to a
    // second.
    if (proces_) {
        proces_->kill();
        proces_->waitForFinished(1000);
    }
}

Stav KontrolaIsp::spust(const QString& program, const QString& soubor_isp, const QString& soubor_vysledku,
                        const QString& pracovni_slozka)
{
    if (bezi())
        return Chyba{QStringLiteral("Kontrola ISP už běží.")};
    if (program.isEmpty() || !QFileInfo(program).isFile())
        return Chyba{QStringLiteral("Není dostupný program pro kontrolu.")};
    // The old result is removed first, so a file found later can only come from this run.
    if (QFile::exists(soubor_vysledku) && !QFile::remove(soubor_vysledku))
        return Chyba{QStringLiteral("Starý výsledek kontroly %1 nelze smazat.").arg(QDir::toNativeSeparators(soubor_vysledku))};
    soubor_vysledku_ = soubor_vysledku;
    proces_ = new QProcess(this);
    proces_->setWorkingDirectory(pracovni_slozka);
    proces_->setStandardOutputFile(QProcess::nullDevice());
    proces_->setStandardErrorFile(QProcess::nullDevice());
    proces_->start(program, {QDir::toNativeSeparators(soubor_isp), QDir::toNativeSeparators(soubor_vysledku)});
    // On a failed start the process is deleted and no timer runs, so bezi stays false.
    if (!proces_->waitForStarted()) {
        const QString duvod = proces_->errorString();
        delete proces_;
        proces_ = nullptr;
        return Chyba{QStringLiteral("Kontrolní program %1 nelze spustit: %2").arg(QDir::toNativeSeparators(program), duvod)};
    }
    hodiny_->start();
    limit_->start(limit_ms);
    return hotovo();
}

void KontrolaIsp::zrus()
{
    if (bezi())
        skonci({}, QStringLiteral("Kontrola ISP byla přerušena."));
}

bool KontrolaIsp::bezi() const
{
    return limit_->isActive();
}

// The program may hand the check to another process and end before the result is there, so
// after a clean end the result file is still awaited until the limit.
void KontrolaIsp::over_stav()
{
    // The result file counts only once the process has stopped. A clean end with exit code 0 and
    // no file keeps polling until the file appears or the limit fires.
    const bool skoncil = proces_->state() == QProcess::NotRunning;
    if (QFile::exists(soubor_vysledku_) && skoncil)
        return skonci(soubor_vysledku_, {});
    if (!skoncil)
        return;
    if (proces_->exitStatus() != QProcess::NormalExit)
        return skonci({}, QStringLiteral("Kontrolní program skončil chybou a nevytvořil výsledek kontroly."));
    if (proces_->exitCode() != 0)
        return skonci({}, QStringLiteral("Kontrolní program skončil s kódem %1 a nevytvořil výsledek kontroly.")
                              .arg(proces_->exitCode()));
}

void KontrolaIsp::skonci(const QString& soubor, const QString& zprava)
{
    hodiny_->stop();
    limit_->stop();
    // Both timers are stopped first, so no further poll or limit fires for this run.
    if (proces_ && proces_->state() != QProcess::NotRunning) {
        proces_->kill();
        proces_->waitForFinished(1000);
    }
    if (proces_)
        proces_->deleteLater();
    proces_ = nullptr;
    if (zprava.isEmpty())
        Q_EMIT dokoncena(soubor);
    else
        Q_EMIT selhala(zprava);
}
