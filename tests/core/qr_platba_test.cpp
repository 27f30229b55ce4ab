// The payment QR text of an invoice: its exact form, the accounts that give none, and real
// payment strings rebuilt from their account, amount and symbols.
#include "core/qr_platba.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

namespace {

QrPlatba platba()
{
    return QrPlatba{QStringLiteral("123456789"), QStringLiteral("0800"), 1210, QDate(2023, 3, 15), 2023001,
                    QStringLiteral("0308")};
}

// The key-value pairs after the header "SPD*1.0".
QMap<QString, QString> pary(const QString& text)
{
    QMap<QString, QString> vysledek;
    const QStringList casti = text.split(QLatin1Char('*'), Qt::SkipEmptyParts);
    for (const QString& cast : casti.mid(2)) {
        const qsizetype dvojtecka = cast.indexOf(QLatin1Char(':'));
        vysledek.insert(cast.left(dvojtecka), cast.mid(dvojtecka + 1));
    }
    return vysledek;
}

} // namespace

TEST(QrPlatba, TextOfAnInvoice)
{
    const struct {
        const char* nazev;
        void (*zmena)(QrPlatba&);
        const char* text;
    } pripady[] = {
        {"whole crowns", [](QrPlatba&) {},
         "SPD*1.0*ACC:CZ7508000000000123456789*AM:1210*CC:CZK*DT:20230315*MSG:faktura Tarvel*X-VS:2023001*X-KS:0308"},
        {"no trailing zero", [](QrPlatba& p) { p.castka = 1234.50; },
         "SPD*1.0*ACC:CZ7508000000000123456789*AM:1234.5*CC:CZK*DT:20230315*MSG:faktura Tarvel*X-VS:2023001*X-KS:0308"},
        {"two decimals", [](QrPlatba& p) { p.castka = 99.99; },
         "SPD*1.0*ACC:CZ7508000000000123456789*AM:99.99*CC:CZK*DT:20230315*MSG:faktura Tarvel*X-VS:2023001*X-KS:0308"},
        {"amount with binary noise", [](QrPlatba& p) { p.castka = 0.1 + 0.2; },
         "SPD*1.0*ACC:CZ7508000000000123456789*AM:0.3*CC:CZK*DT:20230315*MSG:faktura Tarvel*X-VS:2023001*X-KS:0308"},
        {"account with a prefix, blanks around", [](QrPlatba& p) {
             p.ucet = QStringLiteral(" 19-2000145399 ");
             p.kod_banky = QStringLiteral("0800 ");
         },
         "SPD*1.0*ACC:CZ6508000000192000145399*AM:1210*CC:CZK*DT:20230315*MSG:faktura Tarvel*X-VS:2023001*X-KS:0308"},
        {"empty or unusable symbols and date left out", [](QrPlatba& p) {
             p.vs = 0;
             p.ks = QStringLiteral("03*8");
             p.splatnost = QDate();
         },
         "SPD*1.0*ACC:CZ7508000000000123456789*AM:1210*CC:CZK*MSG:faktura Tarvel"},
    };
    for (const auto& p : pripady) {
        QrPlatba vstup = platba();
        p.zmena(vstup);
        const Vysledek<QString> text = text_qr_platby(vstup);
        ASSERT_TRUE(text.ok()) << p.nazev << ": " << text.chyba().toStdString();
        EXPECT_EQ(*text, QString::fromLatin1(p.text)) << p.nazev;
    }
}

TEST(QrPlatba, NoTextWithoutAnAccountOrAnAmount)
{
    const struct {
        const char* nazev;
        const char* ucet;
        const char* banka;
        double castka;
        const char* chyba;
    } pripady[] = {
        {"no account", "  ", "0800", 1210, "Faktura nemá vyplněný bankovní účet, QR platbu nelze vytvořit."},
        {"letters", "ucet", "0800", 1210, "Bankovní účet „ucet/0800“ není platné číslo účtu, QR platbu nelze vytvořit."},
        {"all zeros", "000-0000", "0800", 1210, "Bankovní účet „000-0000/0800“ není platné číslo účtu, QR platbu nelze vytvořit."},
        {"too long", "12345678901", "0800", 1210, "Bankovní účet „12345678901/0800“ není platné číslo účtu, QR platbu nelze vytvořit."},
        {"prefix too long", "1234567-89", "0800", 1210, "Bankovní účet „1234567-89/0800“ není platné číslo účtu, QR platbu nelze vytvořit."},
        {"no bank code", "123456789", "", 1210, "Bankovní účet „123456789/“ není platné číslo účtu, QR platbu nelze vytvořit."},
        {"short bank code", "123456789", "800", 1210, "Bankovní účet „123456789/800“ není platné číslo účtu, QR platbu nelze vytvořit."},
        {"credit note", "123456789", "0800", -1210, "Faktura nemá kladnou částku k úhradě, QR platbu nelze vytvořit."},
        {"nothing to pay", "123456789", "0800", 0.004, "Faktura nemá kladnou částku k úhradě, QR platbu nelze vytvořit."},
    };
    for (const auto& p : pripady) {
        QrPlatba vstup = platba();
        vstup.ucet = QString::fromLatin1(p.ucet);
        vstup.kod_banky = QString::fromLatin1(p.banka);
        vstup.castka = p.castka;
        const Vysledek<QString> text = text_qr_platby(vstup);
        EXPECT_FALSE(text.ok()) << p.nazev;
        EXPECT_EQ(text.chyba(), QString::fromUtf8(p.chyba)) << p.nazev;
    }
}

