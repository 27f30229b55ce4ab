#include "app/agendy.h"

#include "app/formulare.h"

void registruj_agendy()
{
}
