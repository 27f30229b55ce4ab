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

// The positions of the fields in the list of pole(); the table may hold them anywhere.
enum P {
    pPocitadlo, pMesic, pRok, pDavka, pDatumZuctovani, pDoklad, pSu, pAu, pSt, pVykon, pKcsMd, pKcsDal, pText,
    pCfa, pKalkJed, pNj1, pNj2, pPuvod, pDatumZapisu, pDatumVystaveni, pDatumSplatnosti, pDodOdb, pA1, pA2, pA3,
    pA4, pKcs, pDatumPlneni, pDph22Kod, pDph22Kcs, pDph22Zaklad, pDph5Kod, pDph5Kcs, pDph5Zaklad, pDphDoklad,
    pDph10Kod, pDph10Kcs, pDph10Zaklad, pDic, pBanka, pKhSekce, pDatumPd, pKhPredmet, pKhRezim, pKhPomer,
    pKh44Zdph, pocet_poli
};

QStringList nazvy_poli()
{
    QStringList nazvy;
    for (const PoleTabulky& pole : DenikT7::pole())
        nazvy.append(pole.nazev);
    return nazvy;
}

ZaznamDeniku z_radku(const RadekTabulky& r, const QVector<int>& i)
{
    auto cele = [&](P p) { return static_cast<int>(r.cele(i[p])); };
    auto cislo = [&](P p) { return r.cislo(i[p]); };
    auto text = [&](P p) { return r.text(i[p]); };
    auto datum = [&](P p) { return r.datum(i[p]); };
    ZaznamDeniku z;
    z.pocitadlo = cele(pPocitadlo);
    z.mesic_zuctovani = cele(pMesic);
    z.rok_zuctovani = cele(pRok);
    z.davka = cele(pDavka);
    z.datum_zuctovani = datum(pDatumZuctovani);
    z.doklad = cele(pDoklad);
    z.su = cele(pSu);
    z.au = cele(pAu);
    z.st = cele(pSt);
    z.vykon = cele(pVykon);
    z.kcs_md = cislo(pKcsMd);
    z.kcs_dal = cislo(pKcsDal);
    z.text = text(pText);
    z.cfa = cislo(pCfa);
    z.kalk_jed = cele(pKalkJed);
    z.nj1 = cele(pNj1);
    z.nj2 = cele(pNj2);
    z.puvod = text(pPuvod);
    z.datum_zapisu = datum(pDatumZapisu);
    z.datum_vystaveni = datum(pDatumVystaveni);
    z.datum_splatnosti = datum(pDatumSplatnosti);
    z.dod_odb = cele(pDodOdb);
    z.a1 = text(pA1);
    z.a2 = text(pA2);
    z.a3 = text(pA3);
    z.a4 = text(pA4);
    z.kcs = cislo(pKcs);
    z.datum_zdanitelneho_plneni = datum(pDatumPlneni);
    z.dph22_kod = cele(pDph22Kod);
    z.dph22_kcs = cislo(pDph22Kcs);
    z.dph22_zaklad = cislo(pDph22Zaklad);
    z.dph5_kod = cele(pDph5Kod);
    z.dph5_kcs = cislo(pDph5Kcs);
    z.dph5_zaklad = cislo(pDph5Zaklad);
    z.dph_doklad = text(pDphDoklad);
    z.dph10_kod = cele(pDph10Kod);
    z.dph10_kcs = cislo(pDph10Kcs);
    z.dph10_zaklad = cislo(pDph10Zaklad);
    z.dic = text(pDic);
    z.banka = text(pBanka);
    z.kh_sekce = text(pKhSekce);
    z.datum_pd = datum(pDatumPd);
    z.kh_predmet = cele(pKhPredmet);
    z.kh_rezim = cele(pKhRezim);
    z.kh_pomer = r.logicke(i[pKhPomer]);
    z.kh_44zdph = r.logicke(i[pKh44Zdph]);
    return z;
}

