#include "app/nastroje_vyvojare.h"

#include "app/formulare.h"
#include "app/tform108.h"
#include "app/tform164.h"
#include "app/tform168.h"
#include "app/tform37.h"
#include "app/tform70.h"
#include "ui/agenda.h"
#include "ui/nahled.h"
#include "ui/tfhlaska.h"

#include <QColor>

QString rezim_vyvojare_nepovolen()
{
    return QStringLiteral("Režim vývojáře není na tomto počítači povolen. Povolit jej může správce programu "
                          "v souboru Sprava.ini ve složce programu.");
}

bool vyzaduj_rezim_vyvojare()
{
    if (rezim_vyvojare())
        return true;
    hlaska(QStringLiteral("Tato agenda je dostupná jen v režimu vývojáře."), 3, QColor(255, 0, 0), QColor(Qt::white));
    return false;
}

void registruj_nastroje_vyvojare()
{
    registruj_formular(QStringLiteral("TForm108"), [](QWidget* rodic) -> QWidget* {
        return vyzaduj_rezim_vyvojare() ? new TForm108(rodic) : nullptr;
    });
    registruj_formular(QStringLiteral("TForm37"), [](QWidget* rodic) -> QWidget* {
        return vyzaduj_rezim_vyvojare() ? new TForm37(rodic) : nullptr;
    });
    registruj_formular(QStringLiteral("TForm70"), [](QWidget* rodic) -> QWidget* {
        return vyzaduj_rezim_vyvojare() ? new AgendaForm(systemove_hodnoty(), rodic) : nullptr;
    });
    registruj_formular(QStringLiteral("TForm164"), [](QWidget* rodic) { return new TForm164(rodic); });
    registruj_formular(QStringLiteral("TForm168"), [](QWidget* rodic) { return new TForm168(rodic); });
}
