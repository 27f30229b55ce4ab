/*
 * Turns a template and its datasets into laid-out HTML. vysazej builds one Mustache data tree from
 * the shared parts, the fixed and set variables, the hidden-object flags, the formatting lambdas
 * and every dataset. It renders the template with a custom escape, passes the HTML to rozloz_html,
 * and attaches the QR images and the page layout from stranka_sablony. Datasets live in sady_,
 * unique by name, and pridej_detail records master–detail links in detaily_. Plnic nests each
 * detail's rows under the matching master row through an index built once per detail.
 */
#include "report/sestava.h"

#include "core/adresa.h"
#include "core/cisla.h"
#include "core/zaokrouhleni.h"
#include "report/html_text.h"
#include "report/qr.h"

#include <kainjow/mustache.hpp>

#include <QRegularExpression>

#include <memory>
#include <optional>

namespace mu = kainjow::mustache;

namespace {

// An empty text is "not set", so that {{#filtr}} hides a line without a filter.
mu::data hodnota(const QString& text)
{
    // Mustache sections treat false as empty, while any string, even "0", counts as set.
    return text.isEmpty() ? mu::data(false) : mu::data(text.toStdString());
}

std::string klic(const QString& text)
{
    return text.toStdString();
}

// Number of rows and sums of the numeric fields, over the given rows (all when null).
void pridej_souhrn(mu::data& cil, const DatovaSada& sada, const QList<int>* radky)
{
    // When radky is given, its entries are row numbers of sada, and both the count and the sums
    // cover only those rows.
    const qsizetype pocet = radky ? radky->size() : sada.pocet();
    cil[klic(sada.nazev() + QStringLiteral("_pocet"))] = mu::data(QString::number(pocet).toStdString());
    for (int p = 0; p < sada.pole().size(); ++p) {
        const PoleSady& pole = sada.pole()[p];
        // Only integer and decimal fields get a sum. Integers are added as qint64 and decimals as
        // double.
        if (pole.druh != DruhPole::CeleCislo && pole.druh != DruhPole::Desetinne)
            continue;
        double soucet = 0;
        qint64 cele = 0;
        for (qsizetype i = 0; i < pocet; ++i) {
            const QVariant& h = sada.hodnota(radky ? radky->at(i) : i, p);
            if (pole.druh == DruhPole::CeleCislo)
                cele += h.toLongLong();
            else
                soucet += h.toDouble();
        }
        // A decimal sum is rounded to the field's places when they are known (desetin >= 0). For
        // example, dataset "Data" with field "CENA" yields the keys "Data_pocet" and
        // "Data_soucet_CENA".
        const QString text = pole.druh == DruhPole::CeleCislo
                                 ? QString::number(cele)
                                 : text_cisla(pole.desetin >= 0 ? zaokrouhli_na(pole.desetin, false, soucet) : soucet,
                                              pole.desetin, true);
        cil[klic(sada.nazev() + QStringLiteral("_soucet_") + pole.nazev)] = mu::data(text.toStdString());
    }
}

// The rows of a detail by the text of their link value.
using IndexDetailu = QHash<QString, QList<int>>;

class Plnic {
public:
    Plnic(const QList<DatovaSada>& sady, const QHash<QString, QStringList>& detaily_mastera,
          const QHash<QString, std::pair<QString, QString>>& vazby)
        : sady_(sady), detaily_mastera_(detaily_mastera), vazby_(vazby)
    {
        // For each detail in vazby, this maps the text of its link field to its row numbers; rows
        // 0 and 2 with ID 5 give "5" → [0, 2]. Every key must name a dataset of sady that has that
        // field, which pridej_detail checks. The referenced hashes must outlive the Plnic.
        for (auto it = vazby.cbegin(); it != vazby.cend(); ++it) {
            const DatovaSada* detail = sada(it.key());
            IndexDetailu& index = indexy_[it.key()];
            const int pole = detail->index_pole(it->first);
            for (int i = 0; i < detail->pocet(); ++i)
                index[detail->hodnota(i, pole).toString()].append(i);
        }
    }

    const DatovaSada* sada(const QString& nazev) const
    {
        for (const DatovaSada& s : sady_)
            if (s.nazev() == nazev)
                return &s;
        return nullptr;
    }

