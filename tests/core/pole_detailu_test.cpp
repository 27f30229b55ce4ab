#include "core/pole_detailu.h"

#include <QDate>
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
        {"check box", pole(D::Zaskrtavatko), "1", 1},
        {"unchecked box", pole(D::Zaskrtavatko), "0", 0},
        {"date", pole(D::Datum), "5.3.2024", QDate(2024, 3, 5)},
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
