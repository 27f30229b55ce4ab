#pragma once
// The steps of the import that are declared so far, in the run order of the whole import
// (their numbers): the payroll data, the codebooks and the settings files of the previous version.
#include "legacy/import.h"

#include <QList>

const QList<KrokImportu>& kroky_importu();
// The settings files (values of the company, written undated) and the structure of the
// earnings statistics.
QList<KrokImportu> kroky_nastaveni();
// The codebooks of accounting, the address book, bank accounts, stock, property and livestock.
QList<KrokImportu> kroky_ciselniku();
// Why a step of the previous version is left out for good ("" when it is not): its check box
// stays disabled with this note and the command line says it.
QString proc_se_krok_neprevadi(int cislo);
QString proc_se_krok_neprevadi(const QString& zaskrtavatko);
// The journal and the archive of issued invoices.
QList<KrokImportu> kroky_deniku_a_faktur();
// The declared step of that number or check box; nullptr when it is not declared.
const KrokImportu* krok_importu(int cislo);
const KrokImportu* krok_importu(const QString& zaskrtavatko);