    mu::data radky(const DatovaSada& s, const QList<int>* vyber) const
    {
        mu::data seznam(mu::data::type::list);
        const qsizetype pocet = vyber ? vyber->size() : s.pocet();
        for (qsizetype i = 0; i < pocet; ++i)
            seznam.push_back(radek(s, vyber ? vyber->at(i) : int(i), int(i)));
        return seznam;
    }

private:
    mu::data radek(const DatovaSada& s, int i, int poradi) const
    {
        mu::data objekt(mu::data::type::object);
        for (int p = 0; p < s.pole().size(); ++p)
            objekt[klic(s.pole()[p].nazev)] = hodnota(s.text(i, p));
        // "poradi" is set after the fields, so it overrides a field with the same name.
        objekt["poradi"] = mu::data(std::to_string(poradi + 1));
        for (const QString& nazev : detaily_mastera_.value(s.nazev())) {
            const DatovaSada* detail = sada(nazev);
            // The key is compared by its text, so 5 and "5" match. A null key gets an empty list,
            // not the rows whose key text is empty.
            const QVariant klic_mastera = s.hodnota(i, s.index_pole(vazby_.value(nazev).second));
            const QList<int> vyber = klic_mastera.isNull() ? QList<int>() : indexy_.value(nazev).value(klic_mastera.toString());
            // The detail's rows and their own _pocet and _soucet_ values go under the master row,
            // named by the detail.
            objekt[klic(nazev)] = radky(*detail, &vyber);
            pridej_souhrn(objekt, *detail, &vyber);
        }
        return objekt;
    }

    const QList<DatovaSada>& sady_;
    const QHash<QString, QStringList>& detaily_mastera_;
    const QHash<QString, std::pair<QString, QString>>& vazby_; // detail -> (its field, master's field)
    QHash<QString, IndexDetailu> indexy_;
};

QString rozmer_qr(double milimetry)
{
    // QTextDocument reads image sizes in pixels at 96 dpi, whatever the device.
    return QString::number(qRound(milimetry * 96 / 25.4));
}

} // namespace

Vysledek<QPageLayout> stranka_sablony(const Sablona& sablona)
{
    const QString jmeno = sablona.jmeno();
    QPageSize velikost(QPageSize::A4);
    const QString format = sablona.meta(QStringLiteral("format")).trimmed();
    if (!format.isEmpty()) {
        // Envelopes by their postal names; the size ids are the portrait ones.
        static const QHash<QString, QPageSize::PageSizeId> nazvy{
            {QStringLiteral("A4"), QPageSize::A4},          {QStringLiteral("A5"), QPageSize::A5},
            {QStringLiteral("A6"), QPageSize::A6},          {QStringLiteral("C4"), QPageSize::EnvelopeC4},
            {QStringLiteral("C5"), QPageSize::EnvelopeC5},  {QStringLiteral("C6"), QPageSize::EnvelopeC6},
            {QStringLiteral("DL"), QPageSize::EnvelopeDL}};
        // "210x99mm" or "210×99" splits into ["210", "99"].
        const QStringList rozmery = format.toLower().remove(QLatin1String("mm")).split(QRegularExpression(QStringLiteral("[x×]")));
        // Named sizes are matched without case and take precedence over dimensions.
        if (nazvy.contains(format.toUpper())) {
            velikost = QPageSize(nazvy.value(format.toUpper()));
        } else if (rozmery.size() == 2 && milimetry(rozmery[0]).value_or(0) > 0 && milimetry(rozmery[1]).value_or(0) > 0) {
            // ExactMatch keeps the given size rather than snapping it to a nearby standard size.
            velikost = QPageSize(QSizeF(*milimetry(rozmery[0]), *milimetry(rozmery[1])), QPageSize::Millimeter,
                                 QString(), QPageSize::ExactMatch);
        } else {
            return Chyba{QStringLiteral("Tisková šablona „%1“ má neznámý formát stránky „%2“ (uveďte např. A4, C5, C6, "
                                        "DL nebo rozměry v milimetrech jako 210x99).")
                             .arg(jmeno, format)};
        }
    }
    // QMarginsF takes left, top, right, bottom, so the default is 12 mm at the sides and 10 mm at
    // the top and bottom.
    QMarginsF okraje(12, 10, 12, 10);
    const QString text_okraju = sablona.meta(QStringLiteral("okraje")).trimmed();
    if (!text_okraju.isEmpty()) {
        // One value for all sides, or top, right, bottom and left as in CSS.
        QList<double> hodnoty;
        for (const QString& cast : text_okraju.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts)) {
            const auto mm = milimetry(cast);
            if (!mm)
                return Chyba{QStringLiteral("Tisková šablona „%1“ má chybné okraje stránky „%2“ (uveďte milimetry: jedno "
                                            "číslo, nebo čtyři pro horní, pravý, dolní a levý okraj).")
                                 .arg(jmeno, text_okraju)};
            hodnoty.append(*mm);
        }
        if (hodnoty.size() == 1)
            okraje = QMarginsF(hodnoty[0], hodnoty[0], hodnoty[0], hodnoty[0]);
        else if (hodnoty.size() == 4)
            okraje = QMarginsF(hodnoty[3], hodnoty[0], hodnoty[1], hodnoty[2]);
        else
            return Chyba{QStringLiteral("Tisková šablona „%1“ má chybné okraje stránky „%2“ (uveďte milimetry: jedno "
                                        "číslo, nebo čtyři pro horní, pravý, dolní a levý okraj).")
                             .arg(jmeno, text_okraju)};
    }
    const QString orientace = sablona.meta(QStringLiteral("orientace")).toLower();
    // Matching by substring means "na šířku", "na sirku" or "landscape" give landscape. Anything
    // else, or no meta at all, gives portrait.
    const bool na_sirku = orientace.contains(QStringLiteral("šířk")) || orientace.contains(QLatin1String("sirk"))
                          || orientace.contains(QLatin1String("landscape"));
    QPageLayout stranka(velikost, na_sirku ? QPageLayout::Landscape : QPageLayout::Portrait, okraje, QPageLayout::Millimeter);
    const QSizeF plocha = stranka.paintRect(QPageLayout::Millimeter).size();
    // The area left after the margins, in the chosen orientation, must be at least 20 mm each way.
    // For example, A6 (105 mm wide) with 45 mm side margins leaves 15 mm and is refused.
    if (plocha.width() < 20 || plocha.height() < 20)
        return Chyba{QStringLiteral("Tisková šablona „%1“ má okraje, které na stránce nenechávají místo pro obsah.").arg(jmeno)};
    return stranka;
}

