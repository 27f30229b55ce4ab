// The stock forms as a user works them: the movement types with their computed columns and
// checks, the movements filtered, ordered and corrected through TForm118, and the stock
// invoicing cancelled through TForm161.
#include "accounting/modalni_okna.h"
#include "invoicing/hledani_v_seznamu.h"
#include "invoicing/tform113.h"
#include "invoicing/tform117.h"
#include "invoicing/tform161.h"
#include "otevrena_firma.h"
#include "report/sestava.h"
#include "report/vysazeni.h"
#include "ui/pole_data.h"
#include "ui/detail.h"
#include "uzivatel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace {

class SkladUi : public OtevrenaFirma {
protected:
    // Inserts one stock movement dated the 10th of the given month of 2023 and returns what vloz
    // returns, which the browser test compares with the list's current ID. Quantity, price and
    // balances are the same in every row (12.5 × 1234.5 = 15431.25 in CELKEM_KC), so rows differ
    // only by period, type, store, group, nomenclature, name, invoice and customer.
    int pohyb(int obdobi, int druh, int sklad, int mat_sk, const char* nomenklatura, const char* nazev,
              const char* faktura = "", int odberatel = 0)
    {
        return vloz(QStringLiteral("POHYBY"),
                    {{QStringLiteral("UCETNI_OBDOBI"), obdobi}, {QStringLiteral("POHYB"), druh},
                     {QStringLiteral("DATUM"), QDate(2023, obdobi, 10)}, {QStringLiteral("SKLAD"), sklad},
                     {QStringLiteral("MAT_SK"), mat_sk}, {QStringLiteral("NOMENKLATURA"), QString::fromUtf8(nomenklatura)},
                     {QStringLiteral("NAZEV"), QString::fromUtf8(nazev)}, {QStringLiteral("MNOZSTVI"), 12.5},
                     {QStringLiteral("CENA"), 1234.5}, {QStringLiteral("CELKEM_KC"), 15431.25},
                     {QStringLiteral("STAV_MNO"), 100.25}, {QStringLiteral("STAV_KC"), 99999.99},
                     {QStringLiteral("ODBERATEL"), odberatel}, {QStringLiteral("CIS_FA"), QString::fromUtf8(faktura)}});
    }

    // The grid as shown: each row's cells joined by "|".
    static QStringList mrizka(const AgendaForm& agenda, const QList<int>& sloupce)
    {
        QStringList radky;
        // Reads the model rather than the widgets, one string per row in the model's order, so the
        // expected lists check both the content and the order.
        for (int r = 0; r < agenda.model()->rowCount(); ++r) {
            QStringList bunky;
            for (int s : sloupce)
                bunky << agenda.model()->index(r, s).data().toString().replace(QChar(0xA0), QLatin1Char(' '));
            radky << bunky.join(QLatin1Char('|'));
        }
        return radky;
    }

    QString sloupec_db(const QString& sql)
    {
        QSqlQuery q(dm.dbData());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void; the database's error text is attached to the failure.
        EXPECT_TRUE(q.exec(sql) && q.next()) << q.lastError().text().toStdString();
        return q.value(0).toString();
    }
};

} // namespace

// The grid computes each type's kind and lists from the company's values; the name filter
// matches the letters' case as typed.
TEST_F(SkladUi, MovementTypesShowTheirComputedColumnsAndFilterByNameAsTyped)
{
    // Types from 50 up count as issues, so 49 shows Příjem and 50 to 55 show Výdej.
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("idx4_vydej_zacina"), {}, QStringLiteral("50")).ok());
    // 51 and the range 55-58 give ANO in the fourth column to 51 and 55 only; 54 falls between
    // them.
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("idx4_nevyfakturovane_dodavky"), {}, QStringLiteral("51,55-58")).ok());
    // The range 49-50 gives ANO in the fifth column to 49 and 50 only.
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("idx4_povinne_vykony"), {}, QStringLiteral("49-50")).ok());
    for (const auto& [kod, nazev] : {std::pair{55, "Prodej"}, std::pair{49, "Nákup"}, std::pair{50, "Spotřeba"},
                                    std::pair{51, "prodej B"}, std::pair{54, "Manko"}})
        vloz(QStringLiteral("DRUH_POH"), {{QStringLiteral("POHYB"), kod}, {QStringLiteral("NAZEV"), QString::fromUtf8(nazev)}});
    AgendaForm agenda(druhy_pohybu());
    agenda.show();
    // Rows come ordered by code, not in the order they were inserted above.
    EXPECT_EQ(mrizka(agenda, {0, 1, 2, 3, 4}),
              (QStringList{"49|Nákup|Příjem|ne|ANO", "50|Spotřeba|Výdej|ne|ANO", "51|prodej B|Výdej|ANO|ne",
                           "54|Manko|Výdej|ne|ne", "55|Prodej|Výdej|ANO|ne"}));
    // Only 55 matches, because "prodej B" differs in the case of its first letter.
    napis(agenda.filtr(QStringLiteral("scNazev")), QStringLiteral("Prodej"));
    EXPECT_EQ(mrizka(agenda, {0, 2, 3}), QStringList{"55|Výdej|ANO"});
    // Vše clears the name filter, so the code filter below works on the full list.
    agenda.acVse->trigger();
    napis(agenda.filtr(QStringLiteral("scPohyb")), QStringLiteral("51"));
    EXPECT_EQ(mrizka(agenda, {1}), QStringList{"prodej B"});
}

