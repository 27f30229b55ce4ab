#pragma once
// QR codes for reports (the payment code of an invoice): black modules on white with the
// quiet zone the standard asks for, error correction level M.
#include <QImage>
#include <QString>

// A null image when the text cannot be encoded (too long for a QR code).
QImage qr_obrazek(const QString& text, int pixelu_na_modul = 8);