Sestava::Sestava(Sablona sablona) : sablona_(std::move(sablona)) {}

Vysledek<Sestava> Sestava::nacti(const QString& slozka_sablon, const QString& jmeno)
{
    auto sablona = Sablona::nacti(slozka_sablon, jmeno);
    if (!sablona)
        return Chyba{sablona.chyba()};
    return Sestava(std::move(*sablona));
}

void Sestava::pridej_sadu(DatovaSada sada)
{
    // A dataset with an existing name replaces the old one in place, keeping its position.
    for (DatovaSada& s : sady_)
        if (s.nazev() == sada.nazev()) {
            s = std::move(sada);
            return;
        }
    sady_.append(std::move(sada));
}

Stav Sestava::pridej_detail(DatovaSada detail, const QString& master, const QString& pole_detailu,
                            const QString& pole_mastera)
{
    const DatovaSada* m = sada(master);
    // The call is refused when the master is missing, when either field is missing, or when the
    // detail has the master's name. On success, the link is keyed by the detail's name.
    if (!m || m->index_pole(pole_mastera) < 0 || detail.index_pole(pole_detailu) < 0 || master == detail.nazev())
        return Chyba{QStringLiteral("Sestava nemá datovou sadu „%1“ s polem %2, nebo detail „%3“ pole %4.")
                         .arg(master, pole_mastera, detail.nazev(), pole_detailu)};
    detaily_.insert(detail.nazev(), {master, pole_detailu, pole_mastera});
    pridej_sadu(std::move(detail));
    return hotovo();
}

const DatovaSada* Sestava::sada(const QString& nazev) const
{
    for (const DatovaSada& s : sady_)
        if (s.nazev() == nazev)
            return &s;
    return nullptr;
}

void Sestava::nastav_promennou(const QString& nazev, const QString& hodnota)
{
    promenne_.insert(nazev, hodnota);
}

void Sestava::skryj(const QString& objekt, bool skryt)
{
    if (skryt)
        skryte_.insert(objekt);
    else
        skryte_.remove(objekt);
}