// A type without a code or name is refused, and so is a code the column cannot hold.
TEST_F(SkladUi, AMovementTypeNeedsACodeThatFitsAndAName)
{
    AgendaForm agenda(druhy_pohybu());
    agenda.show();
    // Each case types a code and a name and records the messages the dialog lists at that point;
    // 32767 is still accepted as a code, 40000 is not.
    const struct {
        const char* pohyb;
        const char* nazev;
        QStringList zpravy;
    } pripady[] = {
        {"", "", {"Pohyb musí být zadán.", "Název musí být zádán."}},
        {"40000", "Prodej", {"Pohyb může být nejvýše 32767."}},
        {"32767", "", {"Název musí být zádán."}},
        {"61", "Převod", {}},
    };
    for (const auto& p : pripady) {
        QStringList zpravy;
        // Registered before acPridat is triggered, because the dialog is modal and the trigger
        // only returns once this handler has closed it.
        pri_modalnim_okne([&](QWidget* okno) {
            auto* dialog = qobject_cast<DetailDialog*>(okno);
            ASSERT_NE(dialog, nullptr);
            napis(dialog->pole(QStringLiteral("scPohyb")), QString::fromUtf8(p.pohyb));
            napis(dialog->pole(QStringLiteral("scNazev")), QString::fromUtf8(p.nazev));
            // Messages are read before saving or leaving, while the dialog still shows them.
            zpravy = dialog->scChyby->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (dialog->acUlozit->isEnabled()) {
                dialog->acUlozit->trigger();
            } else {
                // A yes is prepared in case acZpet asks before leaving, so the refused dialog
                // closes.
                odpovez_pokud_se_pta(true);
                dialog->acZpet->trigger();
            }
        });
        agenda.acPridat->trigger();
        EXPECT_EQ(zpravy, p.zpravy) << p.pohyb;
    }
    // Only the last case was saved; the refused ones left nothing in DRUH_POH.
    EXPECT_EQ(sloupec_db(QStringLiteral("SELECT LIST(POHYB || ' ' || NAZEV) FROM DRUH_POH")), QStringLiteral("61 Převod"));
}

