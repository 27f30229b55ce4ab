#pragma once
// The user's registry: on this platform an INI file in the user's configuration folder,
// with the registry key as the section and the value names as keys.
#include <QString>
#include <optional>

class Registr {
public:
    explicit Registr(QString soubor) : soubor_(std::move(soubor)) {}
    std::optional<QString> cti(const QString& klic, const QString& nazev) const;
    bool zapis(const QString& klic, const QString& nazev, const QString& hodnota) const;

private:
    QString soubor_;
};
