#pragma once
// Company databases keep text in Windows-1250; a character outside it makes the engine fail
// with its own English message. Values are checked here first, so the user learns which
// character cannot be stored.
#include <QString>

// The characters of the text that Windows-1250 cannot hold, each once, in order of
// appearance; empty when the whole text can be stored.
QString znaky_mimo_cp1250(const QString& text);
// "Text obsahuje znaky, které nelze uložit: …" naming the field, or empty when it can be stored.
QString kontrola_cp1250(const QString& pole, const QString& text);
