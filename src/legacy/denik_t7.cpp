/*
 * Reads and writes the other program's posting journal table in the Ucet subfolder of its data
 * folder. The static field description maps journal record members to table columns. indexy maps
 * each description position to the column of the opened table. Reads select rows by batch,
 * document and origin and return them in counter order. Writes go through a ZapisDeniku that keeps
 * the table open and holds this program's lock file, and every save checks again for the other
 * program's locks.
 */
#include "legacy/denik_t7.h"

#include "core/cesty.h"
#include "legacy/slozka_dat.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <vector>

namespace {

const QString podslozka = QStringLiteral("Ucet");
const QString soubor_tabulky = QStringLiteral("Uctovano.DB");

// The position of a member's field in the description, which is also its place in indexy.
template <class M>
int pole(M ZaznamDeniku::*clen)
{
    // Each call looks the member up in the static description, which is built once.
    return DenikT7::popis().index(clen);
}

QString slozka_uctu(const QString& slozka_dat)
{
    return mistni_cesta(spoj_cestu(slozka_dat, podslozka));
}

// Lock files of the other program on the journal table block any write, and the message covers
// both a running program and one left by a crash.
Stav bez_zamku(const QString& slozka)
{
    const QStringList zamky = zamky_paradoxu(slozka, soubor_tabulky);
    if (zamky.isEmpty())
        return hotovo();
    return Chyba{QStringLiteral("Účetní deník Tarvel 7 je právě otevřený v programu Tarvel 7 (zámek %1 ve složce %2). "
                                "Ukončete Tarvel 7 a akci opakujte; pokud Tarvel 7 neběží nikde v síti, "
                                "zámek zůstal po jeho pádu a je třeba ho smazat.")
                     .arg(zamky.join(QStringLiteral(", ")), QDir::toNativeSeparators(slozka))};
}

} // namespace

namespace {

// The selection tested on the three identifying fields only, without reading the whole record.
bool vyhovuje_radek(const VyberDeniku& vyber, const RadekTabulky& radek, const QVector<int>& i)
{
    // The three positions are looked up once and kept, since the description never changes.
    static const int davka = pole(&ZaznamDeniku::davka), doklad = pole(&ZaznamDeniku::doklad), puvod = pole(&ZaznamDeniku::puvod);
    // An unset batch or document, or an empty origin, matches everything; origin matches as a
    // prefix, e.g. "FV" selects "FV01".
    return (!vyber.davka || radek.cele(i[davka]) == *vyber.davka) && (!vyber.doklad || radek.cele(i[doklad]) == *vyber.doklad)
        && (vyber.puvod.isEmpty() || radek.text(i[puvod]).startsWith(vyber.puvod));
}

} // namespace

bool VyberDeniku::vyhovuje(const ZaznamDeniku& zaznam) const
{
    // Selects the same rows as the raw-row test used by reading, deleting and batch lookup, but on
    // a decoded record; the two must stay in agreement.
    return (puvod.isEmpty() || zaznam.puvod.startsWith(puvod)) && (!davka || zaznam.davka == *davka)
        && (!doklad || zaznam.doklad == *doklad);
}

DenikT7::DenikT7(QString slozka_dat) : slozka_dat_(std::move(slozka_dat)) {}

