#pragma once
// Triple DES (ECB) codec for the database credentials kept in the settings file.
// The key is derived from a passphrase; the cipher text is stored as upper-case hex.
#include <QByteArray>
#include <QString>
#include <optional>

class Codec {
public:
    explicit Codec(const QString& passphrase);
    QString zasifruj(const QString& text) const;
    // Empty optional when the text is not a cipher text of this key.
    std::optional<QString> desifruj(const QString& sifra) const;

private:
    QByteArray klic_;
};