Vysledek<Vysazeni> Sestava::vysazej() const
{
    mu::data koren(mu::data::type::object);
    for (auto it = sablona_.casti().cbegin(); it != sablona_.casti().cend(); ++it) {
        const std::string text = it.value().toStdString();
        // Each part becomes a Mustache partial under its own name that returns a copy of its text.
        koren[klic(it.key())] = mu::data(mu::partial([text] { return text; }));
    }
    koren["nazev_sestavy"] = hodnota(sablona_.nazev());
    koren["datum_tisku"] = hodnota((datum_tisku_.isValid() ? datum_tisku_ : QDate::currentDate()).toString(QStringLiteral("d.M.yyyy")));
    koren["stranka"] = mu::data(znacka_stranky.toStdString());
    koren["stran"] = mu::data(znacka_stran.toStdString());
    // Set variables are assigned after the fixed entries, so one with the same name overrides
    // them.
    for (auto it = promenne_.cbegin(); it != promenne_.cend(); ++it)
        koren[klic(it.key())] = hodnota(it.value());
    mu::data skryte(mu::data::type::object);
    for (const QString& objekt : skryte_)
        skryte[klic(objekt)] = mu::data(true);
    // The template finds each hidden object's name under "skryto" as true.
    koren["skryto"] = std::move(skryte);

    auto obrazky = std::make_shared<QHash<QString, QImage>>();
    // The section is rendered first and its entities decoded, because values were escaped during
    // rendering. Empty or unencodable content gives no output. Otherwise an img tag, 30 mm square,
    // points at "qr:N", and the image goes into the shared hash that later fills v.obrazky.
    koren["qr"] = mu::data(mu::lambda2([obrazky](const std::string& text, const mu::renderer& vykresli) {
        const QString obsah = dekoduj_entity(QString::fromStdString(vykresli(text))).trimmed();
        const QImage obrazek = qr_obrazek(obsah);
        if (obsah.isEmpty() || obrazek.isNull())
            return std::string();
        const QString jmeno = QStringLiteral("qr:%1").arg(obrazky->size() + 1);
        obrazky->insert(jmeno, obrazek);
        return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\">").arg(jmeno, rozmer_qr(30)).toStdString();
    }));

    // The post reads a postal code as "256 01"; the address book keeps it as it was typed.
    koren["psc"] = mu::data(mu::lambda2([](const std::string& text, const mu::renderer& vykresli) {
        return format_psc(QString::fromStdString(vykresli(text)).trimmed()).toStdString();
    }));
    // Accounting codes keep their leading zeros in print as on screen ("012", "01").
    const auto s_nulami_sablony = [](int cislic) {
        return mu::data(mu::lambda2([cislic](const std::string& text, const mu::renderer& vykresli) {
            return s_nulami(QString::fromStdString(vykresli(text)).trimmed(), cislic).toStdString();
        }));
    };
    // The digit counts come from cislic_uctu and cislic_strediska.
    koren["ucet"] = s_nulami_sablony(cislic_uctu);
    koren["stredisko"] = s_nulami_sablony(cislic_strediska);

    // detaily_ is inverted into master → detail names, plus detail → (detail field, master field),
    // as Plnic expects.
    QHash<QString, QStringList> detaily_mastera;
    QHash<QString, std::pair<QString, QString>> vazby;
    for (auto it = detaily_.cbegin(); it != detaily_.cend(); ++it) {
        detaily_mastera[it->master].append(it.key());
        vazby.insert(it.key(), {it->pole_detailu, it->pole_mastera});
    }
    const Plnic plnic(sady_, detaily_mastera, vazby);
    for (const DatovaSada& s : sady_) {
        // Every dataset, details included, gets summaries over all its rows at the root. Only
        // datasets that are not details are listed there; details appear only nested under their
        // master rows.
        pridej_souhrn(koren, s, nullptr);
        if (!detaily_.contains(s.nazev()))
            koren[klic(s.nazev())] = plnic.radky(s, nullptr);
    }

    mu::mustache sablona(sablona_.text().toStdString());
    // Numeric references only: the text layout does not know every named entity.
    sablona.set_custom_escape([](const std::string& text) {
        std::string vysledek;
        vysledek.reserve(text.size());
        for (const char z : text) {
            switch (z) {
            case '&': vysledek += "&amp;"; break;
            case '<': vysledek += "&lt;"; break;
            case '>': vysledek += "&gt;"; break;
            case '"': vysledek += "&#34;"; break;
            case '\'': vysledek += "&#39;"; break;
            default: vysledek += z;
            }
        }
        return vysledek;
    });
    std::string html;
    // Validity is checked before rendering for parse errors, and again after it, because rendering
    // can also leave an error message.
    if (sablona.is_valid())
        html = sablona.render(koren);
    if (!sablona.is_valid())
        return Chyba{QStringLiteral("Tisková šablona „%1“ je chybná: %2")
                         .arg(sablona_.jmeno(), QString::fromStdString(sablona.error_message()))};

    Vysazeni v = rozloz_html(QString::fromStdString(html));
    // Without a title, the output is named after the template.
    v.nazev = sablona_.nazev().isEmpty() ? sablona_.jmeno() : sablona_.nazev();
    v.obrazky = *obrazky;
    // The layout is computed after rendering, so a bad format or margin meta fails the whole
    // output.
    const auto stranka = stranka_sablony(sablona_);
    if (!stranka)
        return Chyba{stranka.chyba()};
    v.stranka = *stranka;
    return v;
}

void nastav_spolecne_promenne(Sestava& sestava, int ucetni_rok, const QString& filtr)
{
    // A year of 0 or less leaves "roro" empty, which hides its {{#roro}} sections.
    sestava.nastav_promennou(QStringLiteral("roro"), ucetni_rok > 0 ? QString::number(ucetni_rok) : QString());
    sestava.nastav_promennou(QStringLiteral("filtr"), filtr);
    sestava.nastav_promennou(QStringLiteral("slogan"), slogan_tarvelu);
}
