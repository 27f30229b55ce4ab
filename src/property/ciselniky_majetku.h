#pragma once
// The property codebooks (rooms, persons, groups of small property), the register of disposed
// small property and the posting prescription of long-term property, each a declared agenda,
// and what the property dialogs share: a field picked from a codebook, a caption set anew.
#include "ui/agenda.h"
#include "ui/deklarace.h"

class DetailDialog;

PopisAgendy mistnosti();    // TForm49 / TForm50
PopisAgendy osoby();        // TForm51 / TForm52
PopisAgendy skupiny_ddm();  // TForm53 / TForm54
PopisAgendy vyrazeny_ddm(); // TForm58 / TForm59
PopisAgendy predpis_him();  // TForm125 / TForm126

// A button beside the field that fills it with the column of a row picked from the codebook.
void pridej_vyber(DetailDialog& dialog, const char* pole, PopisAgendy (*ciselnik)(), const char* sloupec);
// The caption of a dialog's field.
void nastav_popisek(DetailDialog& dialog, const QString& pole, const QString& text);
// A number typed into a field; -1 when it is not one.
int cislo_pole(const DetailDialog& dialog, const char* pole);
// A whole number a new record starts at 0 with; an amount starting at "0,00".
PoleDetailu cele_pole(const char* sloupec, const char* nazev, const char* popisek, int cislic);
PoleDetailu pole_castky(const char* sloupec, const char* nazev, const char* popisek, int cislic);
// The total field read-only, kept at pieces × price as either changes.
void pocitej_celkem(DetailDialog& dialog);
// "Tisk" of a register: the list as filtered and ordered through the template, with the
// variables "sumarni" (the check box "Sumární sestava"), "omezeni" (the filter in words),
// "nadpis" (the field "Nadpis sestavy", else the default title) and "trideni" (the order).
void pridej_tisk(AgendaForm& agenda, const char* sablona, const char* vychozi_nadpis);