const PopisZaznamu<ZaznamDeniku>& DenikT7::popis()
{
    using T = TypPole;
    using Z = ZaznamDeniku;
    // The order of entries gives each member's position, which pole() and every indexy vector
    // depend on.
    static const PopisZaznamu<Z> popis = {
        {"POCITADLO", T::Pocitadlo, 0, &Z::pocitadlo, "#"},
        {"MESIC_ZUCTOVANI", T::Cele, 0, &Z::mesic_zuctovani, "Měs"},
        {"ROK_ZUCTOVANI", T::Cele, 0, &Z::rok_zuctovani, "Rok"},
        {"DAVKA", T::Cele, 0, &Z::davka, "Dávka"},
        {"DATUM_ZUCTOVANI", T::Datum, 0, &Z::datum_zuctovani, "Zúčtováno", 95},
        {"DOKLAD", T::Cele, 0, &Z::doklad, "Doklad", 95},
        {"SU", T::Cele, 0, &Z::su, "SU"},
        {"AU", T::Cele, 0, &Z::au, "AU"},
        {"ST", T::Cele, 0, &Z::st, "St"},
        {"VYKON", T::Cele, 0, &Z::vykon, "Výk"},
        {"KCS_MD", T::Mena, 0, &Z::kcs_md, "MD", 95},
        {"KCS_DAL", T::Mena, 0, &Z::kcs_dal, "DAL", 95},
        {"TEXT", T::Text, 30, &Z::text, "Text", 200},
        {"CFA", T::Cislo, 0, &Z::cfa, "Číslo faktury", 95},
        {"KALK_JED", T::Cele, 0, &Z::kalk_jed, "KJ"},
        {"NJ1", T::Cele, 0, &Z::nj1, "NJ1"},
        {"NJ2", T::Cele, 0, &Z::nj2, "NJ2"},
        {"PUVOD", T::Text, 20, &Z::puvod, "Původ"},
        {"DATUM_ZAPISU", T::Datum, 0, &Z::datum_zapisu, "Zapsáno", 95},
        {"DATUM_VYSTAVENI", T::Datum, 0, &Z::datum_vystaveni, "Vystaveno", 95},
        {"DATUM_SPLATNOSTI", T::Datum, 0, &Z::datum_splatnosti, "Splatno", 95},
        {"DOD_ODB", T::Cele, 0, &Z::dod_odb, "Číslo adr.", 95},
        {"A1", T::Text, 30, &Z::a1, "Název", 200},
        {"A2", T::Text, 30, &Z::a2, "Dodatek", 200},
        {"A3", T::Text, 30, &Z::a3, "Ulice", 200},
        {"A4", T::Text, 30, &Z::a4, "Obec", 200},
        {"KCS", T::Mena, 0, &Z::kcs, "Částka", 95},
        {"DATUM_ZDANITELNEHO_PLNENI", T::Datum, 0, &Z::datum_zdanitelneho_plneni, "Plnění", 95},
        {"DPH22_KOD", T::Cele, 0, &Z::dph22_kod, "Kód1"},
        {"DPH22_KCS", T::Mena, 0, &Z::dph22_kcs, "DPH1", 95},
        {"DPH22_ZAKLAD", T::Mena, 0, &Z::dph22_zaklad, "Základ1", 95},
        {"DPH5_KOD", T::Cele, 0, &Z::dph5_kod, "Kód2"},
        {"DPH5_KCS", T::Mena, 0, &Z::dph5_kcs, "DPH2", 95},
        {"DPH5_ZAKLAD", T::Mena, 0, &Z::dph5_zaklad, "Základ2", 95},
        {"DPH_DOKLAD", T::Text, 20, &Z::dph_doklad, "Doklad DPH", 95},
        {"DPH10_KOD", T::Cele, 0, &Z::dph10_kod, "Kod3"},
        {"DPH10_KCS", T::Mena, 0, &Z::dph10_kcs, "DPH3", 95},
        {"DPH10_ZAKLAD", T::Mena, 0, &Z::dph10_zaklad, "Základ3", 95},
        {"DIC", T::Text, 20, &Z::dic, "DIČ", 95},
        {"BANKA", T::Text, 30, &Z::banka, "Banka", 200},
        {"KH_SEKCE", T::Text, 4, &Z::kh_sekce, "KH sekce"},
        {"DATUM_PD", T::Datum, 0, &Z::datum_pd, "Přijetí", 95},
        {"KH_PREDMET", T::Cele, 0, &Z::kh_predmet, "KH předmět"},
        {"KH_REZIM", T::Cele, 0, &Z::kh_rezim, "KH režim"},
        {"KH_POMER", T::Logicke, 0, &Z::kh_pomer, "KH poměr"},
        {"KH_44ZDPH", T::Logicke, 0, &Z::kh_44zdph, "KH §44"},
    };
    return popis;
}

Vysledek<QList<ZaznamDeniku>> DenikT7::vyber(const VyberDeniku& vyber) const
{
    const auto soubor = najdi_soubor(slozka_dat_, podslozka + QLatin1Char('/') + soubor_tabulky);
    if (!soubor)
        return Chyba{soubor.chyba()};
    auto tabulka = TabulkaParadoxu::otevri(*soubor);
    if (!tabulka)
        return Chyba{tabulka.chyba()};
    // Positions are resolved against this table's own columns, and a failure to resolve them ends
    // the read.
    const auto indexy = popis().indexy(**tabulka);
    if (!indexy)
        return Chyba{indexy.chyba()};
    QList<ZaznamDeniku> zaznamy;
    // Only an unfiltered read knows its size in advance, so only then is the list reserved.
    if (vyber.puvod.isEmpty() && !vyber.davka && !vyber.doklad)
        zaznamy.reserve((*tabulka)->pocet_zaznamu());
    const Stav precteno = (*tabulka)->cti([&](int, const RadekTabulky& radek) {
        if (vyhovuje_radek(vyber, radek, *indexy))
            zaznamy.append(popis().precti(radek, *indexy));
        return true;
    });
    if (!precteno)
        return Chyba{precteno.chyba()};
    // Records mostly lie in counter order already; otherwise only their order is sorted and
    // each record moved once.
    auto drive = [](const ZaznamDeniku& a, const ZaznamDeniku& b) { return a.pocitadlo < b.pocitadlo; };
    // stable_sort keeps records with equal counters in the order the table gave them.
    if (std::is_sorted(zaznamy.cbegin(), zaznamy.cend(), drive))
        return zaznamy;
    std::vector<qsizetype> poradi(static_cast<size_t>(zaznamy.size()));
    for (size_t i = 0; i < poradi.size(); ++i)
        poradi[i] = static_cast<qsizetype>(i);
    std::stable_sort(poradi.begin(), poradi.end(), [&](qsizetype a, qsizetype b) { return drive(zaznamy.at(a), zaznamy.at(b)); });
    QList<ZaznamDeniku> serazene;
    serazene.reserve(zaznamy.size());
    for (const qsizetype i : poradi)
        serazene.append(std::move(zaznamy[i]));
    return serazene;
}

