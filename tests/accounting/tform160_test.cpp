/*
 * Checks the journal view opened for one document, where three postings share document number 15.
 * Its filter radio buttons choose between the document's own posting, all postings of the
 * document's origin, or every journal record, each time with the cursor on the last row. A second
 * test removes the journal file while the view is open and expects an error starting "Tabulka "
 * and an empty grid. Each test registers its window handler with az_se_objevi before calling
 * ukaz_zauctovani, and the handler ends the view through acZpet.
 */
#include "accounting/tform160.h"
#include "accounting/uctovani_dokladu.h"
#include "doklad_fixture.h"
#include "gtest_qt.h"
#include "modalni_okna.h"

#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class PohledDeniku : public FirmaSDoklady {
protected:
    // Three postings share document number 15: an older one of the invoice (batch 7), the
    // invoice's current one (batch 8) and a received invoice's under the same batch, so that
    // the document's own view needs origin, batch and number together.
    void SetUp() override
    {
        FirmaSDoklady::SetUp();
        if (HasFatalFailure())
            return;
        // All three postings go into the journal in the data folder, so the records count 1..7 in
        // writing order.
        const DenikT7 denik(slozka_dat);
        // The first proposed line plus a counter-line, giving two records per write.
        const QList<PolozkaUctovani> dva_radky = navrh().mid(0, 1) + QList<PolozkaUctovani>{protiucet(12100)};
        // The older posting takes counters 1 and 2 under batch 7.
        const auto stara = zapis_do_deniku(denik, doklad(DruhDokladu::FakturaVydana, id_faktury), dva_radky,
                                           parametry_firmy(3, 15), [] { return 7; });
        ASSERT_TRUE(stara.ok()) << stara.chyba().toStdString();
        // zauctuj writes the whole proposal under batch 8, counters 3 to 5, which the document's
        // own filter must select.
        const auto aktualni = zauctuj(dm.dbData(), denik, doklad(DruhDokladu::FakturaVydana, id_faktury), navrh(),
                                      parametry_firmy(4, 15), [] { return 8; });
        ASSERT_TRUE(aktualni.ok()) << aktualni.chyba().toStdString();
        // The received invoice's two records, counters 6 and 7, share batch 8 and number 15 and
        // differ from the current posting only in origin.
        const auto prijata = zapis_do_deniku(denik, doklad(DruhDokladu::FakturaPrijata, id_prijate), dva_radky,
                                             parametry_firmy(4, 15), [] { return 8; });
        ASSERT_TRUE(prijata.ok()) << prijata.chyba().toStdString();
    }

    static PolozkaUctovani protiucet(double dal)
    {
        PolozkaUctovani p;
        p.su = 604;
        p.dal = dal;
        return p;
    }

    static void vyber(QWidget* okno, const QString& filtr)
    {
        // The radio button is matched by its exact text; when none matches, a non-fatal failure is
        // recorded and the test goes on.
        for (QRadioButton* volba : okno->findChild<QGroupBox*>(QStringLiteral("scFiltr"))->findChildren<QRadioButton*>())
            if (volba->text() == filtr) {
                volba->click();
                return;
            }
        ADD_FAILURE() << "no filter " << filtr.toStdString();
    }

    static QString bunka(const QTableView* mrizka, int radek, int sloupec)
    {
        // The display text of the cell, as the grid shows it.
        return mrizka->model()->index(radek, sloupec).data().toString();
    }
};

} // namespace

