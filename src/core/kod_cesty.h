#pragma once
// Short stable code of a folder path: the name of the registry value that locates
// the settings folder of one installation.
#include <QString>

QString kod_cesty(const QString& text);