Vysledek<std::unique_ptr<ZapisDeniku>> DenikT7::otevri(bool vytvorit) const
{
    if (!QFileInfo(slozka_dat_).isDir())
        return Chyba{QStringLiteral("Složka dat Tarvel 7 %1 neexistuje.").arg(QDir::toNativeSeparators(slozka_dat_))};
    const QString ucet = slozka_uctu(slozka_dat_);
    // The account subfolder is created only when asked; otherwise a missing folder is an error.
    if (!QFileInfo(ucet).isDir() && !(vytvorit && QDir().mkpath(ucet)))
        return Chyba{QStringLiteral("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(ucet))};
    if (const Stav volno = bez_zamku(ucet); !volno)
        return Chyba{volno.chyba()};

    std::unique_ptr<ZapisDeniku> zapis(new ZapisDeniku);
    zapis->slozka_uctu_ = ucet;
    // Another workstation of this program posting at the same moment waits a little, then gives up.
    zapis->zamek_ = std::make_unique<QLockFile>(spoj_cestu(ucet, QStringLiteral("Tarvel8.zamek")));
    // A lock older than a minute is taken as abandoned, and waiting for a live one stops after
    // five seconds.
    zapis->zamek_->setStaleLockTime(60000);
    if (!zapis->zamek_->tryLock(5000))
        return Chyba{QStringLiteral("Do účetního deníku Tarvel 7 právě zapisuje jiný uživatel. Akci opakujte za chvíli.")};

    const auto soubor = najdi_soubor(ucet, soubor_tabulky, false);
    if (!soubor)
        return Chyba{soubor.chyba()};
    // A missing table without vytvorit gives a null writer rather than an error, which smaz reads
    // as nothing to delete.
    if (!QFileInfo::exists(*soubor)) {
        if (!vytvorit)
            return std::unique_ptr<ZapisDeniku>();
        // A new table gets the description's columns before it is opened for writing.
        if (const Stav vytvoreno = TabulkaParadoxu::vytvor(*soubor, popis().pole_tabulky()); !vytvoreno)
            return Chyba{vytvoreno.chyba()};
    }
    auto tabulka = TabulkaParadoxu::otevri(*soubor, TabulkaParadoxu::Rezim::Zapis);
    if (!tabulka)
        return Chyba{tabulka.chyba()};
    const auto indexy = popis().indexy(**tabulka);
    if (!indexy)
        return Chyba{indexy.chyba()};
    // The writer keeps the lock in zamek_, so it is held until the writer is destroyed.
    zapis->tabulka_ = std::move(*tabulka);
    zapis->indexy_ = *indexy;
    return zapis;
}

Vysledek<std::unique_ptr<ZapisDeniku>> DenikT7::otevri_zapis() const
{
    return otevri(true);
}

Vysledek<int> DenikT7::smaz(const QString& puvod, int davka, int doklad) const
{
    // A missing table counts as zero deleted, while a missing data or account folder is still an
    // error.
    auto zapis = otevri(false);
    if (!zapis)
        return Chyba{zapis.chyba()};
    if (!*zapis)
        return 0;
    TabulkaParadoxu& tabulka = *(*zapis)->tabulka_;
    const QVector<int>& i = (*zapis)->indexy_;
    const VyberDeniku vyber{puvod, davka, doklad};
    QList<int> cisla;
    // Matching row numbers are gathered first and deleted only after the read has finished.
    const Stav precteno = tabulka.cti([&](int cislo, const RadekTabulky& radek) {
        if (vyhovuje_radek(vyber, radek, i))
            cisla.append(cislo);
        return true;
    });
    if (!precteno)
        return Chyba{precteno.chyba()};
    if (cisla.isEmpty())
        return 0;
    // From the end, so that the numbers still to delete do not move.
    for (auto it = cisla.crbegin(); it != cisla.crend(); ++it)
        if (const Stav smazano = tabulka.smaz(*it); !smazano)
            return Chyba{smazano.chyba()};
    // Deletions reach the file only through uloz, which checks the other program's locks again
    // first.
    if (const Stav ulozeno = (*zapis)->uloz(); !ulozeno)
        return Chyba{ulozeno.chyba()};
    return static_cast<int>(cisla.size());
}

Vysledek<int> DenikT7::uprav_dod_odb(const std::function<std::optional<int>(const ZaznamDeniku&)>& nove) const
{
    auto zapis = otevri(false);
    if (!zapis)
        return Chyba{zapis.chyba()};
    // Unlike smaz, a missing table is an error here, naming the expected path.
    if (!*zapis)
        return Chyba{QStringLiteral("Tabulka %1 neexistuje.")
                         .arg(QDir::toNativeSeparators(spoj_cestu(slozka_uctu(slozka_dat_), soubor_tabulky)))};
    TabulkaParadoxu& tabulka = *(*zapis)->tabulka_;
    const int pole_dod_odb = (*zapis)->indexy_[pole(&ZaznamDeniku::dod_odb)];
    QList<QPair<int, Zaznam>> zmeny;
    const Stav precteno = tabulka.cti([&](int cislo, const RadekTabulky& radek) {
        // The callback sees each record decoded; returning no value, or the same DOD_ODB, leaves
        // the row alone.
        const ZaznamDeniku zaznam = popis().precti(radek, (*zapis)->indexy_);
        const std::optional<int> hodnota = nove(zaznam);
        if (hodnota && *hodnota != zaznam.dod_odb) {
            // Every other field goes back exactly as it was read.
            Zaznam surovy;
            for (int p = 0; p < tabulka.pole().size(); ++p)
                surovy.append(radek.surova_hodnota(p));
            // Only the DOD_ODB column is replaced, at its position in this table's columns.
            surovy[pole_dod_odb] = *hodnota;
            zmeny.append({cislo, surovy});
        }
        return true;
    });
    if (!precteno)
        return Chyba{precteno.chyba()};
    // Changes are applied after the read, in row order, and the first failure stops them without
    // saving.
    for (const auto& [cislo, zaznam] : std::as_const(zmeny))
        if (const Stav opraveno = tabulka.oprav(cislo, zaznam); !opraveno)
            return Chyba{opraveno.chyba()};
    // With no changes the file is not saved at all.
    if (zmeny.isEmpty())
        return 0;
    if (const Stav ulozeno = (*zapis)->uloz(); !ulozeno)
        return Chyba{ulozeno.chyba()};
    return static_cast<int>(zmeny.size());
}

ZapisDeniku::~ZapisDeniku() = default;

Vysledek<QSet<int>> ZapisDeniku::davky(const QString& puvod, int doklad) const
{
    // Any batch matches, so the result is every batch that already holds that document of that
    // origin.
    const VyberDeniku vyber{puvod, std::nullopt, doklad};
    QSet<int> davky;
    const Stav precteno = tabulka_->cti([&](int, const RadekTabulky& radek) {
        if (vyhovuje_radek(vyber, radek, indexy_))
            davky.insert(static_cast<int>(radek.cele(indexy_[pole(&ZaznamDeniku::davka)])));
        return true;
    });
    if (!precteno)
        return Chyba{precteno.chyba()};
    return davky;
}

Stav ZapisDeniku::pridej(const ZaznamDeniku& zaznam)
{
    QVariant pocitadlo;
    const int pole_pocitadla = indexy_[pole(&ZaznamDeniku::pocitadlo)];
    // When the column is a real counter type the value is left empty for the table to fill;
    // otherwise the next number is computed.
    if (tabulka_->pole().at(pole_pocitadla).typ != TypPole::Pocitadlo) {
        // A counter kept as a plain number continues from the highest one.
        if (!dalsi_pocitadlo_) {
            int nejvyssi = 0;
            const Stav precteno = tabulka_->cti([&](int, const RadekTabulky& radek) {
                nejvyssi = std::max(nejvyssi, static_cast<int>(radek.cele(pole_pocitadla)));
                return true;
            });
            if (!precteno)
                return precteno;
            dalsi_pocitadlo_ = nejvyssi + 1;
        }
        pocitadlo = (*dalsi_pocitadlo_)++;
    }
    // The description builds a row of the table's full width with the record's values placed by
    // indexy, and the counter is set afterwards.
    Zaznam zapsany = DenikT7::popis().zaznam(zaznam, indexy_, static_cast<int>(tabulka_->pole().size()));
    zapsany[pole_pocitadla] = pocitadlo;
    const auto pridano = tabulka_->pridej(zapsany);
    if (!pridano)
        return Chyba{pridano.chyba()};
    return hotovo();
}

Stav ZapisDeniku::uloz()
{
    // The previous version may have opened the folder since the session began.
    if (const Stav volno = bez_zamku(slozka_uctu_); !volno)
        return volno;
    return tabulka_->uloz();
}
