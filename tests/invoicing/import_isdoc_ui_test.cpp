// The e-invoice import as the program offers it: a refusal is shown and saves nothing, a file
// whose totals differ from its items is saved only when the user agrees to the question that
// names the difference, and a file that agrees is saved without asking.
#include "core/cisla.h"
#include "efaktura_dodavatele.h"
#include "invoicing/import_isdoc_ui.h"
#include "otevrena_firma.h"
#include "uzivatel.h"

#include <QMessageBox>
#include <QTemporaryDir>

namespace {

// importuj runs the import with a file chooser that returns a fixed path and a question handler
// that records each question and answers with a fixed reply. pocet_faktur then shows whether
// anything reached FAP.
class ImportIsdocFormular : public OtevrenaFirma {
protected:
    int pocet_faktur()
    {
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM FAP")) && q.next());
        return q.value(0).toInt();
    }

    std::optional<int> importuj(const QString& cesta, bool odpoved)
    {
        // Clearing the questions makes each check see only the questions from the current import.
        otazky.clear();
        return importuj_isdoc_s_dotazem(
            nullptr, 1, [cesta] { return cesta; },
            [this, odpoved](const QString& otazka) {
                otazky << otazka;
                return odpoved;
            });
    }

    QTemporaryDir slozka;
    QStringList otazky;
};

} // namespace

TEST_F(ImportIsdocFormular, AsksAboutADifferenceAndSavesOnlyWhenTheUserAgrees)
{
    const QString jina_dph = efaktura_dodavatele(QDir(slozka.path()), QStringLiteral("2024-0101"), QStringLiteral("25678906"),
                                                 [](QByteArray& xml) {
                                                     // Overwrites the amount payable inside
                                                     // LegalMonetaryTotal with 10000.00. Searching back
                                                     // from the end of that element finds the total's
                                                     // amount, not an item's. The 15 skips the
                                                     // "<PayableAmount>" tag.
                                                     const qsizetype konec = xml.indexOf("</LegalMonetaryTotal>");
                                                     const qsizetype zacatek = xml.lastIndexOf("<PayableAmount>", konec) + 15;
                                                     xml.replace(zacatek, xml.indexOf('<', zacatek) - zacatek, "10000.00");
                                                 });
    // When the user declines, nothing is saved and the result is nullopt.
    EXPECT_EQ(importuj(jina_dph, false), std::nullopt);
    ASSERT_EQ(otazky.size(), 1);
    EXPECT_TRUE(otazky[0].contains(QStringLiteral("K úhradě: v souboru %1 Kč").arg(format_castka(10000))))
        << otazky[0].toStdString();
    EXPECT_TRUE(otazky[0].endsWith(QStringLiteral("Uložit fakturu 2024-0101 dodavatele Stavby Novák s.r.o. přesto?")));
    EXPECT_EQ(pocet_faktur(), 0);

    const auto id = importuj(jina_dph, true);
    ASSERT_TRUE(id.has_value());
    EXPECT_GT(*id, 0);
    EXPECT_EQ(pocet_faktur(), 1);

    const auto bez_rozdilu = importuj(efaktura_dodavatele(QDir(slozka.path()), QStringLiteral("2024-0102")), false);
    EXPECT_TRUE(bez_rozdilu.has_value());
    EXPECT_TRUE(otazky.isEmpty());
    EXPECT_EQ(pocet_faktur(), 2);
}

TEST_F(ImportIsdocFormular, ARefusedFileIsShownAndNothingIsSaved)
{
    const QString cesta = QDir(slozka.path()).filePath(QStringLiteral("faktura.isdoc"));
    ASSERT_TRUE(uloz_soubor(cesta, "Toto není e-faktura.").ok());
    QString zprava;
    // The handler expects the error box named FChyba, records its text and closes it.
    pri_modalnim_okne([&zprava](QWidget* okno) {
        auto* box = qobject_cast<QMessageBox*>(okno);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName(), QStringLiteral("FChyba"));
        zprava = box->text();
        box->accept();
    });
    EXPECT_EQ(importuj(cesta, true), std::nullopt);
    EXPECT_TRUE(zprava.startsWith(QStringLiteral("Soubor není čitelné XML"))) << zprava.toStdString();
    EXPECT_TRUE(otazky.isEmpty());
    EXPECT_EQ(pocet_faktur(), 0);

    // Cancelling the file dialog does nothing at all.
    EXPECT_EQ(importuj(QString(), true), std::nullopt);
    EXPECT_EQ(pocet_faktur(), 0);
}
