#include "app/formulare.h"

#include <QHash>

namespace {
QHash<QString, TvurceFormulare>& registr()
{
    static QHash<QString, TvurceFormulare> tvurci;
    return tvurci;
}
} // namespace

void registruj_formular(const QString& trida, TvurceFormulare tvurce)
{
    registr().insert(trida, std::move(tvurce));
}

TvurceFormulare tvurce_formulare(const QString& trida)
{
    return registr().value(trida);
}