Zaznam do_zaznamu(const ZaznamDeniku& z, const QVector<int>& i, int pocet_poli_tabulky, const QVariant& pocitadlo)
{
    Zaznam r(pocet_poli_tabulky);
    auto datum = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    r[i[pPocitadlo]] = pocitadlo;
    r[i[pMesic]] = z.mesic_zuctovani;
    r[i[pRok]] = z.rok_zuctovani;
    r[i[pDavka]] = z.davka;
    r[i[pDatumZuctovani]] = datum(z.datum_zuctovani);
    r[i[pDoklad]] = z.doklad;
    r[i[pSu]] = z.su;
    r[i[pAu]] = z.au;
    r[i[pSt]] = z.st;
    r[i[pVykon]] = z.vykon;
    r[i[pKcsMd]] = z.kcs_md;
    r[i[pKcsDal]] = z.kcs_dal;
    r[i[pText]] = z.text;
    r[i[pCfa]] = z.cfa;
    r[i[pKalkJed]] = z.kalk_jed;
    r[i[pNj1]] = z.nj1;
    r[i[pNj2]] = z.nj2;
    r[i[pPuvod]] = z.puvod;
    r[i[pDatumZapisu]] = datum(z.datum_zapisu);
    r[i[pDatumVystaveni]] = datum(z.datum_vystaveni);
    r[i[pDatumSplatnosti]] = datum(z.datum_splatnosti);
    r[i[pDodOdb]] = z.dod_odb;
    r[i[pA1]] = z.a1;
    r[i[pA2]] = z.a2;
    r[i[pA3]] = z.a3;
    r[i[pA4]] = z.a4;
    r[i[pKcs]] = z.kcs;
    r[i[pDatumPlneni]] = datum(z.datum_zdanitelneho_plneni);
    r[i[pDph22Kod]] = z.dph22_kod;
    r[i[pDph22Kcs]] = z.dph22_kcs;
    r[i[pDph22Zaklad]] = z.dph22_zaklad;
    r[i[pDph5Kod]] = z.dph5_kod;
    r[i[pDph5Kcs]] = z.dph5_kcs;
    r[i[pDph5Zaklad]] = z.dph5_zaklad;
    r[i[pDphDoklad]] = z.dph_doklad;
    r[i[pDph10Kod]] = z.dph10_kod;
    r[i[pDph10Kcs]] = z.dph10_kcs;
    r[i[pDph10Zaklad]] = z.dph10_zaklad;
    r[i[pDic]] = z.dic;
    r[i[pBanka]] = z.banka;
    r[i[pKhSekce]] = z.kh_sekce;
    r[i[pDatumPd]] = datum(z.datum_pd);
    r[i[pKhPredmet]] = z.kh_predmet;
    r[i[pKhRezim]] = z.kh_rezim;
    r[i[pKhPomer]] = z.kh_pomer;
    r[i[pKh44Zdph]] = z.kh_44zdph;
    return r;
}

QString slozka_uctu(const QString& slozka_dat)
{
    return mistni_cesta(spoj_cestu(slozka_dat, podslozka));
}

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
    return (!vyber.davka || radek.cele(i[pDavka]) == *vyber.davka) && (!vyber.doklad || radek.cele(i[pDoklad]) == *vyber.doklad)
        && (vyber.puvod.isEmpty() || radek.text(i[pPuvod]).startsWith(vyber.puvod));
}

} // namespace

bool VyberDeniku::vyhovuje(const ZaznamDeniku& zaznam) const
{
    return (puvod.isEmpty() || zaznam.puvod.startsWith(puvod)) && (!davka || zaznam.davka == *davka)
        && (!doklad || zaznam.doklad == *doklad);
}

DenikT7::DenikT7(QString slozka_dat) : slozka_dat_(std::move(slozka_dat)) {}