TEST(QrPlatba, RebuildsRealPaymentStrings)
{
    // Strings from the test suites of public payment-code libraries, each with the domestic
    // account its IBAN stands for.
    const struct {
        const char* text;
        const char* ucet;
        const char* banka;
    } pripady[] = {
        {"SPD*1.0*ACC:CZ5855000000001265098001*AM:480.50*CC:CZK*RF:1234567890123456*X-VS:1234567890*DT:20120524*"
         "MSG:PLATBA ZA ZBOZI",
         "1265098001", "5500"},
        {"SPD*1.0*ACC:CZ5855000000001265098001*AM:100.55*CC:CZK*X-ID:id*X-PER:5*X-VS:1234567890*X-SS:666*X-KS:5555",
         "1265098001", "5500"},
        {"SPD*1.0*ACC:CZ0608000000192235210247*ALT-ACC:CZ9003000000192235210247,CZ4601000000192235210247*"
         "AM:399.01*CC:CZK*MSG:T-Mobile - QR platba123%C3%A1%C3%A9 %E2%80%B0%2A*RN:T-Mobile Czech Republic a.s.*"
         "X-CUSTOM:ayyy*X-CUSTOM:ayyyy*X-CUSTOM:orang utan*X-SS:11*X-VS:1113334445*",
         "19-2235210247", "0800"},
        {"SPD*1.0*ACC:CZ5207100007210077628031*ALT-ACC:CZ5207100007210077628031,CZ4601000000192235210247*AM:599*"
         "CC:CZK*MSG:T-Mobile - QR platba*X-CUSTOM:orang utan*RN:T-Mobile Czech Republic a.s.*X-VS:1113334445*X-SS:11",
         "721-77628031", "0710"},
        {"SPD*1.0*ACC:CZ0301000000123456789012*AM:1234.56*CC:CZK*X-VS:2016001234*X-KS:0008", "12-3456789012", "0100"},
        {"SPD*1.0*AM:9535.00*X-VS:1234567890*DT:20161216*CC:CZK*ACC:CZ3103000000270016060243*X-INV:SID%2A1.0%2AID:"
         "1963/160/2015%2ADD:20161201%2ATP:0%2AVII:CZ60194383%2AVIR:CZ12345678%2AINI:60194383%2ADUZP:20161201%2A"
         "TB0:1000.00%2AT0:210.00%2ATB1:6500.00%2AT1:975.00%2ANTB:850.00*",
         "27-16060243", "0300"},
    };
    for (const auto& p : pripady) {
        const QMap<QString, QString> vzor = pary(QString::fromUtf8(p.text));
        const QrPlatba vstup{QString::fromLatin1(p.ucet), QString::fromLatin1(p.banka), vzor.value("AM").toDouble(),
                             QDate::fromString(vzor.value("DT"), QStringLiteral("yyyyMMdd")),
                             vzor.value("X-VS").toLongLong(), vzor.value("X-KS")};
        const Vysledek<QString> text = text_qr_platby(vstup);
        ASSERT_TRUE(text.ok()) << p.text;
        EXPECT_TRUE(text->startsWith(QStringLiteral("SPD*1.0*"))) << p.text;
        const QMap<QString, QString> nase = pary(*text);
        for (const char* klic : {"ACC", "CC", "DT", "X-VS", "X-KS"})
            EXPECT_EQ(nase.value(klic), vzor.value(klic)) << klic << " of " << p.text;
        EXPECT_EQ(nase.value("AM").toDouble(), vzor.value("AM").toDouble()) << p.text;
        EXPECT_FALSE(nase.value("AM").endsWith(QLatin1Char('0'))) << p.text;
    }
}
