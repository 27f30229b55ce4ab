#pragma once
// The builders every agenda's declaration uses for its columns, filters and detail fields:
// names in ASCII, texts in UTF-8, so a declaration reads as one line per item.
#include "core/filtr.h"
#include "core/pole_detailu.h"
#include "ui/model_agendy.h"

// A column of the grid; no width: from the column's length in the schema.
SloupecAgendy sloupec_agendy(const char* pole, const char* titulek, int sirka = 0,
                             FormatSloupce format = FormatSloupce::Text);
// A column in the query and the model but not shown in the grid.
SloupecAgendy skryty_sloupec(const char* pole, const char* titulek, FormatSloupce format = FormatSloupce::Text);
// A column computed from the row's values; it is not in the query, so it neither sorts nor prints.
SloupecAgendy vypocteny_sloupec(const char* titulek, int sirka, std::function<QString(const ModelAgendy&, int radek)> vypocet);

FiltrAgendy filtr_agendy(const char* nazev, const char* popisek, FiltrAgendy::Druh druh, const char* sloupec = "",
                         const char* napoveda = "");
// An edit taking digits only, adding no condition while it holds the default.
FiltrAgendy ciselny_filtr(const char* nazev, const char* popisek, FiltrAgendy::Druh druh, const char* sloupec,
                          const char* vychozi = "");
// A check box adding the program's own condition while checked (none: it only enables a list).
FiltrAgendy zaskrtavaci_filtr(const char* nazev, const char* popisek, const QString& podminka, const char* napoveda = "");

// A list whose chosen item gives the condition (an empty one: none); the first item is the default.
FiltrAgendy volba_filtru(const char* nazev, const char* popisek, const QStringList& polozky, const QStringList& podminky);

PoleDetailu pole_detailu(const char* sloupec, const char* nazev, const char* popisek,
                         PoleDetailu::Druh druh = PoleDetailu::Druh::Text, int delka = 0, const char* napoveda = "");
// A whole number of up to `cislic` digits, stored when empty as `prazdne` says.
PoleDetailu ciselne_pole(const char* sloupec, const char* nazev, const char* popisek, int cislic,
                         PoleDetailu::Prazdne prazdne, const char* vychozi = "", const char* napoveda = "");
// The field of an accounting code, shown with its leading zeros ("012").
PoleDetailu kod_s_nulami(PoleDetailu pole);
// A line of text between the fields.
PoleDetailu nadpis(const char* nazev, const char* text);
