#pragma once
// Built-in credentials and the credential codec's passphrase. Each is only the default
// of a setting in Nastaveni.ini, section Server, so an installation can change it
// without a new program.
#include <QString>

namespace vychozi_pristup {
inline const QString uzivatel = QStringLiteral("SYSDBA");
inline const QString heslo = QStringLiteral("lucernapo");
inline const QString klic_sifry = QStringLiteral("{7A3C91E4-5B2D-4F18-9C6E-D04B2A8F1E57}");

// Keys of section Server that hold the defaults above.
inline const QString klic_vychozi_uzivatel = QStringLiteral("VychoziUzivatel");
inline const QString klic_vychozi_heslo = QStringLiteral("VychoziHeslo");
inline const QString klic_klic_sifry = QStringLiteral("KlicSifry");
} // namespace vychozi_pristup
