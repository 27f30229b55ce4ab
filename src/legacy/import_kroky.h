#pragma once
// The steps of the import that are declared so far, in the run order of the whole import
// (their numbers); the payroll data of the previous version.
#include "legacy/import.h"

#include <QList>

const QList<KrokImportu>& kroky_importu();
// The journal and the archive of issued invoices.
QList<KrokImportu> kroky_deniku_a_faktur();
// The declared step of that number or check box; nullptr when it is not declared.
const KrokImportu* krok_importu(int cislo);
const KrokImportu* krok_importu(const QString& zaskrtavatko);
