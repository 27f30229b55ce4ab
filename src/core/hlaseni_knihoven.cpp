#include "core/hlaseni_knihoven.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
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
