#pragma once
// tarvel-cli tisk: a report template over one SELECT of a company database, to PDF, XLSX or
// CSV, without a window.
class Volani;

int prikaz_tisk(Volani& volani);
