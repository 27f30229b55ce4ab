#include "paradox_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

Stav vytvor_tabulku(const QString& slozka, const PopisTabulky& popis)
{
    const QString soubor = slozka + QLatin1Char('/') + popis.soubor;
    QDir().mkpath(QFileInfo(soubor).absolutePath());
    if (const Stav vytvoreno = TabulkaParadoxu::vytvor(soubor, popis.pole); !vytvoreno)
        return vytvoreno;
    if (popis.zaznamy.isEmpty())
        return hotovo();
    auto tabulka = TabulkaParadoxu::otevri(soubor, TabulkaParadoxu::Rezim::Zapis);
    if (!tabulka)
        return Chyba{tabulka.chyba()};
    for (const Zaznam& zaznam : popis.zaznamy)
        if (const auto pridano = (*tabulka)->pridej(zaznam); !pridano)
            return Chyba{pridano.chyba()};
    return (*tabulka)->uloz();
}

QList<PoleTabulky> pole_deniku(const QList<PoleTabulky>& zmeny, const QStringList& bez)
{
    QList<PoleTabulky> pole;
    for (PoleTabulky p : DenikT7::pole()) {
        if (bez.contains(p.nazev))
            continue;
        for (const PoleTabulky& zmena : zmeny)
            if (zmena.nazev == p.nazev)
                p = zmena;
        pole.append(p);
    }
    return pole;
}

Zaznam zaznam_deniku(const QList<PoleTabulky>& pole, const ZaznamDeniku& z)
{
    auto datum = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    const QHash<QString, QVariant> hodnoty = {
        {QStringLiteral("POCITADLO"), z.pocitadlo ? QVariant(z.pocitadlo) : QVariant()},
        {QStringLiteral("MESIC_ZUCTOVANI"), z.mesic_zuctovani},
        {QStringLiteral("ROK_ZUCTOVANI"), z.rok_zuctovani},
        {QStringLiteral("DAVKA"), z.davka},
        {QStringLiteral("DATUM_ZUCTOVANI"), datum(z.datum_zuctovani)},
        {QStringLiteral("DOKLAD"), z.doklad},
        {QStringLiteral("SU"), z.su},
        {QStringLiteral("AU"), z.au},
        {QStringLiteral("ST"), z.st},
        {QStringLiteral("VYKON"), z.vykon},
        {QStringLiteral("KCS_MD"), z.kcs_md},
        {QStringLiteral("KCS_DAL"), z.kcs_dal},
        {QStringLiteral("TEXT"), z.text},
        {QStringLiteral("CFA"), z.cfa},
        {QStringLiteral("KALK_JED"), z.kalk_jed},
        {QStringLiteral("NJ1"), z.nj1},
        {QStringLiteral("NJ2"), z.nj2},
        {QStringLiteral("PUVOD"), z.puvod},
        {QStringLiteral("DATUM_ZAPISU"), datum(z.datum_zapisu)},
        {QStringLiteral("DATUM_VYSTAVENI"), datum(z.datum_vystaveni)},
        {QStringLiteral("DATUM_SPLATNOSTI"), datum(z.datum_splatnosti)},
        {QStringLiteral("DOD_ODB"), z.dod_odb},
        {QStringLiteral("A1"), z.a1},
        {QStringLiteral("A2"), z.a2},
        {QStringLiteral("A3"), z.a3},
        {QStringLiteral("A4"), z.a4},
        {QStringLiteral("KCS"), z.kcs},
        {QStringLiteral("DATUM_ZDANITELNEHO_PLNENI"), datum(z.datum_zdanitelneho_plneni)},
        {QStringLiteral("DPH22_KOD"), z.dph22_kod},
        {QStringLiteral("DPH22_KCS"), z.dph22_kcs},
        {QStringLiteral("DPH22_ZAKLAD"), z.dph22_zaklad},
        {QStringLiteral("DPH5_KOD"), z.dph5_kod},
        {QStringLiteral("DPH5_KCS"), z.dph5_kcs},
        {QStringLiteral("DPH5_ZAKLAD"), z.dph5_zaklad},
        {QStringLiteral("DPH_DOKLAD"), z.dph_doklad},
        {QStringLiteral("DPH10_KOD"), z.dph10_kod},
        {QStringLiteral("DPH10_KCS"), z.dph10_kcs},
        {QStringLiteral("DPH10_ZAKLAD"), z.dph10_zaklad},
        {QStringLiteral("DIC"), z.dic},
        {QStringLiteral("BANKA"), z.banka},
        {QStringLiteral("KH_SEKCE"), z.kh_sekce},
        {QStringLiteral("DATUM_PD"), datum(z.datum_pd)},
        {QStringLiteral("KH_PREDMET"), z.kh_predmet},
        {QStringLiteral("KH_REZIM"), z.kh_rezim},
        {QStringLiteral("KH_POMER"), z.kh_pomer},
        {QStringLiteral("KH_44ZDPH"), z.kh_44zdph},
    };
    Zaznam zaznam;
    for (const PoleTabulky& p : pole)
        zaznam.append(hodnoty.value(p.nazev));
    return zaznam;
}

ZaznamDeniku radek_deniku(const QString& puvod, int davka, int doklad, int su, double md, double dal, const QString& text)
{
    ZaznamDeniku z;
    z.puvod = puvod;
    z.davka = davka;
    z.doklad = doklad;
    z.su = su;
    z.kcs_md = md;
    z.kcs_dal = dal;
    z.kcs = md + dal;
    z.text = text;
    z.mesic_zuctovani = 3;
    z.rok_zuctovani = 2026;
    z.datum_zuctovani = QDate(2026, 3, 15);
    return z;
}

QByteArray obsah(const QString& soubor)
{
    QFile f(soubor);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
