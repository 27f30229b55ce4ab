#pragma once
// The single-byte code pages of Paradox tables (CP1250, CP852) as two tables, so that texts of
// a hundred thousand records are converted without a codec call per field.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>

namespace paradox {

struct KodovaStranka {
    std::array<QChar, 256> znaky{};
    QHash<char16_t, char> bajty;

    explicit KodovaStranka(const char* nazev);
    QString dekoduj(const char* data, int delka) const;
    // A character the code page lacks becomes '?'.
    QByteArray koduj(const QString& text) const;
};

// 852 gives CP852; any other number CP1250.
const KodovaStranka& kodova_stranka(int cislo);

} // namespace paradox
