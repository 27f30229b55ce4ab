// The cash desk's outputs over a real company: the cash document with its partner, items,
// recapitulation, rounded total and who issued it, and the overview of the list.
#include "invoicing/pokladni_doklady.h"
#include "invoicing/tisky_faktur.h"
#include "otevrena_firma.h"
#include "report/datova_sada.h"
#include "report/pdf_text.h"
#include "report/sestava.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TiskyPokladny : public OtevrenaFirma {
protected:
    // Stores a cash document dated 2024-04-02 from the company's cash settings, with the given
    // number, type, partner, street Lhota 27, items and rounding. Returns its id, or 0 after
    // recording the failure.
    int uloz(const char* cislo, const char* typ, const char* partner, QList<PolozkaDokladu> polozky, int zaokrouhlit)
    {
        const auto nastaveni = nacti_nastaveni_pokladny(dm.dbData(), dm.tbGetDefHodnotu);
        EXPECT_TRUE(nastaveni.ok());
        PokladniDoklad d = novy_pokladni_doklad(*nastaveni, QDate(2024, 4, 2), QString::fromLatin1(cislo));
        d.typ = QString::fromLatin1(typ);
        d.adr_nazev = QString::fromUtf8(partner);
        d.adr_ulice = QStringLiteral("Lhota 27");
        d.polozky = std::move(polozky);
        d.soucty.zaokrouhlit = zaokrouhlit;
        const auto id = uloz_pokladni_doklad(dm.dbData(), d);
        EXPECT_TRUE(id.ok()) << id.chyba().toStdString();
        return id.ok() ? *id : 0;
    }

    // Builds an item in "kusů" and lets spocitej_polozku derive its amounts from quantity, unit
    // price and rate.
    static PolozkaDokladu polozka(const char* nazev, double mnozstvi, double cena, double sazba)
    {
        PolozkaDokladu p;
        p.nazev = QString::fromUtf8(nazev);
        p.mnozstvi = mnozstvi;
        p.mj = QStringLiteral("kusů");
        p.jedn_cena = cena;
        p.sazbadph = sazba;
        spocitej_polozku(p);
        return p;
    }

    // Typesets the report, saves it to a temporary PDF and returns its text with whitespace
    // collapsed so wrapped lines still match. The folder is removed on return, after the text has
    // been read.
    QString text_tisku(const Sestava& sestava)
    {
        const auto vysazeni = sestava.vysazej();
        EXPECT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
        QTemporaryDir slozka;
        const QString pdf = slozka.filePath(QStringLiteral("pokladna.pdf"));
        EXPECT_TRUE(vysazeni.ok() && uloz_pdf(*vysazeni, pdf).ok());
        return text_pdf(pdf).simplified();
    }
};

} // namespace

TEST_F(TiskyPokladny, TheCashDocumentAndTheOverviewPrintWhatWasStored)
{
    const int prijem = uloz("POK00012024", "P", "Josef Novák", {polozka("Vejce", 30, 4.5, 12), polozka("Oprava", 1, 1000, 21)}, 2);
    uloz("POK00022024", "V", "Železářství Kovář", {polozka("Šrouby", 1, 99.5, 21)}, 0);
    NastaveniTiskuFaktur nastaveni;
    nastaveni.slozka_sablon = dm.slozka_sablon;
    nastaveni.vystavil_pokladny = QStringLiteral("Jana Horáková");
    // Lists every cash document, with no filter and no bound values.
    const SqlPrikaz seznam{select_pokladny() + QStringLiteral(" ") + razeni_pokladny(0), {}};

    // Doklad prints only prijem, passed as the current id, although the list holds both documents.
    const auto doklad = sestava_pokladny(dm.dbData(), nastaveni, VystupPokladny::Doklad, seznam, prijem);
    ASSERT_TRUE(doklad.ok()) << doklad.chyba().toStdString();
    ASSERT_NE(doklad->sada(QStringLiteral("Pokladna")), nullptr);
    EXPECT_EQ(doklad->sada(QStringLiteral("Pokladna"))->pocet(), 1);
    // 135.00 + 16.20 and 1 000.00 + 210.00: 1 361.20 rounded up
    const QString text = text_tisku(*doklad);
    // 16,20 is 12 % of 30 × 4,50. 0,80 Kč is the rounding added to reach 1 362,00. The issuer
    // comes from vystavil_pokladny.
    for (const char* t : {"Příjmový pokladní doklad č. POK00012024", "Josef Novák", "Lhota 27", "Vejce", "Oprava", "16,20",
                          "210,00", "0,80 Kč", "1 362,00 Kč", "Vystavil: Jana Horáková"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Šrouby"))) << "only the current document";

    // The description is only printed after "Filtr:". The list statement itself has no filter, so
    // both documents appear.
    const auto prehled = sestava_pokladny(dm.dbData(), nastaveni, VystupPokladny::Prehled, seznam, std::nullopt,
                                          QStringLiteral("Typ „Výdajový“"));
    ASSERT_TRUE(prehled.ok()) << prehled.chyba().toStdString();
    const QString seznam_text = text_tisku(*prehled);
    // 1 482,40 is 1 362,00 from the receipt plus 120,40 from the expense document (99,50 and 20,90
    // VAT, with no rounding asked). The overview adds the rounded totals of both types alike.
    for (const char* t : {"Přehled pokladních dokladů", "POK00022024", "Výdajový", "POK00012024", "Příjmový", "Železářství Kovář",
                          "Dokladů: 2", "1 482,40", "Filtr: Typ „Výdajový“"})
        EXPECT_TRUE(seznam_text.contains(QString::fromUtf8(t))) << t << "\n" << seznam_text.toStdString();
}
