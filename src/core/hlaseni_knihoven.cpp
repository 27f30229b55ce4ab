#include "core/hlaseni_knihoven.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QtDebug>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QString soubor_hlaseni;
QMutex zamek;

void zapis(QtMsgType druh, const QMessageLogContext&, const QString& zprava)
{
    {
        QMutexLocker z(&zamek);
        QFile f(soubor_hlaseni);
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write((QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy HH:mm:ss ")) + zprava + QLatin1Char('\n'))
                        .toUtf8());
    }
    if (druh == QtFatalMsg)
        std::abort();
}

} // namespace

void stderr_knihovny_do_logu(const std::function<void()>& volani)
{
#ifdef Q_OS_UNIX
    std::FILE* zachyceno = std::tmpfile();
    std::fflush(stderr);
    const int puvodni = zachyceno ? ::dup(STDERR_FILENO) : -1;
    if (puvodni < 0 || ::dup2(::fileno(zachyceno), STDERR_FILENO) < 0) {
        if (puvodni >= 0)
            ::close(puvodni);
        if (zachyceno)
            std::fclose(zachyceno);
        volani();
        return;
    }
    volani();
    // The caller may read why the call failed (a full disk) from errno.
    const int chyba = errno;
    std::fflush(stderr);
    ::dup2(puvodni, STDERR_FILENO);
    ::close(puvodni);
    QByteArray text;
    std::rewind(zachyceno);
    char kus[4096];
    for (std::size_t precteno; (precteno = std::fread(kus, 1, sizeof kus, zachyceno)) > 0;)
        text.append(kus, qsizetype(precteno));
    std::fclose(zachyceno);
    if (!text.trimmed().isEmpty())
        qWarning().noquote() << QString::fromLocal8Bit(text).trimmed();
    errno = chyba;
#else
    volani();
#endif
}

void presmeruj_hlaseni_knihoven(const QString& soubor)
{
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString slozka = QDir::tempPath() + QStringLiteral("/tarvel-runtime-") + QString::number(getuid());
        if (QDir().mkpath(slozka)) {
            QFile::setPermissions(slozka, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(slozka));
        }
    }
#endif
    QDir().mkpath(QFileInfo(soubor).absolutePath());
    soubor_hlaseni = soubor;
    qInstallMessageHandler(zapis);
}
