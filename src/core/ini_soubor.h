#pragma once
// A Windows-style INI file kept in file order, with section and key names matched
// case-insensitively as Windows does. Values are raw text (no escaping), so paths with
// backslashes and files written by other programs read back unchanged.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

class IniSoubor {
public:
    // A missing or unreadable file gives an empty INI.
    static IniSoubor nacti(const QString& cesta);
    static IniSoubor z_textu(const QString& text);
    // Written atomically; false when the file cannot be written.
    bool uloz(const QString& cesta) const;
    QString text() const;

    std::optional<QString> hodnota(const QString& sekce, const QString& klic) const;
    QString hodnota(const QString& sekce, const QString& klic, const QString& vychozi) const;
    void nastav(const QString& sekce, const QString& klic, const QString& hodnota);

    bool ma_sekci(const QString& sekce) const;
    QStringList sekce() const;
    QStringList klice(const QString& sekce) const;

private:
    struct Sekce {
        QString nazev;
        QList<QPair<QString, QString>> polozky;
    };
    const Sekce* najdi(const QString& sekce) const;
    QList<Sekce> sekce_;
};
