#pragma once
// The header columns of a document table (issued and received invoices, cash documents) as one
// list per kind: how the record gives each column and takes it back. The one list drives
// loading and saving, so a column cannot be saved without being loaded. The columns several
// kinds share are listed once here.
#include "core/zaokrouhleni.h"
#include "invoicing/faktura.h"

#include <QList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

template <typename R>
struct SloupecFaktury {
    QString nazev;
    std::function<QVariant(const R&)> cti;
    std::function<void(R&, const QVariant&)> zapis;
};

template <typename R, typename T, typename B>
SloupecFaktury<R> sloupec_faktury(const char* nazev, T B::*clen)
{
    return {QString::fromLatin1(nazev), [clen](const R& f) { return QVariant::fromValue(f.*clen); },
            [clen](R& f, const QVariant& v) { f.*clen = v.template value<T>(); }};
}

// An amount of the recapitulation: the array and its index.
template <typename R>
SloupecFaktury<R> castka_faktury(const char* nazev, std::array<double, 5> TRekapitulace::*pole, int index)
{
    return {QString::fromLatin1(nazev),
            [pole, index](const R& f) { return QVariant(zaokrouhli_na_halere((f.soucty.rekapitulace.*pole)[index])); },
            [pole, index](R& f, const QVariant& v) { (f.soucty.rekapitulace.*pole)[index] = v.toDouble(); }};
}

template <typename R>
SloupecFaktury<R> sazba_faktury(const char* nazev, double SazbyDph::*clen)
{
    return {QString::fromLatin1(nazev), [clen](const R& f) { return QVariant(f.sazby.*clen); },
            [clen](R& f, const QVariant& v) { f.sazby.*clen = v.toDouble(); }};
}

// The partner block every document table has: the address-book link and the partner as written.
template <typename R>
QList<SloupecFaktury<R>> sloupce_partnera()
{
    return {
        {QStringLiteral("ID_ADR"), [](const R& f) { return f.id_adr > 0 ? QVariant(f.id_adr) : QVariant(); },
         [](R& f, const QVariant& v) { f.id_adr = v.toInt(); }},
        sloupec_faktury<R>("ADR_NAZEV", &Faktura::adr_nazev),
        sloupec_faktury<R>("ADR_KONTAKT", &Faktura::adr_kontakt),
        sloupec_faktury<R>("ADR_ULICE", &Faktura::adr_ulice),
        sloupec_faktury<R>("ADR_MESTO", &Faktura::adr_mesto),
        sloupec_faktury<R>("ADR_PSC", &Faktura::adr_psc),
        sloupec_faktury<R>("ADR_ICO", &Faktura::adr_ico),
        sloupec_faktury<R>("ADR_DIC", &Faktura::adr_dic),
    };
}

// The recapitulation by rate, the rates it was counted by and the total.
template <typename R>
QList<SloupecFaktury<R>> sloupce_souctu()
{
    return {
        castka_faktury<R>("Z0", &TRekapitulace::zaklad, 0),
        castka_faktury<R>("Z1", &TRekapitulace::zaklad, 1),
        castka_faktury<R>("Z2", &TRekapitulace::zaklad, 2),
        castka_faktury<R>("Z3", &TRekapitulace::zaklad, 3),
        sazba_faktury<R>("S1", &SazbyDph::s1),
        sazba_faktury<R>("S2", &SazbyDph::s2),
        sazba_faktury<R>("S3", &SazbyDph::s3),
        castka_faktury<R>("D1", &TRekapitulace::dph, 1),
        castka_faktury<R>("D2", &TRekapitulace::dph, 2),
        castka_faktury<R>("D3", &TRekapitulace::dph, 3),
        castka_faktury<R>("V1", &TRekapitulace::vcetne, 1),
        castka_faktury<R>("V2", &TRekapitulace::vcetne, 2),
        castka_faktury<R>("V3", &TRekapitulace::vcetne, 3),
        {QStringLiteral("CELKEM"), [](const R& f) { return QVariant(zaokrouhli_na_halere(f.soucty.celkem)); },
         [](R& f, const QVariant& v) { f.soucty.celkem = v.toDouble(); }},
    };
}

