/*
 * Converts between bytes and text for a single-byte code page using two lookup tables built once
 * from a Qt decoder. kodova_stranka hands out one shared table per supported code page, and
 * dekoduj and koduj then only index those tables.
 */
#include "legacy/kodova_stranka.h"

#include <QStringDecoder>

namespace paradox {

// Decodes each byte 0–255 on its own. An unknown code page name falls back to windows-1250.
KodovaStranka::KodovaStranka(const char* nazev)
{
    QStringDecoder dekoder(nazev);
    if (!dekoder.isValid())
        dekoder = QStringDecoder("windows-1250");
    for (int i = 0; i < 256; ++i) {
        const char bajt = static_cast<char>(i);
        const QString znak = dekoder.decode(QByteArrayView(&bajt, 1));
        // A byte that does not decode to exactly one character becomes U+FFFD. Such a byte is left
        // out of the reverse table.
        znaky[i] = znak.size() == 1 ? znak.at(0) : QChar(QChar::ReplacementCharacter);
        // When two bytes decode to the same character, the lower byte stays in bajty because it is
        // inserted first.
        if (znak.size() == 1 && znak.at(0) != QChar(QChar::ReplacementCharacter) && !bajty.contains(znak.at(0).unicode()))
            bajty.insert(znak.at(0).unicode(), bajt);
    }
}

QString KodovaStranka::dekoduj(const char* data, int delka) const
{
    if (delka <= 0)
        return {};
    QString text(delka, Qt::Uninitialized);
    QChar* znak = text.data();
    for (int i = 0; i < delka; ++i)
        znak[i] = znaky[static_cast<unsigned char>(data[i])];
    return text;
}

QByteArray KodovaStranka::koduj(const QString& text) const
{
    QByteArray vysledek;
    vysledek.reserve(text.size());
    for (const QChar znak : text) {
        const auto bajt = bajty.constFind(znak.unicode());
        vysledek.append(bajt == bajty.constEnd() || *bajt == '\0' ? '?' : *bajt);
    }
    return vysledek;
}

const KodovaStranka& kodova_stranka(int cislo)
{
    static const KodovaStranka cp1250("windows-1250");
    static const KodovaStranka cp852("IBM852");
    return cislo == 852 ? cp852 : cp1250;
}

} // namespace paradox
