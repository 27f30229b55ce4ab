#include "core/seznamy.h"

namespace {

bool je_cislice(QChar znak)
{
    return znak >= u'0' && znak <= u'9';
}

bool token_obsahuje(const QString& token, int cislo)
{
    const qsizetype pomlcka = token.indexOf(QLatin1Char('-'));
    if (pomlcka < 0) {
        bool ok = false;
        const int hodnota = token.toInt(&ok);
        return ok && hodnota == cislo;
    }
    if (pomlcka == 0 || pomlcka == token.size() - 1)
        return false;
    // A side that is not a number ("3--5" has "-5" on the right) counts as 0.
    const int od = token.left(pomlcka).toInt();
    const int do_ = token.mid(pomlcka + 1).toInt();
    return od <= cislo && cislo <= do_;
}

} // namespace

bool cislo_v_rozsazich(int cislo, const QString& seznam)
{
    QString token;
    for (QChar znak : seznam) {
        if (je_cislice(znak) || znak == u'-') {
            token += znak;
            continue;
        }
        if (!token.isEmpty() && token_obsahuje(token, cislo))
            return true;
        token.clear();
    }
    return !token.isEmpty() && token_obsahuje(token, cislo);
}

QStringList rozdel_text(const QString& text, QChar oddelovac)
{
    QStringList polozky = text.split(oddelovac);
    for (QString& polozka : polozky)
        polozka = polozka.trimmed();
    if (!polozky.isEmpty() && polozky.last().isEmpty())
        polozky.removeLast();
    return polozky;
}

bool je_v_seznamu(const QString& seznam, const QString& polozka, QChar oddelovac)
{
    return rozdel_text(seznam, oddelovac).contains(polozka);
}

QString pridej_do_seznamu(const QString& seznam, const QString& polozka, QChar oddelovac)
{
    if (je_v_seznamu(seznam, polozka, oddelovac))
        return seznam;
    if (seznam.trimmed().isEmpty())
        return polozka;
    if (seznam.endsWith(oddelovac))
        return seznam + polozka;
    return seznam + oddelovac + polozka;
}

QString odeber_ze_seznamu(const QString& seznam, const QString& polozka, QChar oddelovac)
{
    QStringList polozky = rozdel_text(seznam, oddelovac);
    polozky.removeAll(polozka);
    return polozky.join(oddelovac);
}

int prvni_polozka_cislem(const QString& seznam, QChar oddelovac)
{
    const QStringList polozky = rozdel_text(seznam, oddelovac);
    return polozky.isEmpty() ? 0 : polozky.first().toInt();
}

int pocet_polozek(const QString& seznam, QChar oddelovac)
{
    return static_cast<int>(rozdel_text(seznam, oddelovac).size());
}

bool seznam_cisel_plati(const QString& seznam, QChar oddelovac)
{
    const QString text = seznam.trimmed();
    if (text.isEmpty())
        return true;
    if (text.endsWith(oddelovac))
        return false;
    for (const QString& polozka : rozdel_text(text, oddelovac)) {
        bool ok = false;
        if (polozka.toInt(&ok) < 1 || !ok)
            return false;
    }
    return true;
}

PredpisUctu predpis_na_cisla(const QString& predpis, bool carka_povolena)
{
    enum class Cast { su, au, nj };
    Cast cast = Cast::su;
    QString su, au, nj;
    bool lomitko = false;
    bool carka = false;
    for (qsizetype i = 0; i < predpis.size(); ++i) {
        const QChar znak = predpis[i];
        if (znak == u',') {
            carka = true;
            cast = Cast::nj;
        } else if (znak == u'/') {
            if (i >= 4) // a synthetic account has three digits
                return {};
            lomitko = true;
            if (cast == Cast::su)
                cast = Cast::au;
        } else if (je_cislice(znak)) {
            (cast == Cast::su ? su : cast == Cast::au ? au : nj) += znak;
        }
    }
    if (carka && !carka_povolena)
        return {};
    bool ok = false;
    PredpisUctu vysledek;
    vysledek.su = su.toInt(&ok);
    if (!ok || su.size() < 3 || vysledek.su > 999)
        return {};
    if (lomitko) {
        vysledek.au = au.toInt(&ok);
        if (!ok || vysledek.au > 999)
            return {};
    }
    if (carka) {
        vysledek.nj = nj.toInt(&ok);
        if (!ok || (vysledek.nj != 1 && vysledek.nj != 2))
            return {};
    }
    vysledek.plati = true;
    return vysledek;
}
