#pragma once
// An open company of the accounting year Y with a stock card "SENO" and issued invoices to
// customers abroad and at home, the filer's values set so that a statement can be filed:
//   FV1 10.2.Y  "de 123.456.789": SENO 1000.40 (goods), transport 200.30 (service), an advance
//               of -500 that takes no part
//   FV2 20.2.Y  "DE123456789":    SENO 99.50
//   FV3  5.3.Y  "ATU12345678":    an item without a code 3000.01 (service)
//   FV4 15.2.Y  "CZ12345678":     SENO 5000, a supply at home
//   FV5  2.4.Y  "SK1234567890":   SENO 700, the second quarter
#include "otevrena_firma.h"

#include <QDate>

class FirmaSeSouhrnnymHlasenim : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        if (HasFatalFailure())
            return;
        vloz(QStringLiteral("CENIK"), {{"NOMENKLATURA", QStringLiteral("SENO")}, {"NAZEV", QStringLiteral("Seno")}});
        const int fv1 = faktura("FV1", 2, 10, QStringLiteral("de 123.456.789"));
        polozka(fv1, QStringLiteral("SENO"), 1000.40);
        polozka(fv1, QStringLiteral("DOPRAVA"), 200.30);
        polozka(fv1, QStringLiteral("SENO"), -500, 2);
        polozka(faktura("FV2", 2, 20, QStringLiteral("DE123456789")), QStringLiteral("SENO"), 99.50);
        polozka(faktura("FV3", 3, 5, QStringLiteral("ATU12345678")), QString(), 3000.01);
        polozka(faktura("FV4", 2, 15, QStringLiteral("CZ12345678")), QStringLiteral("SENO"), 5000);
        polozka(faktura("FV5", 4, 2, QStringLiteral("SK1234567890")), QStringLiteral("SENO"), 700);
        for (const auto& [nazev, hodnota] : {std::pair{"mfcr_c_ufo", "451"}, std::pair{"fir_dic", "CZ12345679"},
                                             std::pair{"mfcr_email", "ucetni@druzstvo.cz"}})
            ASSERT_TRUE(dm.zapis_hodnotu(QString::fromLatin1(nazev), QDate(), QString::fromUtf8(hodnota)).ok());
    }

    int faktura(const char* cfa, int mesic, int den, const QString& dic)
    {
        const QDate plneni(dm.ucetni_rok, mesic, den);
        return vloz(QStringLiteral("FAV"), {{"CFA", QString::fromLatin1(cfa)},
                                            {"VS", 1},
                                            {"KS", QStringLiteral("0308")},
                                            {"D_VY", plneni},
                                            {"D_PL", plneni},
                                            {"D_SP", plneni.addDays(14)},
                                            {"ZPUSOB_UHRADY", QStringLiteral("Převodem")},
                                            {"ADR_NAZEV", QStringLiteral("Odběratel ") + dic},
                                            {"ADR_DIC", dic},
                                            {"UCT_DOKLAD", 0}});
    }

    void polozka(int faktura, const QString& kod, double zaklad, int typ = 0)
    {
        vloz(QStringLiteral("FAVPOL"), {{"ID_FAV", faktura},
                                        {"KOD", kod},
                                        {"NAZEV", kod.isEmpty() ? QStringLiteral("Poradenství") : kod},
                                        {"MNOZSTVI", 1},
                                        {"JEDN_CENA", zaklad},
                                        {"TYP_CENY", 0},
                                        {"SAZBADPH", 0},
                                        {"TYP_SLEVY", 0},
                                        {"ZAKLAD", zaklad},
                                        {"DPH", 0},
                                        {"VCETNE", zaklad},
                                        {"TYP", typ}});
    }
};
