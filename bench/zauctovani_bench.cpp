// Invoices in bulk: (a) the posting proposals of 10 000 received and 10 000 issued invoices of 5
// items each, pure computation; (b) 1 000 suppliers' ISDOC files taken into a fresh copy of the
// sample company as one batch, each read, checked against the schema and computed, then all saved
// with their suppliers in one transaction.
#include "mereni.h"
#include "accounting/zauctovani.h"
#include "core/soubory.h"
#include "db/transakce.h"
#include "invoicing/faktura_vydana.h"
#include "invoicing/isdoc.h"
#include "invoicing/isdoc_import.h"
#include "invoicing/udaje_firmy.h"
#include "invoicing/zauctovani_faktury.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

// Five items over the rates, price kinds, a reverse charge and an advance, varied by n.
QList<PolozkaDokladu> polozky(int n)
{
    const struct {
        const char* nazev;
        double sazba;
        int typ_ceny;
        int typ;
    } druhy[] = {{"Práce", 21, cena_bez_dph, polozka_normalni},
                 {"Materiál", 12, cena_vcetne_dph, polozka_normalni},
                 {"Kolky", 0, cena_bez_dph, polozka_normalni},
                 {"Montáž", 21, cena_bez_dph, polozka_pdp},
                 {"Doprava", 12, cena_bez_dph, polozka_normalni}};
    QList<PolozkaDokladu> vysledek;
    for (const auto& d : druhy) {
        PolozkaDokladu p;
        p.nazev = QString::fromUtf8(d.nazev);
        p.mnozstvi = 1 + n % 7;
        p.mj = QStringLiteral("kusů");
        p.jedn_cena = 100 + (n % 1000) * 0.37;
        p.typ_ceny = d.typ_ceny;
        p.sazbadph = d.sazba;
        p.typ = d.typ;
        spocitej_polozku(p);
        vysledek << p;
    }
    return vysledek;
}

UdajeFirmy dodavatel(int n)
{
    UdajeFirmy f;
    f.nazev1 = QStringLiteral("Dodavatel %1 s.r.o.").arg(n);
    f.ulice = QStringLiteral("Tyršova %1").arg(n + 1);
    f.obec = QStringLiteral("Benešov");
    f.psc = QStringLiteral("25601");
    f.ic = QStringLiteral("%1").arg(20000000 + n, 8, 10, QLatin1Char('0'));
    f.dic = QStringLiteral("CZ") + f.ic;
    f.platce_dph = true;
    return f;
}

int selhani(const QString& chyba)
{
    std::fprintf(stderr, "%s\n", qPrintable(chyba));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    const SazbyDph sazby{21, 12, 12};
    const UctyFaktur ucty;

    constexpr int faktur = 10000;
    QList<FakturaPrijata> prijate;
    QList<FakturaVydana> vydane;
    for (int i = 0; i < faktur; ++i) {
        FakturaPrijata p;
        p.cfa = QStringLiteral("D%1").arg(i);
        p.doklad = QStringLiteral("FP1%1").arg(i, 6, 10, QLatin1Char('0'));
        p.vs = i + 1;
        p.adr_nazev = QStringLiteral("Dodavatel");
        p.d_vy = p.d_pl = p.d_sp = QDate(2024, 1, 1).addDays(i % 365);
        p.sazby = sazby;
        p.polozky = polozky(i);
        prepocitej_fakturu(p);
        prijate << p;
        FakturaVydana v;
        v.cfa = QStringLiteral("FV%1").arg(i);
        v.vs = i + 1;
        v.adr_nazev = QStringLiteral("Odběratel");
        v.d_vy = v.d_pl = v.d_sp = p.d_vy;
        v.sazby = sazby;
        v.polozky = polozky(i + 1);
        prepocitej_fakturu(v, 1);
        vydane << v;
    }
    QElapsedTimer stopky;
    stopky.start();
    double nevyrovnano = 0;
    for (int i = 0; i < faktur; ++i) {
        const auto navrh_p = navrh_zauctovani(prijate[i], ucty);
        const auto navrh_v = navrh_zauctovani(vydane[i], ucty);
        if (!navrh_p || !navrh_v)
            return selhani(navrh_p.chyba() + navrh_v.chyba());
        nevyrovnano += std::abs(rozdil_podvojnosti(*navrh_p)) + std::abs(rozdil_podvojnosti(*navrh_v));
    }
    const double sekund = stopky.nsecsElapsed() / 1e9;
    std::printf("(a) návrh zaúčtování 10 000 přijatých a 10 000 vydaných faktur po 5 položkách za %.3f s: "
                "%.0f faktur/s (nevyrovnáno %.2f Kč)\n",
                sekund, 2 * faktur / sekund, nevyrovnano);

    DomovMereni domov;
    Tdm& dm = domov.dm;
    if (!domov.vyber_vzorovou_firmu() || !dm.otevri_databazi())
        return selhani(QStringLiteral("Vzorovou firmu nelze otevřít."));
    QTemporaryDir slozka;
    constexpr int souboru = 1000;
    QStringList cesty;
    for (int i = 0; i < souboru; ++i) {
        FakturaVydana f;
        f.cfa = QStringLiteral("2024%1").arg(i, 5, 10, QLatin1Char('0'));
        f.d_vy = f.d_pl = QDate(2024, 1, 1).addDays(i % 300);
        f.d_sp = f.d_vy.addDays(14);
        f.zpusob_uhrady = QStringLiteral("Převodem");
        f.ban_ucet = QStringLiteral("19-123456789");
        f.ban_kod = QStringLiteral("0800");
        f.adr_nazev = QStringLiteral("Vzorová firma");
        f.sazby = sazby;
        f.polozky = polozky(i);
        prepocitej_fakturu(f, 1);
        const auto xml = isdoc_faktury(f, dodavatel(i % 100));
        if (!xml)
            return selhani(xml.chyba());
        cesty << slozka.filePath(f.cfa + QStringLiteral(".isdoc"));
        if (const Stav ulozeno = uloz_soubor(cesty.last(), *xml); !ulozeno)
            return selhani(ulozeno.chyba());
    }
    const QDate prijato(2024, 12, 31);
    QSqlDatabase db = dm.dbData();
    stopky.restart();
    const auto pravidla = nacti_pravidla_importu(db, dm.tbGetDefHodnotu);
    if (!pravidla)
        return selhani(pravidla.chyba());
    QList<FakturaIsdoc> importy;
    for (const QString& cesta : cesty) {
        auto import = priprav_import_isdoc(*pravidla, cesta, 1, prijato);
        if (!import)
            return selhani(cesta + QStringLiteral(": ") + import.chyba());
        importy << *import;
    }
    const double priprava = stopky.elapsed() / 1000.0;
    if (const auto id = uloz_importy_isdoc(db, importy, dm.ucetni_rok, prijato); !id)
        return selhani(id.chyba());
    std::printf("(b) 1 000 souborů ISDOC převzato do přijatých faktur (100 dodavatelů) za %.1f s "
                "(čtení a kontrola %.1f s, uložení v jedné transakci %.1f s)\n",
                stopky.elapsed() / 1000.0, priprava, stopky.elapsed() / 1000.0 - priprava);
    return 0;
}
