#pragma once
// An open company with one document of each kind and a partner from the address book,
// and the previous version's data folder that the company's value points to, still
// without a journal.
#include "accounting/zauctovani.h"
#include "otevrena_firma.h"
#include "paradox_fixture.h"

#include <QDir>

class FirmaSDoklady : public OtevrenaFirma {
protected:
    static constexpr int id_faktury = 601;
    static constexpr int id_prijate = 602;
    static constexpr int id_pokladny = 603;
    static constexpr int cislo_partnera = 1007;

    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        if (HasFatalFailure())
            return;
        slozka_dat = domov.cesta(QStringLiteral("T7/DATA"));
        ASSERT_TRUE(QDir().mkpath(slozka_dat));
        ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("fir_dir_dat_tarvel7"), QDate(), slozka_dat).ok());
        const QString adresa = QStringLiteral("ADR_NAZEV, ADR_KONTAKT, ADR_ULICE, ADR_MESTO, ADR_DIC");
        const QString partner = QStringLiteral("'Zemědělské družstvo Úžice a společníci', 'provozovna Dolní Řepy', "
                                               "'Návesní 15', 'Úžice', 'CZ12345678'");
        for (const QString& sql : {
                 QStringLiteral("INSERT INTO ADRESY (ID, CISLO, FIRMA) VALUES (501, %1, 'Družstvo')").arg(cislo_partnera),
                 QStringLiteral("INSERT INTO FAV (ID, CFA, VS, KS, D_VY, D_PL, D_SP, ZPUSOB_UHRADY, ID_ADR, BAN_UCET, BAN_KOD, "
                                "UCT_DOKLAD, %1) VALUES (%2, 'FV2026015', 2026015, '0308', '2026-04-28', '2026-04-30', "
                                "'2026-05-12', 'převodem', 501, '19-123456789', '0800', 0, %3)")
                     .arg(adresa)
                     .arg(id_faktury)
                     .arg(partner),
                 QStringLiteral("INSERT INTO FAP (ID, CFA, DOKLAD, VS, KS, D_VY, D_PL, D_SP, ZPUSOB_UHRADY, ID_ADR, "
                                "UCT_DOKLAD, %1) VALUES (%2, 'DF-77', '77', 77, '0308', '2026-04-02', '2026-04-01', "
                                "'2026-04-20', 'převodem', 501, 0, %3)")
                     .arg(adresa)
                     .arg(id_prijate)
                     .arg(partner),
                 QStringLiteral("INSERT INTO POK (ID, CISLO, DOKLAD, D_VY, D_PL, ID_ADR, UCT_DOKLAD, %1) VALUES "
                                "(%2, 'P2026/15', '15', '2026-04-03', '2026-04-04', 501, 0, %3)")
                     .arg(adresa)
                     .arg(id_pokladny)
                     .arg(partner),
             })
            ASSERT_EQ(proved(dm.dbData(), sql), QString()) << sql.toStdString();
    }

    DokladUctovani doklad(DruhDokladu druh, int id)
    {
        const auto nacteny = nacti_doklad(dm.dbData(), druh, id);
        EXPECT_TRUE(nacteny.ok()) << nacteny.chyba().toStdString();
        return nacteny ? *nacteny : DokladUctovani{};
    }

    // A balanced invoice: receivable against revenue and VAT.
    static QList<PolozkaUctovani> navrh()
    {
        PolozkaUctovani pohledavka;
        pohledavka.su = 311;
        pohledavka.md = 12100;
        pohledavka.text = QStringLiteral("Faktura FV2026015");
        PolozkaUctovani dph;
        dph.su = 343;
        dph.au = 121;
        dph.dal = 2100;
        dph.sazba = 21;
        dph.zaklad = 10000;
        dph.dan = 2100;
        dph.kod = 1;
        dph.sekce = QStringLiteral("A.4.");
        PolozkaUctovani trzba;
        trzba.su = 602;
        trzba.dal = 10000;
        trzba.st = 3;
        trzba.sazba = 0;
        return {pohledavka, dph, trzba};
    }

    QString slozka_dat;
};