const QList<PoleTabulky>& DenikT7::pole()
{
    using T = TypPole;
    static const QList<PoleTabulky> seznam = {
        {QStringLiteral("POCITADLO"), T::Pocitadlo, 0},
        {QStringLiteral("MESIC_ZUCTOVANI"), T::Cele, 0},
        {QStringLiteral("ROK_ZUCTOVANI"), T::Cele, 0},
        {QStringLiteral("DAVKA"), T::Cele, 0},
        {QStringLiteral("DATUM_ZUCTOVANI"), T::Datum, 0},
        {QStringLiteral("DOKLAD"), T::Cele, 0},
        {QStringLiteral("SU"), T::Cele, 0},
        {QStringLiteral("AU"), T::Cele, 0},
        {QStringLiteral("ST"), T::Cele, 0},
        {QStringLiteral("VYKON"), T::Cele, 0},
        {QStringLiteral("KCS_MD"), T::Mena, 0},
        {QStringLiteral("KCS_DAL"), T::Mena, 0},
        {QStringLiteral("TEXT"), T::Text, 30},
        {QStringLiteral("CFA"), T::Cislo, 0},
        {QStringLiteral("KALK_JED"), T::Cele, 0},
        {QStringLiteral("NJ1"), T::Cele, 0},
        {QStringLiteral("NJ2"), T::Cele, 0},
        {QStringLiteral("PUVOD"), T::Text, 20},
        {QStringLiteral("DATUM_ZAPISU"), T::Datum, 0},
        {QStringLiteral("DATUM_VYSTAVENI"), T::Datum, 0},
        {QStringLiteral("DATUM_SPLATNOSTI"), T::Datum, 0},
        {QStringLiteral("DOD_ODB"), T::Cele, 0},
        {QStringLiteral("A1"), T::Text, 30},
        {QStringLiteral("A2"), T::Text, 30},
        {QStringLiteral("A3"), T::Text, 30},
        {QStringLiteral("A4"), T::Text, 30},
        {QStringLiteral("KCS"), T::Mena, 0},
        {QStringLiteral("DATUM_ZDANITELNEHO_PLNENI"), T::Datum, 0},
        {QStringLiteral("DPH22_KOD"), T::Cele, 0},
        {QStringLiteral("DPH22_KCS"), T::Mena, 0},
        {QStringLiteral("DPH22_ZAKLAD"), T::Mena, 0},
        {QStringLiteral("DPH5_KOD"), T::Cele, 0},
        {QStringLiteral("DPH5_KCS"), T::Mena, 0},
        {QStringLiteral("DPH5_ZAKLAD"), T::Mena, 0},
        {QStringLiteral("DPH_DOKLAD"), T::Text, 20},
        {QStringLiteral("DPH10_KOD"), T::Cele, 0},
        {QStringLiteral("DPH10_KCS"), T::Mena, 0},
        {QStringLiteral("DPH10_ZAKLAD"), T::Mena, 0},
        {QStringLiteral("DIC"), T::Text, 20},
        {QStringLiteral("BANKA"), T::Text, 30},
        {QStringLiteral("KH_SEKCE"), T::Text, 4},
        {QStringLiteral("DATUM_PD"), T::Datum, 0},
        {QStringLiteral("KH_PREDMET"), T::Cele, 0},
        {QStringLiteral("KH_REZIM"), T::Cele, 0},
        {QStringLiteral("KH_POMER"), T::Logicke, 0},
        {QStringLiteral("KH_44ZDPH"), T::Logicke, 0},
    };
    Q_ASSERT(seznam.size() == pocet_poli);
    return seznam;
}