// Every filter set narrows the list further, the text filters ignore case, and each order
// of "Třídění" orders the movements by its columns.
TEST_F(SkladUi, MovementFiltersJoinByAndAndTheOrdersSortAsNamed)
{
    // The movements are numbered 1 to 4 in order of insertion; the ordering cases below use these
    // numbers.
    pohyb(3, 1, 1, 2, "B-200", "Šroub M8");      // 1
    pohyb(2, 51, 2, 1, "A-100", "Šroubovák");    // 2
    pohyb(3, 60, 1, 1, "A-100", "šroub M6", "", 7); // 3
    pohyb(1, 51, 1, 1, "C-300", "Nafta", "", 3); // 4
    const PopisAgendy popis = prohlizeni_pohybu();
    // Returns the chosen column of the matching rows joined by spaces, in the given order.
    const auto najdi = [&](const QString& razeni, const std::function<void(StavFiltru&)>& nastav) {
        return hledej_v_seznamu(dm.dbData(), popis.select, popis.filtry, razeni, QStringLiteral("NOMENKLATURA"), nastav);
    };
    const auto filtr = [&](const char* nazev, const char* text) {
        return [&popis, nazev, text](StavFiltru& s) { s.hodnoty[index_filtru(popis.filtry, nazev)].text = QString::fromUtf8(text); };
    };
    const struct {
        std::vector<std::pair<const char*, const char*>> filtry;
        const char* nalezeno;
    } filtrovani[] = {
        {{}, "C-300 A-100 A-100 B-200"},
        {{{"scNazev", "ŠROUB"}}, "A-100 A-100 B-200"},
        {{{"scNazev", "šroub"}, {"scSklad", "1"}}, "A-100 B-200"},
        {{{"scNazev", "šroub"}, {"scSklad", "1"}, {"scMatSk", "1"}}, "A-100"},
        {{{"scNomenklatura", "a-1"}, {"scSklad", "2"}}, "A-100"},
        {{{"scNomenklatura", "%"}}, ""},
    };
    // With no filters the rows come as choice 0 orders them, 4 3 2 1. "ŠROUB" and "šroub" match
    // the same rows, so case is ignored for Czech letters too. Store 1 then drops movement 2, and
    // group 1 drops movement 1. "%" finds nothing, because no nomenclature contains it, so it is
    // not taken as a wildcard.
    for (const auto& f : filtrovani) {
        const QString nalezeno = najdi(popis.razeni, [&](StavFiltru& s) {
            for (const auto& [nazev, text] : f.filtry)
                filtr(nazev, text)(s);
        });
        EXPECT_EQ(nalezeno, QString::fromUtf8(f.nalezeno)) << f.nalezeno;
    }
    // Choice 0 leaves the rows unsorted; the table below checks seven of the eleven choices.
    ASSERT_EQ(popis.razeni_volby.size(), 11);
    EXPECT_EQ(popis.razeni_volby.first().titulek, QStringLiteral("NETŘÍDĚNO"));
    const struct {
        int volba;
        const char* poradi; // the IDs' order, by the movements' numbers above
    } razeni[] = {
        {0, "4 3 2 1"}, {1, "4 2 3 1"}, {3, "3 1 4 2"}, {4, "2 3 1 4"}, {7, "2 3 1 4"}, {8, "2 1 4 3"}, {10, "2 4 3 1"},
    };
    QSqlQuery prvni(dm.dbData());
    // IDs are mapped back to the numbers 1 to 4 by subtracting MIN(ID) - 1, so the first movement
    // inserted reads as 1.
    ASSERT_TRUE(prvni.exec(QStringLiteral("SELECT MIN(ID) - 1 FROM POHYBY")) && prvni.next());
    const int pred = prvni.value(0).toInt();
    for (const auto& r : razeni) {
        // Returns the ID column instead of NOMENKLATURA, so rows with the same nomenclature can be
        // told apart; no filters are set.
        const QString ids = hledej_v_seznamu(dm.dbData(), popis.select, popis.filtry, popis.razeni_volby[r.volba].razeni,
                                             QStringLiteral("ID"), [](StavFiltru&) {});
        QStringList poradi;
        for (const QString& id : ids.split(QLatin1Char(' ')))
            poradi << QString::number(id.toInt() - pred);
        EXPECT_EQ(poradi.join(QLatin1Char(' ')), QString::fromUtf8(r.poradi)) << popis.razeni_volby[r.volba].titulek.toStdString();
    }
}

