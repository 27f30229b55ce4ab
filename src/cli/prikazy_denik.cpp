#include "cli/prikazy_denik.h"

#include "legacy/denik_t7.h"
#include "legacy/slozka_dat.h"

#include <QTextStream>
#include <cmath>
#include <optional>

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

// "--name value" taken out of the arguments: nullopt when absent, an empty text when the value is missing.
std::optional<QString> vezmi(QStringList& argumenty, const QString& nazev)
{
    const qsizetype i = argumenty.indexOf(nazev);
    if (i < 0)
        return std::nullopt;
    const QString hodnota = i + 1 < argumenty.size() ? argumenty.at(i + 1) : QString();
    argumenty.remove(i, i + 1 < argumenty.size() ? 2 : 1);
    return hodnota;
}

int denik(QStringList argumenty, QTextStream& vystup, QTextStream& chyby)
{
    VyberDeniku vyber;
    if (const auto puvod = vezmi(argumenty, QStringLiteral("--puvod"))) {
        if (puvod->isEmpty())
            return 2;
        vyber.puvod = *puvod;
    }
    for (const auto& [nazev, cil] : {std::pair{QStringLiteral("--davka"), &vyber.davka},
                                     std::pair{QStringLiteral("--doklad"), &vyber.doklad}}) {
        if (const auto text = vezmi(argumenty, nazev)) {
            bool ok = false;
            const int cislo = text->toInt(&ok);
            if (!ok)
                return 2;
            *cil = cislo;
        }
    }
    if (argumenty.size() != 1 || argumenty.first().startsWith(QLatin1String("--")))
        return 2;
    const auto slozka = slozka_dat(argumenty.first(), vychozi_jednotky());
    if (!slozka) {
        chyby << slozka.chyba() << "\n";
        return 1;
    }
    const auto zaznamy = DenikT7(*slozka).vyber(vyber);
    if (!zaznamy) {
        chyby << zaznamy.chyba() << "\n";
        return 1;
    }
    for (const ZaznamDeniku& zaznam : *zaznamy)
        vystup << radek(zaznam) << "\n";
    return 0;
}

} // namespace

int prikaz_denik(const QStringList& argumenty, QTextStream& vystup, QTextStream& chyby)
{
    const int kod = denik(argumenty, vystup, chyby);
    if (kod == 2)
        chyby << "Použití: tarvel-cli denik SLOŽKA [--puvod PŮVOD] [--davka N] [--doklad M]\n";
    return kod;
}
