// The archive copy's file name: whatever a customer is called, one plain file of the folder
// that Windows and Linux can both hold.
#include "invoicing/tisky_faktur.h"

#include "gtest_qt.h"
#include <gtest/gtest.h>

// Every case goes through the same call, so one table covers what the archive file name does with
// ordinary, padded, path-like, forbidden, control, overlong, dot-only and device-like input.
TEST(ArchivFaktur, FileNameIsOnePlainFileWhateverTheCustomerIsCalled)
{
    // The phrase is 20 characters, so ten copies give 200. The expected name keeps only the first
    // 50 of them, "Zemědělské družstvo Zemědělské družstvo Zemědělské", and that cut happens to
    // fall at the end of a word.
    const QString dlouhy = QStringLiteral("Zemědělské družstvo ").repeated(10); // 200 characters
    // Each row gives a label, the invoice number, the customer and the exact expected name. When
    // the customer part comes out empty the hyphen goes too ("2023001.pdf"). When both parts are
    // empty the name falls back to "faktura.pdf". "con" gains an underscore, and with no number
    // there is no leading hyphen.
    const struct {
        const char* pripad;
        QString cfa, odberatel, nazev;
    } pripady[] = {
        {"plain", QStringLiteral("2023001"), QStringLiteral("Novák s.r.o."), QStringLiteral("2023001-Novák s.r.o.pdf")},
        {"blanks around", QStringLiteral(" 2023001 "), QStringLiteral("   Novák   "), QStringLiteral("2023001-Novák.pdf")},
        {"parent folder", QStringLiteral("2023001"), QStringLiteral("../x"), QStringLiteral("2023001-_x.pdf")},
        {"every forbidden character", QStringLiteral("2023001"), QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"),
         QStringLiteral("2023001-a_b_c_d_e_f_g_h_i_j.pdf")},
        {"control characters", QStringLiteral("2023001"), QStringLiteral("a\tb\nc") + QChar(0x7F) + QStringLiteral("d"),
         QStringLiteral("2023001-a_b_c_d.pdf")},
        {"200 characters", QStringLiteral("2023001"), dlouhy,
         QStringLiteral("2023001-Zemědělské družstvo Zemědělské družstvo Zemědělské.pdf")},
        {"only dots", QStringLiteral("2023001"), QStringLiteral("....."), QStringLiteral("2023001.pdf")},
        {"only blanks", QStringLiteral("2023001"), QStringLiteral("     "), QStringLiteral("2023001.pdf")},
        {"a number with a slash", QStringLiteral("FV2023/0012"), QStringLiteral("Novák"),
         QStringLiteral("FV2023_0012-Novák.pdf")},
        {"a number of dots and no name", QStringLiteral(".."), QStringLiteral(" . "), QStringLiteral("faktura.pdf")},
        {"no number, a device name", QString(), QStringLiteral("con"), QStringLiteral("con_.pdf")},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.pripad);
        const QString nazev = nazev_archivu_faktury(p.cfa, p.odberatel);
        EXPECT_EQ(nazev, p.nazev);
        // This check does not depend on the expected string: no result may contain either path
        // separator or start with a dot.
        EXPECT_FALSE(nazev.contains(QLatin1Char('/')) || nazev.contains(QLatin1Char('\\')) || nazev.startsWith(QLatin1Char('.')));
        // 73 = number up to 18 characters + hyphen + customer up to 50 + ".pdf".
        EXPECT_LE(nazev.size(), 18 + 1 + 50 + 4);
    }
}