// The browser lists, filters and opens a movement; TForm118 shows the card's data, saves the
// text typed, and the row shows it again with its quantities as they were.
TEST_F(SkladUi, TheBrowserOpensAMovementAndSavesItsText)
{
    // The movement with invoice FV1 is the one the name filter later hides.
    pohyb(3, 51, 1, 2, "SROUB8", "Šroub M8", "FV1");
    const int nafta = pohyb(3, 60, 1, 1, "NAFTA", "Motorová nafta");
    // Renames the first indication caption; the other three keep their default captions, as the
    // check below shows.
    ASSERT_TRUE(dm.zapis_hodnotu(QStringLiteral("idx4_indikace1"), {}, QStringLiteral("Stroj")).ok());
    AgendaForm agenda(prohlizeni_pohybu());
    agenda.show();
    // The browser only corrects movements: adding is hidden and deleting is disabled.
    EXPECT_FALSE(agenda.acPridat->isVisible());
    EXPECT_FALSE(agenda.acSmazat->isEnabled());
    EXPECT_NE(agenda.findChild<QAction*>(QStringLiteral("acStavSkladu")), nullptr);
    EXPECT_EQ(agenda.model()->rowCount(), 2);
    napis(agenda.filtr(QStringLiteral("scNazev")), QStringLiteral("nafta"));
    ASSERT_EQ(agenda.model()->rowCount(), 1);
    // Columns by index: period, type, nomenclature, name, quantity, price, total and STAV_KC,
    // shown with a decimal comma and grouped thousands.
    EXPECT_EQ(mrizka(agenda, {0, 1, 5, 6, 9, 10, 11, 16}),
              QStringList{"3|60|NAFTA|Motorová nafta|12,5|1 234,50|15 431,25|99 999,99"});

    QStringList karta;
    QString indikace;
    pri_modalnim_okne([&](QWidget* okno) {
        auto* dialog = qobject_cast<DetailDialog*>(okno);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("Form118"));
        for (const char* nazev : {"lbNazev", "lbMnozstvi", "lbCena", "lbCelkem"})
            karta << qobject_cast<QLabel*>(dialog->pole(QString::fromLatin1(nazev)))->text().replace(QChar(0xA0), QLatin1Char(' '));
        // Indication captions are found through their buddies, the scInd fields, in the order
        // findChildren returns them.
        for (const QLabel* popisek : dialog->findChildren<QLabel*>())
            if (popisek->buddy() && popisek->buddy()->objectName().startsWith(QStringLiteral("scInd")))
                indikace += popisek->text() + QLatin1Char('|');
        auto* text = qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scText")));
        // Empties the field first, so the saved value is exactly the text typed.
        text->clear();
        napis(text, QStringLiteral("Jarní setí"));
        dialog->acUlozit->trigger();
    });
    // acOpravit opens Form118 modally on the current, filtered row, and the handler above runs
    // inside this call.
    agenda.acOpravit->trigger();
    EXPECT_EQ(karta, (QStringList{"Název: Motorová nafta", "Množství: 12,5", "Skladová cena: 1 234,50",
                                  "Cena celkem: 15 431,25"}));
    EXPECT_EQ(indikace, QStringLiteral("Stroj|Indikace 2|Indikace 3|Indikace 4|"));
    // After saving, the list stays on the same movement.
    EXPECT_EQ(agenda.aktualni_id(), nafta);
    EXPECT_EQ(agenda.aktualni_zaznam().value(QStringLiteral("TEXT")).toString(), QStringLiteral("Jarní setí"));
    // The quantities come back from the database unchanged, with four decimal places, so saving
    // the text did not rewrite them.
    EXPECT_EQ(sloupec_db(QStringLiteral("SELECT TEXT || '|' || MNOZSTVI || '|' || CENA || '|' || CELKEM_KC || '|' || "
                                        "STAV_MNO || '|' || STAV_KC FROM POHYBY WHERE NOMENKLATURA = 'NAFTA'")),
              QStringLiteral("Jarní setí|12.5000|1234.5000|15431.2500|100.2500|99999.9900"));
}

// "Zrušit skladové karty" waits for a number; then the movements of the month lose it after
// the user has seen their count, and a number nobody carries is said so.
TEST_F(SkladUi, CancellingTheInvoicingAsksWithTheCountAndClearsTheMonth)
{
    // Three movements of month 3 and one of month 4 carry invoice 1234, and only the month-3 ones
    // should lose it.
    for (int i = 0; i < 3; ++i)
        pohyb(3, 51, 1, 1, "A", "Zboží", "1234");
    pohyb(4, 51, 1, 1, "A", "Zboží", "1234");
    TForm161 dialog;
    dialog.show();
    EXPECT_EQ(dialog.scMesic->count(), 12);
    EXPECT_EQ(dialog.scMesic->itemText(0), QStringLiteral("Leden"));
    // The month defaults to the current one, so this check follows the day the test runs.
    EXPECT_EQ(dialog.scMesic->currentIndex(), QDate::currentDate().month() - 1);
    // The action is enabled only once the number has a non-space character; " 1" counts.
    for (const auto& [text, povoleno] : {std::pair{"", false}, std::pair{"   ", false}, std::pair{" 1", true}}) {
        dialog.scFaktura->setText(QString::fromUtf8(text));
        EXPECT_EQ(dialog.acZrusit->isEnabled(), povoleno) << '"' << text << '"';
    }

    // Index 2 is the third month, which matches the period 3 given to pohyb.
    dialog.scMesic->setCurrentIndex(2);
    dialog.scFaktura->setText(QStringLiteral("1234"));
    QString otazka, oznameni;
    // The notice handler is registered inside the question's handler, before acAno, so it is
    // already waiting when the notice appears after the answer.
    az_se_objevi(QStringLiteral("FDotaz"), [&](QWidget* okno) {
        otazka = okno->findChild<QLabel*>(QStringLiteral("lbOtazka"))->text();
        az_se_objevi(QStringLiteral("FOznameni"), [&](QWidget* zprava) {
            oznameni = qobject_cast<QMessageBox*>(zprava)->text();
            qobject_cast<QMessageBox*>(zprava)->accept();
        });
        spust(okno, "acAno");
    });
    dialog.acZrusit->trigger();
    EXPECT_EQ(otazka, QStringLiteral("Nalezeno 3 záznamů. Chcete je zrušit?"));
    EXPECT_EQ(oznameni, QStringLiteral("Zrušeno záznamů: 3."));
    // Only the month-4 movement keeps its number.
    EXPECT_EQ(sloupec_db(QStringLiteral("SELECT LIST(UCETNI_OBDOBI || ':' || CIS_FA) FROM POHYBY WHERE CIS_FA <> ''")),
              QStringLiteral("4:1234"));

    // A second run finds nothing for month 3, so only a notice appears and no question is asked.
    az_se_objevi(QStringLiteral("FOznameni"), [&](QWidget* zprava) {
        oznameni = qobject_cast<QMessageBox*>(zprava)->text();
        qobject_cast<QMessageBox*>(zprava)->accept();
    });
    dialog.acZrusit->trigger();
    EXPECT_EQ(oznameni, QStringLiteral("Nic nenalezeno."));
}

