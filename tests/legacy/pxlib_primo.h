#pragma once
// A table read by pxlib's own record reader, apart from the program's reading path, so that
// tests see what another Paradox reader finds in the file.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

struct TabulkaPrimo {
    bool ok = false;
    QStringList pole;
    QList<char> typy;
    QList<QVariantList> zaznamy; // texts as the raw bytes, dates as QDate, the rest as numbers
    int kodova_stranka = 0;
};

TabulkaPrimo precti_primo(const QString& soubor);
