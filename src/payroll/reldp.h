#pragma once
// The pension-insurance record RELDP (ELDP 2009) for the ČSSZ portal: one `eldp09` per filing,
// with the days of employment within the accounting year and the year's assessment base from
// payslip module 61. Written in windows-1250 as it declares and checked against the
// authority's schema before anything is written.
#include "payroll/podani_cssz.h"

inline const QString jmenny_prostor_reldp = QStringLiteral("http://schemas.cssz.cz/ELDP09");

// The part of the year the record covers: from 1 January or the start of employment, to
// 31 December or its end, whichever lies inside; `dni` counts both ends.
struct ObdobiEldp {
    QDate od, do_;
    int dni = 0;
};
// None when the employment does not reach into the year.
std::optional<ObdobiEldp> obdobi_eldp(int rok, const QDate& zam_od, const QDate& zam_do);

// The file's bytes, valid against the schema; a worker not employed in the year, a value
// windows-1250 or XML cannot carry, or missing employer numbers are refused by name.
Vysledek<QByteArray> reldp_xml(const QList<PodaniCssz>& podani, const ZamestnavatelCssz& firma, const QDate& dnes);
