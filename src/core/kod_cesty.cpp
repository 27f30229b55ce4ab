#include "core/kod_cesty.h"

QString kod_cesty(const QString& text)
{
    // CRC-16/KERMIT computed a nibble at a time; only the low byte of each character counts,
    // so the code stays the same as the one older installations wrote.
    static constexpr quint16 tabulka[16] = {
        0x0000, 0x1081, 0x2102, 0x3183, 0x4204, 0x5285, 0x6306, 0x7387,
        0x8408, 0x9489, 0xA50A, 0xB58B, 0xC60C, 0xD68D, 0xE70E, 0xF78F};
    quint16 crc = 0;
    for (QChar znak : text) {
        const quint8 bajt = static_cast<quint8>(znak.unicode() & 0xFF);
        crc = (crc >> 4) ^ tabulka[(crc ^ bajt) & 0x0F];
        crc = (crc >> 4) ^ tabulka[(crc ^ (bajt >> 4)) & 0x0F];
    }
    return QStringLiteral("%1").arg(crc % 99999, 5, 10, QLatin1Char('0'));
}
