#include "cli/prikazy_denik.h"

#include "cli/prikaz.h"
#include "legacy/denik_t7.h"
#include "legacy/slozka_dat.h"

#include <QTextStream>
#include <cmath>

namespace {

QString datum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString();
}

QString castka(double c)
{
    return QString::number(c, 'f', 2);
}

QString cislo(double c)
{
    return std::abs(c) < 1e15 && c == std::trunc(c) ? QString::number(static_cast<qint64>(c)) : QString::number(c, 'g', 15);
}

// One record as "FIELD=value; FIELD=value", fields in the order of the table as it is created.
QString radek(const ZaznamDeniku& z)
{
    const QList<QPair<const char*, QString>> pole = {
        {"POCITADLO", QString::number(z.pocitadlo)},
        {"MESIC_ZUCTOVANI", QString::number(z.mesic_zuctovani)},
        {"ROK_ZUCTOVANI", QString::number(z.rok_zuctovani)},
        {"DAVKA", QString::number(z.davka)},
        {"DATUM_ZUCTOVANI", datum(z.datum_zuctovani)},
        {"DOKLAD", QString::number(z.doklad)},
        {"SU", QString::number(z.su)},
        {"AU", QString::number(z.au)},
        {"ST", QString::number(z.st)},
        {"VYKON", QString::number(z.vykon)},
        {"KCS_MD", castka(z.kcs_md)},
        {"KCS_DAL", castka(z.kcs_dal)},
        {"TEXT", z.text},
        {"CFA", cislo(z.cfa)},
        {"KALK_JED", QString::number(z.kalk_jed)},
        {"NJ1", QString::number(z.nj1)},
        {"NJ2", QString::number(z.nj2)},
        {"PUVOD", z.puvod},
        {"DATUM_ZAPISU", datum(z.datum_zapisu)},
        {"DATUM_VYSTAVENI", datum(z.datum_vystaveni)},
        {"DATUM_SPLATNOSTI", datum(z.datum_splatnosti)},
        {"DOD_ODB", QString::number(z.dod_odb)},
        {"A1", z.a1},
        {"A2", z.a2},
        {"A3", z.a3},
        {"A4", z.a4},
        {"KCS", castka(z.kcs)},
        {"DATUM_ZDANITELNEHO_PLNENI", datum(z.datum_zdanitelneho_plneni)},
        {"DPH22_KOD", QString::number(z.dph22_kod)},
        {"DPH22_KCS", castka(z.dph22_kcs)},
        {"DPH22_ZAKLAD", castka(z.dph22_zaklad)},
        {"DPH5_KOD", QString::number(z.dph5_kod)},
        {"DPH5_KCS", castka(z.dph5_kcs)},
        {"DPH5_ZAKLAD", castka(z.dph5_zaklad)},
        {"DPH_DOKLAD", z.dph_doklad},
        {"DPH10_KOD", QString::number(z.dph10_kod)},
        {"DPH10_KCS", castka(z.dph10_kcs)},
        {"DPH10_ZAKLAD", castka(z.dph10_zaklad)},
        {"DIC", z.dic},
        {"BANKA", z.banka},
        {"KH_SEKCE", z.kh_sekce},
        {"DATUM_PD", datum(z.datum_pd)},
        {"KH_PREDMET", QString::number(z.kh_predmet)},
        {"KH_REZIM", QString::number(z.kh_rezim)},
        {"KH_POMER", z.kh_pomer ? QStringLiteral("1") : QStringLiteral("0")},
        {"KH_44ZDPH", z.kh_44zdph ? QStringLiteral("1") : QStringLiteral("0")},
    };
    QStringList casti;
    for (const auto& [nazev, hodnota] : pole)
        casti.append(QString::fromLatin1(nazev) + QLatin1Char('=') + hodnota);
    return casti.join(QStringLiteral("; "));
}

} // namespace

int prikaz_denik(Volani& volani)
{
    const Argumenty& a = volani.argumenty;
    VyberDeniku vyber;
    vyber.puvod = a.text(QStringLiteral("--puvod"));
    for (const auto& [nazev, cil] : {std::pair{QStringLiteral("--davka"), &vyber.davka},
                                     std::pair{QStringLiteral("--doklad"), &vyber.doklad}})
        if (a.ma(nazev))
            *cil = a.cislo(nazev);
    const auto slozka = slozka_dat(a.text(QStringLiteral("SLOŽKA")), vychozi_jednotky());
    if (!slozka)
        return volani.selhani(slozka.chyba());
    const auto zaznamy = DenikT7(*slozka).vyber(vyber);
    if (!zaznamy)
        return volani.selhani(zaznamy.chyba());
    for (const ZaznamDeniku& zaznam : *zaznamy)
        volani.vystup << radek(zaznam) << "\n";
    return 0;
}
