// The stock of a large farm: 500 000 movements over 5 000 cards. Measured are a filter
// keystroke in "Prohlížení pohybů" (from the changed text to the first screen of rows in the
// grid's model, which fetches lazily; goal 50 ms) and the balance of every card at a date
// (goal 1 s). The keystroke is measured in the model as the form feeds it and, for comparison,
// in the form itself.
#include "mereni.h"
#include "core/filtr.h"
#include "invoicing/sklad.h"
#include "invoicing/tform117.h"
#include "ui/model_agendy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <cstdio>

namespace {

constexpr int pohybu = 500000;
constexpr int karet = 5000;

// The list's query as the form makes it with the name typed, and the first screen of rows.
double uhoz_do_nazvu(const PopisAgendy& popis, ModelAgendy& model, const QString& text)
{
    StavFiltru stav;
    for (qsizetype i = 0; i < popis.filtry.size(); ++i)
        stav.hodnoty << HodnotaFiltru{popis.filtry[i].nazev == QLatin1String("scNazev") ? text : QString()};
    QElapsedTimer stopky;
    stopky.start();
    const SqlPrikaz prikaz = prikaz_filtru(popis.select, popis.filtry, stav, popis.razeni);
    QSqlQuery seznam(dm().dbData());
    seznam.prepare(prikaz.text);
    for (const QVariant& h : prikaz.hodnoty)
        seznam.addBindValue(h);
    if (!seznam.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(seznam.lastError().text()));
        return -1;
    }
    model.setQuery(std::move(seznam));
    // What the grid asks for to paint its first screen.
    for (int radek = 0; radek < qMin(40, model.rowCount()); ++radek)
        (void)model.index(radek, 6).data();
    return stopky.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikace(argc, argv);
    // Each figure as soon as it is measured: the slow ones come last.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    DomovMereni domov;
    Tdm& dm = domov.dm;
    if (!domov.vyber_vzorovou_firmu() || !dm.otevri_databazi())
        return 1;
    QElapsedTimer plneni;
    plneni.start();
    if (!napln(dm.dbData(), QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
            "INSERT INTO CENIK (ID, SKLAD, MAT_SK, NOMENKLATURA, NAZEV, MJ, POC_STAV, CENA_SKLADOVA) VALUES "
            "(GEN_ID(GEN1, 1), 1 + MOD(:i, 5), 1 + MOD(:i, 40), 'N' || :i, 'Materiál ' || :i, 'ks', 100, 12.3456); "
            "i = i + 1; END END").arg(karet))
        || !napln(dm.dbData(), QStringLiteral(
            "EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE k INTEGER; BEGIN WHILE (i < %1) DO BEGIN k = MOD(:i, %2); "
            "INSERT INTO POHYBY (ID, UCETNI_OBDOBI, POHYB, DATUM, SKLAD, MAT_SK, NOMENKLATURA, NAZEV, MJ, DOKLAD, "
            "MNOZSTVI, CENA, CELKEM_KC, TEXT, CIS_FA) VALUES (GEN_ID(GEN1, 1), 1 + MOD(:i / 1000, 12), "
            "IIF(MOD(:i, 3) = 0, 1, 51), DATEADD(MOD(:i / 1000, 365) DAY TO DATE '2023-01-01'), 1 + MOD(:k, 5), "
            "1 + MOD(:k, 40), 'N' || :k, 'Materiál ' || :k || ' ' || "
            "SUBSTRING('abcdefghijklmnopqrstuvwxyz' FROM MOD(:i / 7, 26) + 1 FOR 3), 'ks', :i, 1.5, 12.3456, 18.5184, "
            "'Pohyb ' || :i, ''); i = i + 1; END END").arg(pohybu).arg(karet)))
        return 1;
    std::printf("naplnění: %d pohybů, %d karet za %.1f s\n", pohybu, karet, plneni.elapsed() / 1000.0);

    const PopisAgendy popis = prohlizeni_pohybu();
    ModelAgendy model;
    model.nastav_sloupce(popis.sloupce);
    std::vector<double> uhozy;
    const QStringList texty{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("x"),
                            QStringLiteral("xy"), QStringLiteral("1"),  QStringLiteral("12"), QStringLiteral("123"),
                            QStringLiteral("materiál 4"), QStringLiteral("zzz")};
    for (int kolo = 0; kolo < 3; ++kolo)
        for (const QString& text : texty) {
            uhozy.push_back(uhoz_do_nazvu(popis, model, text));
            if (kolo == 0)
                std::printf("  „%s“: %.1f ms, %d řádků načteno\n", qPrintable(text), uhozy.back(), model.rowCount());
        }
    vypis_casy("úhoz do filtru Název v prohlížení pohybů (500 000 pohybů), první obrazovka řádků", uhozy);
    std::vector<double> stavy;
    qsizetype pocet = 0;
    for (int kolo = 0; kolo < 5; ++kolo) {
        QElapsedTimer stopky;
        stopky.start();
        const auto karty = stav_skladu(dm.dbData(), 50, QDate(2023, 6, 30 - kolo));
        stavy.push_back(stopky.nsecsElapsed() / 1e6);
        if (!karty) {
            std::fprintf(stderr, "%s\n", qPrintable(karty.chyba()));
            return 1;
        }
        pocet = karty->size();
    }
    std::printf("karet ve stavu skladu: %lld\n", static_cast<long long>(pocet));
    vypis_casy("stav skladu 5 000 karet k datu (500 000 pohybů)", stavy);

    // The same typed into the form, which also finds the current row again, up to the grid painted.
    AgendaForm agenda(popis);
    agenda.resize(1200, 700);
    agenda.show();
    QApplication::processEvents();
    vypis_casy("úhoz do filtru Název ve formuláři prohlížení pohybů, po překreslení mřížky",
               mer_uhozy(agenda.filtr(QStringLiteral("scNazev")), agenda.mrizka(), 5));

    return 0;
}
