#include "core/filtr.h"

#include "core/pole_detailu.h"

namespace {

// A condition over several columns: any of them may match. The whole stays one condition, so
// joined with the others it is bracketed as a whole.
template <class Podminka_sloupce>
Podminka v_kterymkoli(Podminka_sloupce podminka, const FiltrAgendy& f)
{
    Podminka vysledek = podminka(f.sloupec);
    for (const QString& sloupec : f.dalsi_sloupce) {
        const Podminka dalsi = podminka(sloupec);
        vysledek.text += QStringLiteral(" OR ") + dalsi.text;
        vysledek.hodnoty << dalsi.hodnoty;
    }
    return vysledek;
}

HodnotaFiltru hodnota(const StavFiltru& stav, qsizetype index)
{
    return stav.hodnoty.value(index);
}

// The text a text filter contributes: empty when it holds nothing or its default.
QString zadany_text(const FiltrAgendy& f, const HodnotaFiltru& h)
{
    const QString text = h.text.trimmed();
    // A date range is on or off by its check box, so its default dates count as well.
    return text == f.vychozi && !f.datum ? QString() : text;
}

// Visits the filters that apply, in order, with their values.
template <class Navsteva>
void pro_platne_filtry(const QList<FiltrAgendy>& filtry, const StavFiltru& stav, Navsteva navsteva)
{
    for (qsizetype i = 0; i < filtry.size(); ++i)
        if (filtr_plati(filtry, stav, i))
            navsteva(i, filtry[i], hodnota(stav, i));
}

// The lower bound of a range whose upper bound has no caption of its own: the two read as one.
bool zacina_rozsah(const QList<FiltrAgendy>& filtry, qsizetype i)
{
    return i >= 0 && i + 1 < filtry.size() && filtry[i].druh == FiltrAgendy::Druh::Od
        && filtry[i + 1].druh == FiltrAgendy::Druh::Do && filtry[i + 1].popisek.isEmpty();
}

// The condition one filter adds, if any.
void pridej_podminku(QList<Podminka>& podminky, const FiltrAgendy& f, const HodnotaFiltru& h)
{
    if (f.druh == FiltrAgendy::Druh::Zaskrtnuti) {
        if (h.zaskrtnuto && !f.podminka.isEmpty())
            podminky << Podminka{f.podminka, {}};
        return;
    }
    if (f.druh == FiltrAgendy::Druh::Volba) {
        // An item such as "Všechny" has no condition.
        if (h.volba >= 0 && h.volba < f.podminky.size() && !f.podminky[h.volba].isEmpty())
            podminky << Podminka{f.podminky[h.volba], {}};
        return;
    }
    const QString text = zadany_text(f, h);
    if (text.isEmpty())
        return;
    switch (f.druh) {
    case FiltrAgendy::Druh::Obsahuje:
        podminky << v_kterymkoli(
            [&](const QString& sloupec) { return f.velka_mala ? obsahuje_presne(sloupec, text) : obsahuje(sloupec, text); }, f);
        break;
    case FiltrAgendy::Druh::Zacina:
        podminky << v_kterymkoli([&](const QString& sloupec) { return zacina(sloupec, text); }, f);
        break;
    case FiltrAgendy::Druh::Od:
    case FiltrAgendy::Druh::Do:
    case FiltrAgendy::Druh::Rovno: {
        const QString operace = f.druh == FiltrAgendy::Druh::Od   ? QStringLiteral(">=")
                                : f.druh == FiltrAgendy::Druh::Do ? QStringLiteral("<=")
                                                                  : QStringLiteral("=");
        QVariant hodnota;
        if (f.datum) {
            const QDate den = datum_pole(text);
            if (!den.isValid())
                break;
            hodnota = den;
        } else if (f.cislo || f.druh != FiltrAgendy::Druh::Rovno) {
            hodnota = text.toLongLong();
        } else {
            hodnota = text;
        }
        podminky << v_kterymkoli([&](const QString& sloupec) { return porovnani(sloupec, operace, hodnota); }, f);
        break;
    }
    case FiltrAgendy::Druh::Zaskrtnuti:
    case FiltrAgendy::Druh::Volba:
        break;
    }
}

} // namespace

