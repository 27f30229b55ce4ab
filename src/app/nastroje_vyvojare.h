#pragma once
// The developer and service tools of the menu: the raw editors of developer mode (tables
// TForm108, data files TForm37, values TForm70), the change log TForm164 and the service run
// TForm168. A raw editor is made only in developer mode, however it is called.
#include <QString>

class QWidget;

// What Ctrl+D says where the administrator has not allowed developer mode.
QString rezim_vyvojare_nepovolen();
// True in developer mode; otherwise says so in the transient message and gives false.
bool vyzaduj_rezim_vyvojare();
void registruj_nastroje_vyvojare();
