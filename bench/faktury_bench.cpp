// Issued invoices at the size of a large cooperative's archive: 50 000 invoices of 3 items.
// Measured: one filter keystroke in the list to the grid painted again, opening an invoice in
// its dialog, one invoice to PDF, and 1 000 invoices archived as PDF.
#include "mereni.h"
#include "db/tdm.h"
#include "invoicing/faktury_vydane.h"
#include "invoicing/tisky_faktur.h"
#include "invoicing/tform55.h"
#include "invoicing/tform56.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTableView>
#include <cstdio>

int main(int argc, char** argv)
{
    // The offscreen platform lets the widgets run without a display. A platform already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikace(argc, argv);
    DomovMereni domov;
    Tdm& dm = domov.dm;
    // The run fails with exit code 1 and prints no message of its own.
    if (!domov.vyber_vzorovou_firmu() || !dm.otevri_databazi())
        return 1;
    QElapsedTimer plneni_cas;
    plneni_cas.start();
    // A single server-side block generates 50 000 invoices. The ID taken from GEN1 for each
    // invoice is reused as ID_FAV of its three items. For i = 42, CFA is 'FV0000422024' and
    // ZBYVA_UHRADIT is 0. MOD(i, 3) * 121 cycles the amount left to pay through 0, 121 and 242.
    // The rows are committed when the query object inside napln is destroyed.
    if (!napln(dm.dbData(), QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE id INTEGER; BEGIN WHILE (i < 50000) DO BEGIN "
            "id = GEN_ID(GEN1, 1); "
            "INSERT INTO FAV (ID, KNIHA, CFA, TYP_DOKLADU, VS, KS, D_VY, D_PL, D_SP, ZPUSOB_UHRADY, ADR_NAZEV, ADR_ICO, "
            "Z0, Z1, Z2, Z3, S1, S2, S3, D1, D2, D3, V1, V2, V3, CELKEM, ZBYVA_UHRADIT, UCT_DOKLAD, ZAOKROUHLIT, ZAOKROUHLENI) "
            "VALUES (:id, 1, 'FV' || LPAD(:i, 6, '0') || '2024', 0, :i, '0308', DATEADD(MOD(:i, 365) DAY TO DATE '2024-01-01'), "
            "DATEADD(MOD(:i, 365) DAY TO DATE '2024-01-01'), DATEADD(MOD(:i, 365) + 14 DAY TO DATE '2024-01-01'), 'Převodem', "
            "'Odběratel ' || :i || ' ' || SUBSTRING('abcdefghijklmnopqrstuvwxyz' FROM MOD(:i, 26) + 1 FOR 3), "
            "LPAD(MOD(:i * 7919, 99999999), 8, '0'), 0, 300, 0, 0, 21, 12, 12, 63, 0, 0, 363, 0, 0, 363, MOD(:i, 3) * 121, 0, 0, 0); "
            "INSERT INTO FAVPOL (ID, ID_FAV, NAZEV, MNOZSTVI, MJ, JEDN_CENA, TYP_CENY, SAZBADPH, SLEVA, TYP_SLEVY, ZAKLAD, DPH, "
            "VCETNE, TYP) VALUES (GEN_ID(GEN1, 1), :id, 'Práce', 1, 'hodin', 100, 0, 21, 0, 0, 100, 21, 121, 0); "
            "INSERT INTO FAVPOL (ID, ID_FAV, NAZEV, MNOZSTVI, MJ, JEDN_CENA, TYP_CENY, SAZBADPH, SLEVA, TYP_SLEVY, ZAKLAD, DPH, "
            "VCETNE, TYP) VALUES (GEN_ID(GEN1, 1), :id, 'Materiál', 1, 'kusů', 100, 0, 21, 0, 0, 100, 21, 121, 0); "
            "INSERT INTO FAVPOL (ID, ID_FAV, NAZEV, MNOZSTVI, MJ, JEDN_CENA, TYP_CENY, SAZBADPH, SLEVA, TYP_SLEVY, ZAKLAD, DPH, "
            "VCETNE, TYP) VALUES (GEN_ID(GEN1, 1), :id, 'Doprava', 1, 'km', 100, 0, 21, 0, 0, 100, 21, 121, 0); "
            "i = i + 1; END END")))
        return 1;
    // elapsed() is in milliseconds, so dividing by 1000 prints seconds.
    std::printf("naplněno 50 000 faktur po 3 položkách za %.1f s\n", plneni_cas.elapsed() / 1000.0);

    TForm55 agenda;
    agenda.resize(1200, 800);
    // The form is shown and the pending events are processed before measuring, so the first
    // keystroke does not include the initial layout and paint.
    agenda.show();
    QApplication::processEvents();
    // mer_uhozy times each typed character and each backspace, so 20 rounds yield 40 measurements.
    std::vector<double> casy = mer_uhozy(agenda.filtr(QStringLiteral("scFiltrAdrNazev")), agenda.mrizka(), 20);
    vypis_casy("(a) úhoz do filtru vydaných faktur (50 000 faktur) po překreslení mřížky", casy);

    // The settings are loaded once, outside the timed loop.
    const auto nastaveni = nacti_nastaveni_faktur(dm.dbData(), dm.tbGetDefHodnotu);
    if (!nastaveni) {
        std::fprintf(stderr, "%s\n", qPrintable(nastaveni.chyba()));
        return 1;
    }
    casy.clear();
    for (int i = 0; i < 20; ++i) {
        // The selected rows are 0, 3, …, 57, spread over the list. aktualni_id then reads the id
        // of that selected row.
        agenda.mrizka()->setCurrentIndex(agenda.model()->index(i * 3, 0));
        QElapsedTimer stopky;
        stopky.start();
        const auto faktura = nacti_fakturu(dm.dbData(), agenda.aktualni_id());
        if (!faktura) {
            std::fprintf(stderr, "%s\n", qPrintable(faktura.chyba()));
            return 1;
        }
        // The dialog is built inside the timed span, so each figure covers loading the invoice,
        // constructing the dialog, filling it and showing it. The dialog is destroyed at the end
        // of each pass.
        TForm56 dialog(*nastaveni, &agenda);
        dialog.nastav(*faktura);
        dialog.show();
        QApplication::processEvents();
        casy.push_back(stopky.nsecsElapsed() / 1e6);
        dialog.hide();
    }
    vypis_casy("(b) otevření vydané faktury v detailu", casy);

    const auto tisk = nastaveni_tisku_faktur(dm.dbData(), dm.tbGetDefHodnotu, dm.slozka_sablon);
    if (!tisk) {
        std::fprintf(stderr, "%s\n", qPrintable(tisk.chyba()));
        return 1;
    }
    QTemporaryDir vystupy;
    casy.clear();
    // Rows 0 to 19 are printed, each into the same f.pdf, which is overwritten every time.
    for (int i = 0; i < 20; ++i) {
        agenda.mrizka()->setCurrentIndex(agenda.model()->index(i, 0));
        QElapsedTimer stopky;
        stopky.start();
        if (const Stav ulozeno = uloz_pdf_faktury(dm.dbData(), *tisk, agenda.aktualni_id(), vystupy.filePath(QStringLiteral("f.pdf")));
            !ulozeno) {
            std::fprintf(stderr, "%s\n", qPrintable(ulozeno.chyba()));
            return 1;
        }
        casy.push_back(stopky.nsecsElapsed() / 1e6);
    }
    vypis_casy("(c) jedna faktura do PDF", casy);

    // The archiving of rows 0 to 999 is timed as a whole rather than per invoice. Its files land
    // in the temporary folder together with f.pdf.
    QElapsedTimer stopky;
    stopky.start();
    for (int i = 0; i < 1000; ++i) {
        agenda.mrizka()->setCurrentIndex(agenda.model()->index(i, 0));
        if (const auto archiv = archivuj_fakturu(dm.dbData(), *tisk, vystupy.path(), agenda.aktualni_id()); !archiv) {
            std::fprintf(stderr, "%s\n", qPrintable(archiv.chyba()));
            return 1;
        }
    }
    std::printf("(d) 1 000 faktur archivováno do PDF za %.1f s\n", stopky.elapsed() / 1000.0);
    return 0;
}
