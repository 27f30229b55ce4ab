/*
 * Encodes text as UTF-8 into a QR symbol at error correction level M and paints it into a one-bit
 * image. Each module becomes a square of pixelu_na_modul pixels, and a white border four modules
 * wide surrounds the symbol.
 */
#include "report/qr.h"

#include <qrencode.h>

#include <memory>

QImage qr_obrazek(const QString& text, int pixelu_na_modul)
{
    const QByteArray data = text.toUtf8();
    // The unique_ptr frees the symbol on every return path. Version 0 lets the library choose the
    // smallest symbol that fits, and a null result gives a null QImage.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> kod(
        QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!kod)
        return {};
    const int okraj = 4;
    // For example, a 21-module symbol at 8 pixels per module gives an image (21 + 8) * 8 = 232
    // pixels square.
    const int moduly = kod->width + 2 * okraj;
    QImage obrazek(moduly * pixelu_na_modul, moduly * pixelu_na_modul, QImage::Format_Mono);
    obrazek.setColor(0, qRgb(255, 255, 255));
    obrazek.setColor(1, qRgb(0, 0, 0));
    obrazek.fill(0);
    for (int y = 0; y < kod->width; ++y)
        for (int x = 0; x < kod->width; ++x) {
            // Only the lowest bit of each byte marks a dark module.
            if (!(kod->data[y * kod->width + x] & 1))
                continue;
            for (int py = 0; py < pixelu_na_modul; ++py)
                for (int px = 0; px < pixelu_na_modul; ++px)
                    obrazek.setPixel((x + okraj) * pixelu_na_modul + px, (y + okraj) * pixelu_na_modul + py, 1);
        }
    return obrazek;
}
