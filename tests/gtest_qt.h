#pragma once
// Readable Qt values in test failure messages.
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QVariant& hodnota, std::ostream* os) { *os << hodnota.toString().toStdString(); }
