#pragma once
// Forms the menu can open, by class name. A module adds its forms here when it is built;
// an action whose form is not registered stays disabled and says it is not available yet.
#include <QString>
#include <functional>

class QWidget;

using TvurceFormulare = std::function<QWidget*(QWidget* rodic)>;

void registruj_formular(const QString& trida, TvurceFormulare tvurce);
TvurceFormulare tvurce_formulare(const QString& trida);
