#pragma once
// The company's own bank accounts (TForm17, dialog TForm18): printed on issued documents,
// picked by an invoice, owners of the bank statements.
#include "ui/agenda.h"

PopisAgendy vlastni_bankovni_ucty();
