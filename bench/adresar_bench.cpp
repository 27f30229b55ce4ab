// The address book holding 50 000 partners: opening the agenda until its grid is painted
// (at the first partner, and at a remembered one in the middle of the list), and one
// keystroke in the name filter until the grid is painted again; each also until the record
// count, which follows the grid, is shown. Then the envelope of the current partner, from the
// list's query to the page laid out.
#include "mereni.h"
#include "db/firma_db.h"
#include "db/tdm.h"
#include "office/tform2.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One entry per measured run in each series, at the same index: milliseconds until the grid was
// painted, and milliseconds until the record-count label was painted, read from the same running
// stopwatch, so the second figure includes the first.
struct Casy {
    std::vector<double> mrizka, pocet;
};

// After the grid, the idle turn of the event loop counts the records; then the label.
double do_poctu(TForm2& adresar, QElapsedTimer& stopky)
{
    // Pending events are run here rather than waiting for the loop. The label is then found by its
    // object name; if the form has no child of that name, nothing is repainted and the figure
    // covers only the event processing.
    QApplication::processEvents();
    if (auto* pocet = adresar.findChild<QWidget*>(QStringLiteral("lbPocetZaznamu")))
        pocet->repaint();
    // The stopwatch is not restarted, so the figure counts from the caller's start: 12 345 678 ns
    // gives 12.345678 ms.
    return stopky.nsecsElapsed() / 1e6;
}