// The rounding of the total: the mode as stored and the difference it made.
template <typename R>
QList<SloupecFaktury<R>> sloupce_zaokrouhleni()
{
    return {
        {QStringLiteral("ZAOKROUHLIT"), [](const R& f) { return QVariant(f.soucty.zaokrouhlit); },
         [](R& f, const QVariant& v) { f.soucty.zaokrouhlit = v.toInt(); }},
        {QStringLiteral("ZAOKROUHLENI"), [](const R& f) { return QVariant(zaokrouhli_na_halere(f.soucty.zaokrouhleni)); },
         [](R& f, const QVariant& v) { f.soucty.zaokrouhleni = v.toDouble(); }},
    };
}

template <typename R>
QList<SloupecFaktury<R>> sloupce_zauctovani()
{
    return {sloupec_faktury<R>("UCT_DOKLAD", &Faktura::uct_doklad), sloupec_faktury<R>("UCT_DAVKA", &Faktura::uct_davka)};
}

// A column the record does not keep, always stored as the value given.
template <typename R>
SloupecFaktury<R> pevny_sloupec(const char* nazev, const QVariant& hodnota)
{
    return {QString::fromLatin1(nazev), [hodnota](const R&) { return hodnota; }, [](R&, const QVariant&) {}};
}

// The columns every invoice table has, in their table order; the currency block is stored empty.
template <typename R>
QList<SloupecFaktury<R>> spolecne_sloupce_faktury()
{
    QList<SloupecFaktury<R>> s{
        sloupec_faktury<R>("KNIHA", &Faktura::kniha),
        sloupec_faktury<R>("CFA", &Faktura::cfa),
        sloupec_faktury<R>("TYP_DOKLADU", &Faktura::typ_dokladu),
        sloupec_faktury<R>("VS", &Faktura::vs),
        sloupec_faktury<R>("KS", &Faktura::ks),
        sloupec_faktury<R>("SS", &Faktura::ss),
        sloupec_faktury<R>("BAN_UCET", &Faktura::ban_ucet),
        sloupec_faktury<R>("BAN_KOD", &Faktura::ban_kod),
        sloupec_faktury<R>("D_VY", &Faktura::d_vy),
        sloupec_faktury<R>("D_PL", &Faktura::d_pl),
        sloupec_faktury<R>("D_SP", &Faktura::d_sp),
        sloupec_faktury<R>("ZPUSOB_UHRADY", &Faktura::zpusob_uhrady),
    };
    s << sloupce_partnera<R>() << sloupce_souctu<R>();
    s << sloupec_faktury<R>("INTERNI_POZNAMKA", &Faktura::interni_poznamka)
      << sloupec_faktury<R>("ZBYVA_UHRADIT", &Faktura::zbyva_uhradit);
    s << sloupce_zauctovani<R>();
    s << pevny_sloupec<R>("CM", 0) << pevny_sloupec<R>("CM_KOD", QString()) << pevny_sloupec<R>("CM_KURZ", 0)
      << pevny_sloupec<R>("CM_CELKEM", 0);
    return s;
}

// The header row of the record.
template <typename R>
QVariantMap hlavicka_faktury(const R& f, const QList<SloupecFaktury<R>>& sloupce)
{
    QVariantMap hlavicka;
    for (const SloupecFaktury<R>& s : sloupce)
        hlavicka.insert(s.nazev, s.cti(f));
    return hlavicka;
}

template <typename R>
void nastav_z_hlavicky(R& f, const QVariantMap& hlavicka, const QList<SloupecFaktury<R>>& sloupce)
{
    for (const SloupecFaktury<R>& s : sloupce)
        s.zapis(f, hlavicka.value(s.nazev));
}
