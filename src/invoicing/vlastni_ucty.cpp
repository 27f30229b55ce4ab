/*
 * Declares the list of the company's own bank accounts over table BANKA, ordered by bank code and
 * filterable by it. Its edit dialog limits the characters each field accepts. The dialog's check
 * splits blocking errors from mere warnings.
 */
#include "invoicing/vlastni_ucty.h"

#include "core/kontrolni_cisla.h"
#include "ui/detail.h"

PopisAgendy vlastni_bankovni_ucty()
{
    using D = PoleDetailu::Druh;
    PopisAgendy p;
    p.trida = QStringLiteral("TForm17");
    p.titulek = QStringLiteral("Vlastní bankovní účty");
    p.tabulka = QStringLiteral("BANKA");
    p.select = QStringLiteral("SELECT * FROM BANKA");
    p.razeni = QStringLiteral("ORDER BY KOD_BANKY");
    p.sloupce = {sloupec_agendy("BANKA", "Banka slovy", 200), sloupec_agendy("UCET", "Účet", 150),
                 sloupec_agendy("KOD_BANKY", "Banka", 60), sloupec_agendy("KOD_STATU", "Stát", 50)};
    p.filtry = {filtr_agendy("scKodBanky", "Kód banky", FiltrAgendy::Druh::Obsahuje, "KOD_BANKY")};
    p.sablona = QStringLiteral("fv_banky");
    p.detail = [](QWidget* rodic) {
        // This label covers both the account and the bank code, since the code field is marked
        // vedle and has an empty label of its own.
        PoleDetailu ucet = pole_detailu("UCET", "scUcet", "Účet, Kód banky", D::Text, 20);
        ucet.znaky = QStringLiteral("[0-9-]");
        PoleDetailu kod = pole_detailu("KOD_BANKY", "scKodBanky", "", D::Text, 4);
        kod.znaky = QStringLiteral("[0-9]");
        kod.vedle = true;
        // The state code is kept in capitals and starts as CZ for a new account.
        PoleDetailu stat = pole_detailu("KOD_STATU", "scKodStatu", "Kód státu", D::Text, 4);
        stat.velka_pismena = true;
        stat.vychozi = QStringLiteral("CZ");
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList& varovani) {
            const QString cislo = d.text(QStringLiteral("scUcet")).trimmed();
            const QString kod_banky = d.text(QStringLiteral("scKodBanky")).trimmed();
            if (cislo.isEmpty())
                blokujici << QStringLiteral("Účet musí být vyplněn.");
            if (kod_banky.isEmpty())
                blokujici << QStringLiteral("Kód banky musí být vyplněn.");
            if (d.text(QStringLiteral("scBanka")).trimmed().isEmpty())
                varovani << QStringLiteral("Název banky doporučujeme vyplnit.");
            // A missing account or code blocks saving, but a short code only warns, e.g. "800" can
            // be saved but is flagged.
            if (!kod_banky.isEmpty() && kod_banky.size() < 4)
                varovani << QStringLiteral("Délka Kódu banky by měla být 4.");
            // A failed check digit is only a warning, so an account the check rejects can still be
            // saved.
            if (!cislo.isEmpty() && !cislo_uctu_plati(cislo))
                varovani << QStringLiteral("Číslo účtu %1 nemá správné kontrolní číslice.").arg(cislo);
        };
        return new DetailDialog(QStringLiteral("TForm18"), QStringLiteral("Vlastní bankovní účet"),
                                {pole_detailu("BANKA", "scBanka", "Banka slovy", D::Text, 30), ucet, kod, stat},
                                validace, rodic);
    };
    return p;
}
