#include "app/agendy.h"

#include "app/formulare.h"
#include "app/tform65.h"
#include "app/tform76.h"

void registruj_agendy()
{
    registruj_formular(QStringLiteral("TForm76"), [](QWidget* rodic) { return new TForm76(rodic); });
    registruj_formular(QStringLiteral("TForm65"), [](QWidget* rodic) { return new TForm65(rodic); });
}
