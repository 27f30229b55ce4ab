#include "core/codec.h"

#include <QCryptographicHash>
#include <openssl/evp.h>
#include <memory>

namespace {

std::optional<QByteArray> proved(const QByteArray& klic, const QByteArray& vstup, bool sifrovat)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_des_ede3_ecb(), nullptr,
                                  reinterpret_cast<const unsigned char*>(klic.constData()), nullptr,
                                  sifrovat ? 1 : 0) != 1)
        return std::nullopt;
    QByteArray vystup(vstup.size() + 16, '\0');
    int delka = 0, konec = 0;
    auto* cil = reinterpret_cast<unsigned char*>(vystup.data());
    if (EVP_CipherUpdate(ctx.get(), cil, &delka, reinterpret_cast<const unsigned char*>(vstup.constData()),
                         int(vstup.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), cil + delka, &konec) != 1)
        return std::nullopt;
    vystup.resize(delka + konec);
    return vystup;
}

} // namespace

Codec::Codec(const QString& passphrase)
    : klic_(QCryptographicHash::hash(passphrase.toUtf8(), QCryptographicHash::Sha256).left(24))
{
}

QString Codec::zasifruj(const QString& text) const
{
    const auto sifra = proved(klic_, text.toUtf8(), true);
    return sifra ? QString::fromLatin1(sifra->toHex().toUpper()) : QString();
}

std::optional<QString> Codec::desifruj(const QString& sifra) const
{
    const QByteArray hex = sifra.trimmed().toLatin1();
    const QByteArray data = QByteArray::fromHex(hex);
    if (data.isEmpty() || data.size() % 8 != 0 || data.toHex().toUpper() != hex.toUpper())
        return std::nullopt;
    const auto text = proved(klic_, data, false);
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(*text);
}
