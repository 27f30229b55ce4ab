#include "core/pole_detailu.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;

PoleDetailu pole(D druh, P prazdne = P::Text, bool velka = false)
{
    PoleDetailu p;
    p.druh = druh;
    p.prazdne = prazdne;
    p.velka_pismena = velka;
    return p;
}

// Compares type and nullness too: NULL and "" are different things to store.
void ocekavej(const QVariant& skutecna, const QVariant& ocekavana, const char* nazev)
{
    EXPECT_EQ(skutecna.isNull(), ocekavana.isNull()) << nazev;
    EXPECT_EQ(skutecna.typeId(), ocekavana.typeId()) << nazev;
    EXPECT_EQ(skutecna, ocekavana) << nazev;
}

} // namespace

TEST(PoleDetailu, TextsBecomeTheValuesStored)
{
    const QVariant null_text(QMetaType::fromType<QString>());
    const struct {
        const char* nazev;
        PoleDetailu pole;
        const char* text;
        QVariant ulozeno;
    } pripady[] = {
        {"text trimmed", pole(D::Text), "  Dílna ", QStringLiteral("Dílna")},
        {"empty text stays empty", pole(D::Text), " ", QString()},
        {"empty text stored as NULL", pole(D::Text, P::Null), "", null_text},
        {"upper case", pole(D::Text, P::Text, true), "cz123", QStringLiteral("CZ123")},
        {"memo keeps its blanks", pole(D::Memo), "  a\n b ", QStringLiteral("  a\n b ")},
        {"whole number", pole(D::Cele), " 42 ", 42},
        {"empty number is NULL", pole(D::Cele, P::Null), "", QVariant()},
        {"empty number is 0", pole(D::Cele, P::Nula), "", 0},
        {"coordinate 0 is NULL", pole(D::Cele, P::NulaJeNull), "0", QVariant()},
        {"coordinate kept", pole(D::Cele, P::NulaJeNull), "311", 311},
        {"Czech decimal with spaces", pole(D::Desetinne, P::Nula), "1 250,5", 1250.5},
        {"decimal to four places", pole(D::Desetinne), "0,12345", 0.1235},
        {"empty decimal is 0", pole(D::Desetinne, P::Nula), "", 0.0},
        {"decimal point", pole(D::Desetinne, P::Nula), "3.25", 3.25},
        {"decimal point with thousands", pole(D::Desetinne), "1 250.5", 1250.5},
        {"check box", pole(D::Zaskrtavatko), "1", 1},
        {"unchecked box", pole(D::Zaskrtavatko), "0", 0},
        {"date", pole(D::Datum), "5.3.2024", QDate(2024, 3, 5)},
        {"date with leading zeros", pole(D::Datum), "01.06.2023", QDate(2023, 6, 1)},
        {"two-digit year", pole(D::Datum), "1.6.23", QDate(2023, 6, 1)},
        {"three-digit year is no date", pole(D::Datum), "1.6.202", QVariant(QMetaType::fromType<QDate>())},
        {"no date is a NULL date", pole(D::Datum), "", QVariant(QMetaType::fromType<QDate>())},
        {"nonsense date is a NULL date", pole(D::Datum), "31.2.2024", QVariant(QMetaType::fromType<QDate>())},
    };
    for (const auto& p : pripady)
        ocekavej(ulozena_hodnota(p.pole, QString::fromUtf8(p.text)), p.ulozeno, p.nazev);
}

TEST(PoleDetailu, StoredValuesShowAsTheFieldsTexts)
{
    const struct {
        const char* nazev;
        PoleDetailu pole;
        QVariant hodnota;
        const char* text;
    } pripady[] = {
        {"NULL is empty", pole(D::Cele), QVariant(), ""},
        {"an old 0 coordinate is none", pole(D::Cele, P::NulaJeNull), 0, ""},
        {"a coordinate", pole(D::Cele, P::NulaJeNull), 311, "311"},
        {"a 0 that is a value", pole(D::Cele, P::Nula), 0, "0"},
        {"date", pole(D::Datum), QDate(2024, 3, 5), "5.3.2024"},
        {"decimal with a comma", pole(D::Desetinne), 1250.5, "1250,50"},
        {"padded text trimmed", pole(D::Text), QStringLiteral("AB   "), "AB"},
        {"memo as it is", pole(D::Memo), QStringLiteral(" a\n"), " a\n"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(text_hodnoty(p.pole, p.hodnota), QString::fromUtf8(p.text)) << p.nazev;
}

TEST(PoleDetailu, FieldsAcceptWhatTheirKindCanHoldWhileTyped)
{
    PoleDetailu hodiny = pole(D::Desetinne);
    hodiny.delka = 3;
    hodiny.desetinnych = 2;
    const struct {
        const char* nazev;
        PoleDetailu pole;
        const char* text;
        bool prijato;
    } pripady[] = {
        {"decimal comma", hodiny, "3,25", true},
        {"decimal point", hodiny, "3.25", true},
        {"separator still open", hodiny, "3.", true},
        {"two separators", hodiny, "3.2,5", false},
        {"a letter", hodiny, "3a", false},
        {"too many decimals", hodiny, "3,255", false},
        {"whole number refuses a point", pole(D::Cele), "3.2", false},
        {"date being typed", pole(D::Datum), "01.0", true},
        {"full date", pole(D::Datum), "01.06.2023", true},
        {"short date", pole(D::Datum), "1.6.23", true},
        {"letters in a date", pole(D::Datum), "1.6.2o23", false},
        {"a slash in a date", pole(D::Datum), "1/6/2023", false},
    };
    for (const auto& p : pripady) {
        const QRegularExpression vzor(QRegularExpression::anchoredPattern(vzor_pole(p.pole)));
        EXPECT_EQ(vzor.match(QString::fromUtf8(p.text)).hasMatch(), p.prijato) << p.nazev;
    }
}