TEST_F(PohledDeniku, FiltersSelectTheDocumentsPostingItsOriginOrEverythingWithTheCursorOnTheLastRecord)
{
    az_se_objevi(QStringLiteral("Form160"), [](QWidget* okno) {
        EXPECT_EQ(okno->windowTitle(), QStringLiteral("Účetní deník"));
        auto* grDenik = okno->findChild<QTableView*>(QStringLiteral("grDenik"));
        ASSERT_TRUE(grDenik);
        EXPECT_EQ(okno->findChild<QGroupBox*>(QStringLiteral("scFiltr"))->title(), QStringLiteral("Filtr"));

        QStringList titulky;
        for (int s = 0; s < grDenik->model()->columnCount(); ++s)
            titulky << grDenik->model()->headerData(s, Qt::Horizontal).toString();
        EXPECT_EQ(titulky.join(QLatin1Char('|')),
                  QStringLiteral("#|Měs|Rok|Dávka|Zúčtováno|Doklad|SU|AU|St|Výk|MD|DAL|Text|Číslo faktury|KJ|NJ1|NJ2|"
                                 "Původ|Zapsáno|Vystaveno|Splatno|Číslo adr.|Název|Dodatek|Ulice|Obec|Částka|Plnění|"
                                 "Kód1|DPH1|Základ1|Kód2|DPH2|Základ2|Doklad DPH|Kod3|DPH3|Základ3|DIČ|Banka|KH sekce|"
                                 "Přijetí|KH předmět|KH režim|KH poměr|KH §44"));

        // "Aktuální záznam" is where the view opens; the records are counted 1..7 in the
        // order they were written.
        const struct {
            const char* filtr;
            QStringList pocitadla;
        } pripady[] = {
            {"Aktuální záznam", {"3", "4", "5"}},
            {"Všechna zaúčtování", {"1", "2", "3", "4", "5"}},
            {"Všechny záznamy", {"1", "2", "3", "4", "5", "6", "7"}},
            {"Aktuální záznam", {"3", "4", "5"}},
        };
        // The first case is not clicked because the view opens on it, and the last case checks
        // that going back restores the three records.
        bool prvni = true;
        for (const auto& p : pripady) {
            const QString filtr = QString::fromUtf8(p.filtr);
            if (!prvni)
                vyber(okno, filtr);
            prvni = false;
            QStringList pocitadla;
            for (int r = 0; r < grDenik->model()->rowCount(); ++r)
                pocitadla << bunka(grDenik, r, DenikT7::popis().index(&ZaznamDeniku::pocitadlo));
            EXPECT_EQ(pocitadla, p.pocitadla) << p.filtr;
            // After each filter, the cursor is on the last row, index count minus one.
            EXPECT_EQ(grDenik->currentIndex().row(), p.pocitadla.size() - 1) << p.filtr;
            // filtr() reports AktualniZaznam exactly when that button is chosen.
            EXPECT_EQ(static_cast<TForm160*>(okno)->filtr() == FiltrDeniku::AktualniZaznam,
                      filtr == QStringLiteral("Aktuální záznam"));
        }

        // The receivable line of the current posting, as the journal holds it.
        EXPECT_EQ(bunka(grDenik, 0, DenikT7::popis().index(&ZaznamDeniku::davka)), QStringLiteral("8"));
        // Amounts show two decimals with a no-break space between thousands.
        EXPECT_EQ(bunka(grDenik, 0, DenikT7::popis().index(&ZaznamDeniku::kcs_md)), QStringLiteral("12\u00A0100,00"));
        EXPECT_EQ(bunka(grDenik, 0, DenikT7::popis().index(&ZaznamDeniku::kcs_dal)), QStringLiteral("0,00"));
        EXPECT_EQ(bunka(grDenik, 0, DenikT7::popis().index(&ZaznamDeniku::datum_zuctovani)), QStringLiteral("30.4.2026"));
        EXPECT_EQ(bunka(grDenik, 0, DenikT7::popis().index(&ZaznamDeniku::cfa)), QStringLiteral("2026015"));
        EXPECT_EQ(bunka(grDenik, 0, DenikT7::popis().index(&ZaznamDeniku::puvod)), QStringLiteral("T8FV"));
        // The name as the journal holds it, 30 characters long.
        EXPECT_EQ(bunka(grDenik, 0, DenikT7::popis().index(&ZaznamDeniku::a1)), QStringLiteral("Zemědělské družstvo Úžice a sp"));
        EXPECT_EQ(bunka(grDenik, 1, DenikT7::popis().index(&ZaznamDeniku::kh_sekce)), QStringLiteral("A.4."));
        EXPECT_EQ(bunka(grDenik, 1, DenikT7::popis().index(&ZaznamDeniku::kh_44zdph)), QStringLiteral("Ne"));
        // Closing the view lets ukaz_zauctovani return.
        spust(okno, "acZpet");
    });
    ukaz_zauctovani(nullptr, DruhDokladu::FakturaVydana, id_faktury);
}

TEST_F(PohledDeniku, AJournalThatCannotBeReadIsNamedAndLeavesNoRecordsOfAnotherFilter)
{
    // A document never posted still shows its kind's postings on request.
    const QString soubor = slozka_dat + QStringLiteral("/Ucet/Uctovano.DB");
    az_se_objevi(QStringLiteral("Form160"), [soubor](QWidget* okno) {
        auto* grDenik = okno->findChild<QTableView*>(QStringLiteral("grDenik"));
        // The document's own filter finds no records here.
        EXPECT_EQ(grDenik->model()->rowCount(), 0);
        vyber(okno, QStringLiteral("Všechna zaúčtování"));
        // The two received-invoice records, counters 6 and 7, with the cursor on the second.
        EXPECT_EQ(grDenik->model()->rowCount(), 2);
        EXPECT_EQ(grDenik->currentIndex().row(), 1);

        // Removing the journal file while the view is open makes the next filter's read fail.
        ASSERT_TRUE(QFile::remove(soubor));
        // The error handler is registered before the click that raises it and accepts the box.
        az_se_objevi(QStringLiteral("FChyba"), [](QWidget* chyba) {
            EXPECT_TRUE(static_cast<QMessageBox*>(chyba)->text().startsWith(QStringLiteral("Tabulka ")))
                << static_cast<QMessageBox*>(chyba)->text().toStdString();
            static_cast<QMessageBox*>(chyba)->accept();
        });
        vyber(okno, QStringLiteral("Všechny záznamy"));
        // After the failed read, the grid is empty rather than still showing the previous filter's
        // two records.
        EXPECT_EQ(grDenik->model()->rowCount(), 0);
        spust(okno, "acZpet");
    });
    ukaz_zauctovani(nullptr, DruhDokladu::FakturaPrijata, id_prijate);
}