bool filtr_plati(const QList<FiltrAgendy>& filtry, const StavFiltru& stav, qsizetype index)
{
    const QString& zavisi_na = filtry.at(index).zavisi_na;
    if (zavisi_na.isEmpty())
        return true;
    for (qsizetype i = 0; i < filtry.size(); ++i)
        if (filtry[i].nazev == zavisi_na && filtry[i].druh == FiltrAgendy::Druh::Zaskrtnuti)
            return hodnota(stav, i).zaskrtnuto;
    return false;
}

QList<Podminka> podminky_filtru(const QList<FiltrAgendy>& filtry, const StavFiltru& stav)
{
    QList<Podminka> podminky;
    pro_platne_filtry(filtry, stav, [&](qsizetype, const FiltrAgendy& f, const HodnotaFiltru& h) {
        pridej_podminku(podminky, f, h);
    });
    return podminky;
}

SqlPrikaz prikaz_filtru(const QString& select, const QList<FiltrAgendy>& filtry, const StavFiltru& stav,
                      const QString& razeni)
{
    QList<Podminka> pevne, volne;
    pro_platne_filtry(filtry, stav, [&](qsizetype, const FiltrAgendy& f, const HodnotaFiltru& h) {
        pridej_podminku(f.pevny ? pevne : volne, f, h);
    });
    if (pevne.isEmpty())
        return sestav_prikaz(select, volne, razeni, stav.souctovy, stav.negativni);
    if (!volne.isEmpty())
        pevne << spoj_podminky(volne, stav.souctovy, stav.negativni);
    return sestav_prikaz(select, pevne, razeni);
}

bool je_filtr_zadan(const QList<FiltrAgendy>& filtry, const StavFiltru& stav)
{
    for (qsizetype i = 0; i < filtry.size(); ++i) {
        const HodnotaFiltru h = hodnota(stav, i);
        if (!filtr_plati(filtry, stav, i))
            continue;
        const FiltrAgendy& f = filtry[i];
        if (f.pevny)
            continue;
        if (f.druh == FiltrAgendy::Druh::Volba ? h.volba >= 0 && f.polozky.value(h.volba) != f.vychozi
            : f.druh == FiltrAgendy::Druh::Zaskrtnuti ? h.zaskrtnuto
                                                       : !zadany_text(f, h).isEmpty())
            return true;
    }
    return false;
}

QString popis_filtru(const QList<FiltrAgendy>& filtry, const StavFiltru& stav)
{
    QStringList casti;
    pro_platne_filtry(filtry, stav, [&](qsizetype i, const FiltrAgendy& f, const HodnotaFiltru& h) {
        if (f.druh == FiltrAgendy::Druh::Zaskrtnuti) {
            if (h.zaskrtnuto)
                casti << f.popisek;
            return;
        }
        if (f.druh == FiltrAgendy::Druh::Volba) {
            const QString polozka = f.polozky.value(h.volba);
            if (!polozka.isEmpty() && polozka != f.vychozi)
                casti << polozka;
            return;
        }
        // "SU od-do „311–400“": the upper bound is told with its lower one.
        if (zacina_rozsah(filtry, i - 1) && filtr_plati(filtry, stav, i - 1))
            return;
        QString text = zadany_text(f, h);
        if (zacina_rozsah(filtry, i)) {
            const QString horni = zadany_text(filtry[i + 1], hodnota(stav, i + 1));
            if (!text.isEmpty() || !horni.isEmpty())
                text = text + QStringLiteral("–") + horni;
        }
        if (!text.isEmpty())
            casti << QStringLiteral("%1 „%2“").arg(QString(f.popisek).remove(QLatin1Char('&')), text);
    });
    if (casti.isEmpty())
        return {};
    const bool nebo = stav.souctovy && casti.size() > 1;
    QString text = casti.join(nebo ? QStringLiteral(" nebo ") : QStringLiteral(", "));
    if (stav.negativni)
        text = QStringLiteral("mimo: ") + text;
    return text;
}
