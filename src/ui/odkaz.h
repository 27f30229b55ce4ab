#pragma once
// Web addresses the program offers (public registers and the like): opened through the
// desktop, and when nothing opens them the user is shown the address to copy, so a link
// never silently does nothing. The opener can be replaced, so tests never start a browser.
#include <QString>
#include <functional>

class QUrl;
class QWidget;

// Opens an address; false when nothing on this desktop took it.
using OtviracAdres = std::function<bool(const QUrl&)>;
// Replaces the desktop's opener (an empty function puts it back).
void nastav_otvirac_adres(OtviracAdres otvirac);
void otevri_adresu(const QString& adresa, QWidget* rodic);
