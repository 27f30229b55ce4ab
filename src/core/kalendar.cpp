#include "core/kalendar.h"

#include <algorithm>
#include <array>

QString nazev_dne(const QDate& datum)
{
    return datum.isValid() ? nazev_dne_v_tydnu(datum.dayOfWeek()) : QString();
}

QString nazev_dne_v_tydnu(int den)
{
    static const std::array<QString, 7> nazvy = {
        QStringLiteral("Pondělí"), QStringLiteral("Úterý"),  QStringLiteral("Středa"),
        QStringLiteral("Čtvrtek"), QStringLiteral("Pátek"), QStringLiteral("Sobota"),
        QStringLiteral("Neděle")};
    return den >= 1 && den <= 7 ? nazvy[den - 1] : QString();
}

bool je_svatek(const QDate& datum)
{
    static const std::array<const char*, 56> svatky = {
        "1.1.2009",   "13.4.2009",  "1.5.2009",   "8.5.2009",   "5.7.2009",   "6.7.2009",
        "28.9.2009",  "28.10.2009", "17.11.2009", "24.12.2009", "25.12.2009", "26.12.2009",
        "1.1.2010",   "5.4.2010",   "5.7.2010",   "6.7.2010",   "28.9.2010",  "28.10.2010",
        "17.11.2010", "24.12.2010", "25.4.2011",  "5.7.2011",   "6.7.2011",   "28.9.2011",
        "28.10.2011", "17.11.2011", "26.12.2011", "9.4.2012",   "1.5.2012",   "8.5.2012",
        "5.7.2012",   "6.7.2012",   "28.9.2012",  "24.12.2012", "25.12.2012", "26.12.2012",
        "1.1.2013",   "1.4.2013",   "1.5.2013",   "8.5.2013",   "5.7.2013",   "28.10.2013",
        "24.12.2013", "25.12.2013", "26.12.2013", "1.1.2014",   "21.4.2014",  "1.5.2014",
        "8.5.2014",   "28.10.2014", "17.11.2014", "24.12.2014", "25.12.2014", "26.12.2014",
        "28.10.2018", "31.12.2999"};
    if (!datum.isValid())
        return false;
    const QByteArray text = datum.toString(QStringLiteral("d.M.yyyy")).toLatin1();
    return std::any_of(svatky.begin(), svatky.end(),
                       [&](const char* svatek) { return text == svatek; });
}

std::optional<int> minuty_z_textu(const QString& text)
{
    const QString cas = text.trimmed();
    const qsizetype dvojtecka = cas.indexOf(QLatin1Char(':'));
    if (dvojtecka < 1 || dvojtecka > 4 || cas.size() - dvojtecka != 3)
        return std::nullopt;
    int hodnota[2] = {0, 0};
    for (qsizetype i = 0; i < cas.size(); ++i) {
        if (i == dvojtecka)
            continue;
        if (cas[i] < u'0' || cas[i] > u'9')
            return std::nullopt;
        int& cast = hodnota[i < dvojtecka ? 0 : 1];
        cast = cast * 10 + (cas[i].unicode() - u'0');
    }
    if (hodnota[1] > 59)
        return std::nullopt;
    return hodnota[0] * 60 + hodnota[1];
}

QString text_z_minut(int minuty)
{
    const int kladne = minuty < 0 ? -minuty : minuty;
    return QStringLiteral("%1%2:%3")
        .arg(minuty < 0 ? QStringLiteral("-") : QString())
        .arg(kladne / 60)
        .arg(kladne % 60, 2, 10, QLatin1Char('0'));
}

QString nazev_mesice(int mesic)
{
    static const char16_t* const mesice[] = {u"leden", u"únor",  u"březen", u"duben",    u"květen",   u"červen",
                                             u"červenec", u"srpen", u"září", u"říjen", u"listopad", u"prosinec"};
    return mesic >= 1 && mesic <= 12 ? QString::fromUtf16(mesice[mesic - 1]) : QString();
}
