/*
 * Sets Czech as the default locale and installs Qt's base translation from Qt's translation
 * directory. It returns false, leaving the locale set, when that translation cannot be loaded.
 */
#include "ui/cestina.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool nastav_cestinu(QCoreApplication& aplikace)
{
    const QLocale cesky(QLocale::Czech, QLocale::CzechRepublic);
    QLocale::setDefault(cesky);
    // Parented to the application, so it lives as long as the application; it is deleted at once
    // if loading fails.
    auto* preklad = new QTranslator(&aplikace);
    // Qt looks for the prefix "qtbase", the separator "_" and the locale's language name, for
    // example "qtbase_cs.qm".
    if (!preklad->load(cesky, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete preklad;
        return false;
    }
    // The result of the installation is what the caller gets.
    return QCoreApplication::installTranslator(preklad);
}
