#pragma once
// The employee registration ONZ (start, end, change of employment) for the ČSSZ portal: one
// `employee` per filing under the root `ONZ` 2009.1, written in UTF-8 with a byte-order mark.
// No schema of the file can be had, so its shape is held by the tests' sample file.
#include "payroll/podani_cssz.h"

inline const QString jmenny_prostor_onz = QStringLiteral("http://schemas.cssz.cz/ONZ2009");

// The file's bytes; a value XML cannot carry is refused by worker and field.
Vysledek<QByteArray> onz_xml(const QList<PodaniCssz>& podani, const ZamestnavatelCssz& firma, const QDate& dnes);

// "1" for a man and "2" for a woman from CSSZ102 ("M", "Ž") or, when blank, from the birth
// number (with or without its slash); "0" when neither says.
QString kod_pohlavi_onz(const QString& cssz102, const QString& rodne_cislo);
