#include "cli/prikazy_zauctovani.h"

#include "cli/prikaz.h"
#include "db/hodnoty.h"
#include "invoicing/faktury_prijate.h"
#include "invoicing/faktury_vydane.h"
#include "invoicing/pokladni_doklady.h"
#include "invoicing/zauctovani_faktury.h"
#include "legacy/slozka_dat.h"

namespace {

QString radek_navrhu(const PolozkaUctovani& p)
{
    return QStringLiteral("SU=%1; AU=%2; MD=%3; DAL=%4; TEXT=%5; SAZBA=%6; ZAKLAD=%7; DAN=%8; KOD=%9; SEKCE=%10")
        .arg(QString::number(p.su), QString::number(p.au), castka(p.md), castka(p.dal), p.text, QString::number(p.sazba),
             castka(p.zaklad), castka(p.dan), QString::number(p.kod))
        .arg(p.sekce);
}

struct Faktura {
    DruhDokladu druh;
    int id = 0;
};

// The document the command names: FV and its number, FP and our number, or POK and the
// evidence number.
Vysledek<Faktura> faktura(Volani& volani)
{
    const QString druh = volani.argumenty.text(QStringLiteral("DRUH")).toUpper();
    const QString cislo = volani.argumenty.text(QStringLiteral("ČÍSLO"));
    QSqlDatabase& db = volani.spojeni().db();
    if (druh == QLatin1String("FV")) {
        ZKUS_PRIRAD(const int id, id_faktury(db, cislo));
        return Faktura{DruhDokladu::FakturaVydana, id};
    }
    if (druh == QLatin1String("FP")) {
        ZKUS_PRIRAD(const int id, id_faktury_prijate(db, cislo));
        return Faktura{DruhDokladu::FakturaPrijata, id};
    }
    if (druh == QLatin1String("POK")) {
        ZKUS_PRIRAD(const int id, id_pokladniho_dokladu(db, cislo));
        return Faktura{DruhDokladu::PokladniDoklad, id};
    }
    return Chyba{QStringLiteral("Druh dokladu musí být FV (faktura vydaná), FP (faktura přijatá) nebo POK (pokladní doklad).")};
}

Vysledek<NavrhUctovaniDokladu> navrh(Volani& volani, const Faktura& f)
{
    ZKUS_PRIRAD(const DatovyPaket definice, nacti_definice(Prostredi::vychozi()));
    return navrh_ulozene_faktury(volani.spojeni().db(), definice, f.druh, f.id);
}

Vysledek<QString> hodnota(const QSqlDatabase& db, const DatovyPaket& definice, const char* nazev)
{
    ZKUS_PRIRAD(const auto h, precti_hodnotu(db, definice, QString::fromLatin1(nazev), nejnovejsi_datum()));
    return h.text.trimmed();
}

// The company's journal and what a posting writes besides the lines, from its values.
Vysledek<std::pair<DenikT7, ParametryZauctovani>> denik_a_parametry(QSqlDatabase& db, const NavrhUctovaniDokladu& navrh)
{
    ZKUS_PRIRAD(const DatovyPaket definice, nacti_definice(Prostredi::vychozi()));
    ZKUS_PRIRAD(DenikT7 denik, denik_firmy(db, definice));
    ParametryZauctovani p;
    p.mesic = navrh.mesic;
    p.doklad = navrh.doklad;
    ZKUS_PRIRAD(const QString rok, hodnota(db, definice, "fir_ucetni_rok"));
    p.rok = rok.toInt();
    ZKUS_PRIRAD(const QString s1, hodnota(db, definice, "s1"));
    ZKUS_PRIRAD(const QString s2, hodnota(db, definice, "s2"));
    ZKUS_PRIRAD(const QString s3, hodnota(db, definice, "s3"));
    p.sazby = {s1.toDouble(), s2.toDouble(), s3.toDouble()};
    return std::pair{std::move(denik), p};
}

} // namespace

Vysledek<DenikT7> denik_firmy(const QSqlDatabase& db, const DatovyPaket& definice)
{
    ZKUS_PRIRAD(const QString slozka_deniku, hodnota(db, definice, "fir_dir_dat_tarvel7"));
    ZKUS_PRIRAD(const QString slozka, slozka_dat(slozka_deniku, vychozi_jednotky()));
    return DenikT7(slozka);
}

int zauctovani_navrh(Volani& volani)
{
    const auto f = faktura(volani);
    if (!f)
        return volani.selhani(f.chyba());
    const auto n = navrh(volani, *f);
    if (!n)
        return volani.selhani(n.chyba());
    for (const PolozkaUctovani& p : n->polozky)
        volani.vystup << radek_navrhu(p) << "\n";
    return 0;
}

int zauctovani_zauctuj(Volani& volani)
{
    const auto f = faktura(volani);
    if (!f)
        return volani.selhani(f.chyba());
    QSqlDatabase& db = volani.spojeni().db();
    const auto doklad = nacti_doklad(db, f->druh, f->id);
    if (!doklad)
        return volani.selhani(doklad.chyba());
    if (doklad->uct_doklad > 0)
        return volani.selhani(QStringLiteral("Doklad je již zaúčtován dokladem %1.").arg(doklad->uct_doklad));
    if (doklad->uct_doklad < 0)
        return volani.selhani(QStringLiteral("Doklad je blokován proti zaúčtování."));
    const auto n = navrh(volani, *f);
    if (!n)
        return volani.selhani(n.chyba());
    auto kam = denik_a_parametry(db, *n);
    if (!kam)
        return volani.selhani(kam.chyba());
    kam->second.dnes = volani.argumenty.datum(QStringLiteral("--datum"), QDate::currentDate());
    // zauctuj refuses a proposal that does not balance, naming the difference. A script gets the
    // lowest batch free for the document, so the same run gives the same journal.
    const auto zauctovano = zauctuj(db, kam->first, *doklad, n->polozky, kam->second, [davka = 0]() mutable { return ++davka; });
    if (!zauctovano)
        return volani.selhani(zauctovano.chyba());
    volani.vystup << QStringLiteral("DOKLAD=%1; DAVKA=%2").arg(zauctovano->doklad).arg(zauctovano->davka) << "\n";
    return 0;
}
