/*
 * Writes issued invoices straight into the FAV and FAVPOL tables for the tests of printed outputs.
 * `FakturaTestu` holds the few values a test varies. `vloz_fakturu` builds a complete header from
 * them with fixed dates, address, rates and zeroed rounding, inserts it, and then inserts one item
 * linked by the returned header ID. Columns given in `dalsi` replace or extend the header before
 * it is written.
 */
#pragma once
// An open company with issued invoices written straight into FAV and FAVPOL, as a saved
// invoice leaves them: what the tests of the invoice outputs print.
#include "otevrena_firma.h"

#include <QDate>
#include <QVariantMap>

struct FakturaTestu {
    QString cfa;
    qint64 vs = 0;
    QString odberatel;
    double celkem = 0;
    QString ucet = QStringLiteral("123456789");
    QString kod_banky = QStringLiteral("0800");
    // Due date used unless a test sets its own; the issue and tax dates are fixed at 1 March 2023.
    QDate splatnost = QDate(2023, 3, 15);
    QVariantMap dalsi = {}; // further columns of FAV
};

class FirmaSFakturami : public OtevrenaFirma {
protected:
    // The invoice with one item of its whole total at 21 % (base and VAT split as the item
    // computation does).
    int vloz_fakturu(const FakturaTestu& f)
    {
        // 0.1736 approximates the VAT share of a 21 % gross (21/121). For 1210: 1210 × 0.1736 =
        // 210.056, ×100 = 21005.6, rounded to 21006, giving 210.06 VAT and a base of 1149.94.
        const double dph = qRound(f.celkem * 0.1736 * 100) / 100.0;
        QVariantMap hlavicka{{"CFA", f.cfa},
                             {"VS", f.vs},
                             {"KS", QStringLiteral("0308")},
                             {"BAN_UCET", f.ucet},
                             {"BAN_KOD", f.kod_banky},
                             {"D_VY", QDate(2023, 3, 1)},
                             {"D_PL", QDate(2023, 3, 1)},
                             {"D_SP", f.splatnost},
                             {"ZPUSOB_UHRADY", QStringLiteral("Převodem")},
                             {"ADR_NAZEV", f.odberatel},
                             {"ADR_ULICE", QStringLiteral("Dlouhá 12")},
                             {"ADR_MESTO", QStringLiteral("Benešov")},
                             {"ADR_PSC", QStringLiteral("25601")},
                             {"KNIHA", 1},
                             {"S1", 21},
                             {"S2", 12},
                             {"S3", 0},
                             {"Z0", 0},
                             {"Z1", f.celkem - dph},
                             {"D1", dph},
                             {"V1", f.celkem},
                             {"CELKEM", f.celkem},
                             {"ZBYVA_UHRADIT", f.celkem},
                             {"ZAOKROUHLIT", 0},
                             {"ZAOKROUHLENI", 0},
                             {"UCT_DOKLAD", 0}};
        // Inserted after the defaults, so a key in `dalsi` overwrites the default column of the
        // same name.
        for (auto it = f.dalsi.cbegin(); it != f.dalsi.cend(); ++it)
            hlavicka.insert(it.key(), it.value());
        // The header ID links the item through ID_FAV and is returned for the test to address the
        // invoice.
        const int id = vloz(QStringLiteral("FAV"), hlavicka);
        // The item carries the whole total, so its base, VAT and total match the header's rate-1
        // sums.
        vloz(QStringLiteral("FAVPOL"), {{"ID_FAV", id},
                                        {"KOD", QStringLiteral("P-") + f.cfa},
                                        {"NAZEV", QStringLiteral("Služba k faktuře ") + f.cfa},
                                        {"MNOZSTVI", 1},
                                        {"MJ", QStringLiteral("kusů")},
                                        {"JEDN_CENA", f.celkem},
                                        {"TYP_CENY", 1},
                                        {"SAZBADPH", 21},
                                        {"SLEVA", 0},
                                        {"TYP_SLEVY", 0},
                                        {"ZAKLAD", f.celkem - dph},
                                        {"DPH", dph},
                                        {"VCETNE", f.celkem},
                                        {"TYP", 0}});
        return id;
    }
};
