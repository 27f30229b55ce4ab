#pragma once
// Paths as settings and older data store them (backslashes, any letter case) made usable here.
#include <QString>

// Backslashes become slashes and each existing component is found case-insensitively;
// components that do not exist are kept as written.
QString mistni_cesta(const QString& cesta);
// "folder/name" joined with exactly one slash.
QString spoj_cestu(const QString& slozka, const QString& jmeno);
