#pragma once
// Paths as settings and older data store them (backslashes, any letter case) made usable here.
#include <QChar>
#include <QHash>
#include <QString>

// Backslashes become slashes and each existing component is found case-insensitively;
// components that do not exist are kept as written.
QString mistni_cesta(const QString& cesta);

// Where the drive letters of Windows paths lie on this machine ('C' -> "/home/jan"); keys are
// upper-case letters.
using Jednotky = QHash<QChar, QString>;
// As above, after a leading drive ("C:\T7\DATA", "c:/t7") is replaced by its folder. A drive
// without a folder is kept as written, so the path names nothing that exists here and the
// caller reports it instead of reading some relative folder.
QString mistni_cesta(const QString& cesta, const Jednotky& jednotky);
// A folder as the settings keep it: trimmed, without trailing slashes or backslashes (a root
// stays a root).
QString bez_koncoveho_oddelovace(const QString& cesta);
// "folder/name" joined with exactly one slash.
QString spoj_cestu(const QString& slozka, const QString& jmeno);