// Each run builds a fresh form and closes it. The unique_ptr destroys the form at the end of the
// iteration, so no earlier form stays alive to share the next run's work. Each call returns
// exactly `opakovani` entries in both series.
Casy otevirani(int opakovani)
{
    Casy casy;
    for (int i = 0; i < opakovani; ++i) {
        QElapsedTimer stopky;
        // The stopwatch starts before the form is constructed, so the form's own construction is
        // part of the figure.
        stopky.start();
        auto adresar = std::make_unique<TForm2>();
        // A fixed size keeps the number of visible rows, and so the painting work, the same in
        // every run.
        adresar->resize(1200, 800);
        adresar->show();
        // repaint() paints the viewport synchronously instead of scheduling an update, so the time
        // taken next ends when the grid is actually drawn.
        adresar->mrizka()->viewport()->repaint();
        casy.mrizka.push_back(stopky.nsecsElapsed() / 1e6);
        casy.pocet.push_back(do_poctu(*adresar, stopky));
        adresar->close();
    }
    return casy;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the benchmark run without a display. A platform the caller has
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikace(argc, argv);
    DomovMereni domov;
    Tdm& dm = domov.dm;
    if (!domov.vyber_vzorovou_firmu())
        return 1;
    if (!dm.otevri_databazi())
        return 1;
    // Partners as a real book has them: most without texts, some with a reminder, a task or
    // notes; a few hundred work records.
    QSqlQuery plneni(dm.dbData());
    // One EXECUTE BLOCK inserts all 50 000 partners in a single statement. CISLO runs from 1000 to
    // 50999, and every 20th partner gets a reminder date MOD(i,40)−20 days from today (i=0 gives
    // −20, i=20 gives 0). Every 100th partner gets one PRACE row, 500 in all, marked done when i
    // is a multiple of 200.
    if (!plneni.exec(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE a INTEGER; BEGIN WHILE (i < 50000) DO BEGIN "
            "INSERT INTO ADRESY (ID, CISLO, ZKRACENY_NAZEV, FIRMA, KONTAKT, ULICE, OBEC, PSC, IC, DIC, KLICE, "
            "PRIPOMENOUT, UKOLY, UDALOSTI, POZNAMKA) VALUES (GEN_ID(GEN1, 1), 1000 + :i, "
            "'Partner ' || SUBSTRING('abcdefghijklmnopqrstuvwxyz' FROM MOD(:i * 7, 26) + 1 FOR 2) || ' ' || :i, "
            "'Firma ' || SUBSTRING('abcdefghijklmnopqrstuvwxyz' FROM MOD(:i, 26) + 1 FOR 3) || ' ' || :i || ' s.r.o.', "
            "'Jan Novák', 'Hlavní ' || MOD(:i, 300), 'Obec ' || MOD(:i, 700), '530 02', LPAD(:i, 8, '0'), "
            "'CZ' || LPAD(:i, 8, '0'), IIF(MOD(:i, 3) = 0, 'BIO ODBERATEL', 'DODAVATEL'), "
            "IIF(MOD(:i, 20) = 0, DATEADD(MOD(:i, 40) - 20 DAY TO CURRENT_DATE), NULL), "
            "IIF(MOD(:i, 50) = 0, 'Zavolat kvůli smlouvě', ''), IIF(MOD(:i, 100) = 0, '1.3. návštěva', ''), "
            "IIF(MOD(:i, 10) = 0, 'tel. 603 111 222, e-mail obchod@example.cz', '')) RETURNING ID INTO :a; "
            "IF (MOD(:i, 100) = 0) THEN INSERT INTO PRACE (ID, ID_ADR, NAZEV, DATUM, HOD, KM, VYRIZENO) "
            "VALUES (GEN_ID(GEN1, 1), :a, 'Servis', CURRENT_DATE, 2.5, 40, (MOD(:i, 200) = 0)); "
            "i = i + 1; END END"))) {
        std::fprintf(stderr, "%s\n", qPrintable(plneni.lastError().text()));
        return 1;
    }
    // The result set is released before the forms start reading the table.
    plneni.finish();

    otevirani(1); // the first opening reads the metadata and fills the caches
    // Only these ten runs are reported; the warm-up call's result is thrown away.
    Casy casy = otevirani(10);
    vypis_casy("otevření adresáře (50 000 partnerů) po vykreslení mřížky, na prvním partnerovi", casy.mrizka);
    vypis_casy("  ... po zobrazení počtu záznamů", casy.pocet);
    QSqlQuery prostredni(dm.dbData());
    // CISLO 26000 is i = 25000, the middle of the list. Its ID is written under the setting key
    // that the second series is labelled as starting from. A missing row or a failed write ends
    // the run with 1.
    if (!prostredni.exec(QStringLiteral("SELECT ID FROM ADRESY WHERE CISLO = 26000")) || !prostredni.next()
        || !dm.zapis_hodnotu_int(QStringLiteral("ka_adresy_posledni_zaznam"), {}, prostredni.value(0).toInt())) {
        std::fprintf(stderr, "Naposledy zvoleného partnera se nepodařilo zapsat.\n");
        return 1;
    }
    casy = otevirani(10);
    vypis_casy("otevření adresáře (50 000 partnerů) po vykreslení mřížky, na naposledy zvoleném partnerovi uprostřed",
          casy.mrizka);
    vypis_casy("  ... po zobrazení počtu záznamů", casy.pocet);
    // The key is put back to 0 before the keystroke and envelope measurements.
    if (!dm.zapis_hodnotu_int(QStringLiteral("ka_adresy_posledni_zaznam"), {}, 0)) {
        std::fprintf(stderr, "Naposledy zvoleného partnera se nepodařilo vymazat.\n");
        return 1;
    }

    // A single form stays open for all keystrokes, so opening the form is not part of those
    // figures.
    TForm2 adresar;
    adresar.resize(1200, 800);
    adresar.show();
    // Lets the initial load and paint finish before the first keystroke is timed.
    QApplication::processEvents();
    QLineEdit* firma = adresar.filtr(QStringLiteral("scFiltrFirma"));
    Casy uhozy;
    // sendEvent delivers the key to the line edit synchronously, so the filter reacts before the
    // forced grid repaint.
    const auto klavesa = [&](Qt::Key kod, const QString& text) {
        QElapsedTimer stopky;
        stopky.start();
        QKeyEvent stisk(QEvent::KeyPress, kod, Qt::NoModifier, text);
        QApplication::sendEvent(firma, &stisk);
        adresar.mrizka()->viewport()->repaint();
        uhozy.mrizka.push_back(stopky.nsecsElapsed() / 1e6);
        uhozy.pocet.push_back(do_poctu(adresar, stopky));
    };
    const QString znaky = QStringLiteral("xyzabc");
    // Thirty pairs make 60 samples: a letter typed, then removed with Backspace, so the filter
    // switches between one character and empty. The letters cycle through the string; for example
    // i=7 gives 7 % 6 = 1, which is 'y'.
    for (int i = 0; i < 30; ++i) {
        klavesa(Qt::Key_unknown, znaky.mid(i % znaky.size(), 1));
        klavesa(Qt::Key_Backspace, QString());
    }
    vypis_casy("úhoz do filtru názvu v adresáři (50 000 partnerů) po překreslení mřížky", uhozy.mrizka);
    vypis_casy("  ... po zobrazení počtu záznamů", uhozy.pocet);

    // After the last Backspace the filter is empty again, and the envelope is made for the partner
    // in the model's first row.
    adresar.skoc_na_zaznam(adresar.model()->hodnota(0, QStringLiteral("ID")).toInt());
    std::vector<double> obalka;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer stopky;
        stopky.start();
        // Timing starts before the list's current command and bound values are taken, so the
        // report's query is part of the figure.
        const SqlPrikaz seznam = adresar.prikaz();
        auto sestava = sestava_seznamu(dm.dbData(), dm.slozka_sablon, QStringLiteral("adresy_obalka_c6"), seznam.text,
                                       seznam.hodnoty, QString(), 0, adresar.aktualni_id());
        if (!sestava) {
            std::fprintf(stderr, "%s\n", qPrintable(sestava.chyba()));
            return 1;
        }
        const auto vysazeni = sestava->vysazej();
        // Each run overwrites the same PDF in the temporary folder. It uses 300 dpi and the page
        // layout that the laid-out report supplies.
        QPdfWriter pdf(dm.dir_docasne + QStringLiteral("/obalka.pdf"));
        pdf.setResolution(300);
        pdf.setPageLayout(vysazeni->stranka);
        if (!vykresli(*vysazeni, pdf))
            return 1;
        obalka.push_back(stopky.nsecsElapsed() / 1e6);
    }
    vypis_casy("obálka C6 aktuálního partnera (50 000 partnerů) od dotazu po vykreslení", obalka);
    return 0;
}
