#include "db/prostredi.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

Prostredi Prostredi::vychozi()
{
    Prostredi p;
    p.program_soubor = QCoreApplication::applicationFilePath();
    p.slozka_programu = QCoreApplication::applicationDirPath();
    p.sablony_instalace = QStringLiteral(TARVEL_SABLONY_INSTALACE);
    p.konfigurace = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    p.mistni_data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return p;
}

Prostredi Prostredi::pod(const QString& koren, const QString& program_soubor)
{
    Prostredi p;
    p.program_soubor = program_soubor;
    p.slozka_programu = QFileInfo(program_soubor).absolutePath();
    p.sablony_instalace = koren + QStringLiteral("/share/tarvel/Templates");
    p.konfigurace = koren + QStringLiteral("/.config");
    p.mistni_data = koren + QStringLiteral("/.local/share");
    return p;
}

QString Prostredi::zakladni_jmeno_programu() const
{
    return QFileInfo(program_soubor).completeBaseName();
}

QString Prostredi::slozka_sablon() const
{
    const QString vedle = slozka_programu + QStringLiteral("/Templates");
    return QFileInfo(vedle).isDir() ? vedle : sablony_instalace;
}

QString Prostredi::koren_firebirdu() const
{
    return mistni_data + QStringLiteral("/Tarvel/firebird");
}