Vysledek<QList<ZaznamDeniku>> DenikT7::vyber(const VyberDeniku& vyber) const
{
    const auto soubor = najdi_soubor(slozka_dat_, podslozka + QLatin1Char('/') + soubor_tabulky);
    if (!soubor)
        return Chyba{soubor.chyba()};
    auto tabulka = TabulkaParadoxu::otevri(*soubor);
    if (!tabulka)
        return Chyba{tabulka.chyba()};
    const auto indexy = (*tabulka)->indexy_poli(nazvy_poli());
    if (!indexy)
        return Chyba{indexy.chyba()};
    QList<ZaznamDeniku> zaznamy;
    if (vyber.puvod.isEmpty() && !vyber.davka && !vyber.doklad)
        zaznamy.reserve((*tabulka)->pocet_zaznamu());
    const Stav precteno = (*tabulka)->cti([&](int, const RadekTabulky& radek) {
        if (vyhovuje_radek(vyber, radek, *indexy))
            zaznamy.append(z_radku(radek, *indexy));
        return true;
    });
    if (!precteno)
        return Chyba{precteno.chyba()};
    // Records mostly lie in counter order already; otherwise only their order is sorted and
    // each record moved once.
    auto drive = [](const ZaznamDeniku& a, const ZaznamDeniku& b) { return a.pocitadlo < b.pocitadlo; };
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
    if (!QFileInfo(ucet).isDir() && !(vytvorit && QDir().mkpath(ucet)))
        return Chyba{QStringLiteral("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(ucet))};
    if (const Stav volno = bez_zamku(ucet); !volno)
        return Chyba{volno.chyba()};

    std::unique_ptr<ZapisDeniku> zapis(new ZapisDeniku);
    zapis->slozka_uctu_ = ucet;
    // Another workstation of this program posting at the same moment waits a little, then gives up.
    zapis->zamek_ = std::make_unique<QLockFile>(spoj_cestu(ucet, QStringLiteral("Tarvel8.zamek")));
    zapis->zamek_->setStaleLockTime(60000);
    if (!zapis->zamek_->tryLock(5000))
        return Chyba{QStringLiteral("Do účetního deníku Tarvel 7 právě zapisuje jiný uživatel. Akci opakujte za chvíli.")};

    const auto soubor = najdi_soubor(ucet, soubor_tabulky, false);
    if (!soubor)
        return Chyba{soubor.chyba()};
    if (!QFileInfo::exists(*soubor)) {
        if (!vytvorit)
            return std::unique_ptr<ZapisDeniku>();
        if (const Stav vytvoreno = TabulkaParadoxu::vytvor(*soubor, pole()); !vytvoreno)
            return Chyba{vytvoreno.chyba()};
    }
    auto tabulka = TabulkaParadoxu::otevri(*soubor, TabulkaParadoxu::Rezim::Zapis);
    if (!tabulka)
        return Chyba{tabulka.chyba()};
    const auto indexy = (*tabulka)->indexy_poli(nazvy_poli());
    if (!indexy)
        return Chyba{indexy.chyba()};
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
    auto zapis = otevri(false);
    if (!zapis)
        return Chyba{zapis.chyba()};
    if (!*zapis)
        return 0;
    TabulkaParadoxu& tabulka = *(*zapis)->tabulka_;
    const QVector<int>& i = (*zapis)->indexy_;
    const VyberDeniku vyber{puvod, davka, doklad};
    QList<int> cisla;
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
    if (const Stav ulozeno = (*zapis)->uloz(); !ulozeno)
        return Chyba{ulozeno.chyba()};
    return static_cast<int>(cisla.size());
}

Vysledek<int> DenikT7::uprav_dod_odb(const std::function<std::optional<int>(const ZaznamDeniku&)>& nove) const
{
    auto zapis = otevri(false);
    if (!zapis)
        return Chyba{zapis.chyba()};
    if (!*zapis)
        return Chyba{QStringLiteral("Tabulka %1 neexistuje.")
                         .arg(QDir::toNativeSeparators(spoj_cestu(slozka_uctu(slozka_dat_), soubor_tabulky)))};
    TabulkaParadoxu& tabulka = *(*zapis)->tabulka_;
    const int pole_dod_odb = (*zapis)->indexy_[pDodOdb];
    QList<QPair<int, Zaznam>> zmeny;
    const Stav precteno = tabulka.cti([&](int cislo, const RadekTabulky& radek) {
        const ZaznamDeniku zaznam = z_radku(radek, (*zapis)->indexy_);
        const std::optional<int> hodnota = nove(zaznam);
        if (hodnota && *hodnota != zaznam.dod_odb) {
            // Every other field goes back exactly as it was read.
            Zaznam surovy;
            for (int p = 0; p < tabulka.pole().size(); ++p)
                surovy.append(radek.surova_hodnota(p));
            surovy[pole_dod_odb] = *hodnota;
            zmeny.append({cislo, surovy});
        }
        return true;
    });
    if (!precteno)
        return Chyba{precteno.chyba()};
    for (const auto& [cislo, zaznam] : std::as_const(zmeny))
        if (const Stav opraveno = tabulka.oprav(cislo, zaznam); !opraveno)
            return Chyba{opraveno.chyba()};
    if (zmeny.isEmpty())
        return 0;
    if (const Stav ulozeno = (*zapis)->uloz(); !ulozeno)
        return Chyba{ulozeno.chyba()};
    return static_cast<int>(zmeny.size());
}

ZapisDeniku::~ZapisDeniku() = default;

Vysledek<QSet<int>> ZapisDeniku::davky(const QString& puvod, int doklad) const
{
    const VyberDeniku vyber{puvod, std::nullopt, doklad};
    QSet<int> davky;
    const Stav precteno = tabulka_->cti([&](int, const RadekTabulky& radek) {
        if (vyhovuje_radek(vyber, radek, indexy_))
            davky.insert(static_cast<int>(radek.cele(indexy_[pDavka])));
        return true;
    });
    if (!precteno)
        return Chyba{precteno.chyba()};
    return davky;
}

Stav ZapisDeniku::pridej(const ZaznamDeniku& zaznam)
{
    QVariant pocitadlo;
    const int pole_pocitadla = indexy_[pPocitadlo];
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
    const auto pridano = tabulka_->pridej(do_zaznamu(zaznam, indexy_, static_cast<int>(tabulka_->pole().size()), pocitadlo));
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