// "Stav skladu" prints each group with its cards and the group's totals, at the date asked for.
TEST_F(SkladUi, TheStockBalanceReportListsTheCardsByGroupWithTotals)
{
    // One price-list card with an opening stock of 1000 l at 32.5, worth 32 500.
    vloz(QStringLiteral("CENIK"), {{QStringLiteral("SKLAD"), 1}, {QStringLiteral("MAT_SK"), 1},
                                   {QStringLiteral("NOMENKLATURA"), QStringLiteral("NAFTA")},
                                   {QStringLiteral("NAZEV"), QStringLiteral("Motorová nafta")}, {QStringLiteral("MJ"), QStringLiteral("l")},
                                   {QStringLiteral("POC_STAV"), 1000}, {QStringLiteral("CENA_SKLADOVA"), 32.5}});
    pohyb(2, 60, 1, 1, "NAFTA", "Motorová nafta"); // 12,5 l issued for 15 431,25 on 10.2.
    pohyb(3, 1, 2, 4, "KLIN", "Klínový řemen");   // 12,5 received for 15 431,25 on 10.3.
    TFStavSkladu dialog;
    const struct {
        const char* datum;
        const char* skupina;
        QStringList radky;
    } pripady[] = {
        {"28.2.2023", "", {"Materiálová skupina 1", "1|NAFTA|Motorová nafta|l|987,5000|17 068,75",
                           "Skupina 1 celkem (karet: 1)|987,5000|17 068,75", "Sklad celkem|17 068,75"}},
        {"31.3.2023", "4", {"Materiálová skupina 4", "2|KLIN|Klínový řemen||12,5000|15 431,25",
                            "Skupina 4 celkem (karet: 1)|12,5000|15 431,25", "Sklad celkem|15 431,25"}},
    };
    // On 28.2.2023 the February issue counts: 1000 - 12.5 = 987.5 l, and 32 500 - 15 431.25 = 17
    // 068.75. The March receipt of KLIN is after that date and is not listed. With group 4 on
    // 31.3.2023 only KLIN is listed, with an empty unit cell, and the store total is that group's
    // alone.
    for (const auto& p : pripady) {
        dialog.scDatum->setText(QString::fromLatin1(p.datum));
        dialog.scSkupina->setText(QString::fromLatin1(p.skupina));
        // sestava() builds the report from the fields as they stand and returns an error instead
        // of a report when a field is invalid.
        const auto sestava = dialog.sestava();
        ASSERT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
        const auto vysazeni = sestava->vysazej();
        ASSERT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
        // A single list is expected per report here.
        ASSERT_EQ(vysazeni->seznamy.size(), 1);
        QStringList radky;
        for (const RadekSeznamu& r : vysazeni->seznamy.first().radky) {
            QStringList bunky;
            for (const BunkaSeznamu& b : r.bunky)
                bunky << b.text.trimmed().replace(QChar(0xA0), QLatin1Char(' '));
            radky << bunky.join(QLatin1Char('|'));
        }
        EXPECT_EQ(radky, p.radky) << p.datum;
    }
    // 31 February does not exist, so the report is refused with a message rather than built.
    dialog.scDatum->setText(QStringLiteral("31.2.2023"));
    EXPECT_EQ(dialog.sestava().chyba(), QStringLiteral("Zadejte platné datum."));
}
