/*
 * Small hand-written scanners over the raw text of tags and fragments, with no DOM. atributy_tagu
 * and jmeno_tagu read one tag. prosty_text walks a fragment, uses jmeno_tagu to find line-breaking
 * tags, collapses blanks and decodes entities once at the end. dekoduj_entity also decodes each
 * attribute value, and milimetry parses a length.
 */
#include "report/html_text.h"

#include <QStringList>

// "<td align=right class='x'>" gives align=right and class=x. An attribute without "=" maps to an
// empty text, and a repeated name keeps its last value. Only names are lower-cased.
QHash<QString, QString> atributy_tagu(QStringView tag)
{
    QHash<QString, QString> vysledek;
    qsizetype i = 0;
    const qsizetype n = tag.size();
    if (i < n && tag[i] == u'<')
        ++i;
    while (i < n && (tag[i].isLetterOrNumber() || tag[i] == u'/'))
        ++i; // the tag's own name
    while (i < n) {
        // Skipping "/" and ">" here lets a self-closing "/>" end the tag without an extra
        // attribute.
        while (i < n && (tag[i].isSpace() || tag[i] == u'/' || tag[i] == u'>'))
            ++i;
        const qsizetype zacatek = i;
        while (i < n && !tag[i].isSpace() && tag[i] != u'=' && tag[i] != u'>' && tag[i] != u'/')
            ++i;
        // Stops at a character that cannot start a name, such as a stray "="; any attributes after
        // it are not read.
        if (i == zacatek)
            break;
        const QString nazev = tag.mid(zacatek, i - zacatek).toString().toLower();
        while (i < n && tag[i].isSpace())
            ++i;
        QString hodnota;
        if (i < n && tag[i] == u'=') {
            ++i;
            while (i < n && tag[i].isSpace())
                ++i;
            if (i < n && (tag[i] == u'"' || tag[i] == u'\'')) {
                const QChar uvozovka = tag[i++];
                const qsizetype konec = tag.indexOf(uvozovka, i);
                // An unclosed quote takes the rest of the text; i then passes n and ends the loop.
                const qsizetype k = konec < 0 ? n : konec;
                hodnota = tag.mid(i, k - i).toString();
                i = k + 1;
            } else {
                const qsizetype z = i;
                // An unquoted value ends only at a blank or ">", so "a=b/>" gives the value "b/".
                while (i < n && !tag[i].isSpace() && tag[i] != u'>')
                    ++i;
                hodnota = tag.mid(z, i - z).toString();
            }
        }
        vysledek.insert(nazev, dekoduj_entity(hodnota));
    }
    return vysledek;
}

// "<!-- x -->" gives an empty name, since "!" is not a letter.
QString jmeno_tagu(QStringView tag)
{
    qsizetype i = 0;
    while (i < tag.size() && (tag[i] == u'<' || tag[i] == u'/' || tag[i].isSpace()))
        ++i;
    const qsizetype zacatek = i;
    while (i < tag.size() && tag[i].isLetterOrNumber())
        ++i;
    return tag.mid(zacatek, i - zacatek).toString().toLower();
}

QString dekoduj_entity(QStringView text)
{
    // A text with no "&" is returned as it is, without a rebuild.
    if (!text.contains(u'&'))
        return text.toString();
    static const QHash<QString, QChar> jmenne = {
        {QStringLiteral("amp"), u'&'},     {QStringLiteral("lt"), u'<'},       {QStringLiteral("gt"), u'>'},
        {QStringLiteral("quot"), u'"'},    {QStringLiteral("apos"), u'\''},    {QStringLiteral("nbsp"), QChar(0xA0)},
        {QStringLiteral("ndash"), QChar(0x2013)}, {QStringLiteral("mdash"), QChar(0x2014)},
        {QStringLiteral("hellip"), QChar(0x2026)}, {QStringLiteral("middot"), QChar(0xB7)},
    };
    QString vysledek;
    vysledek.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            vysledek += text[i];
            continue;
        }
        const qsizetype strednik = text.indexOf(u';', i);
        // The ";" must come within 10 characters, so a name of at most 9 characters can decode. A
        // farther or missing ";" keeps the "&" literally.
        if (strednik < 0 || strednik - i > 10) {
            vysledek += text[i];
            continue;
        }
        const QStringView jmeno = text.mid(i + 1, strednik - i - 1);
        bool ok = false;
        if (jmeno.startsWith(u'#')) {
            const bool hex = jmeno.size() > 1 && (jmeno[1] == u'x' || jmeno[1] == u'X');
            // "&#x1F;" is read from index 2 in base 16, "&#65;" from index 1 in base 10; digits
            // that do not parse leave ok false.
            const uint kod = jmeno.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (ok) {
                const char32_t znak = kod;
                vysledek += QString::fromUcs4(&znak, 1);
            }
        } else if (const auto it = jmenne.constFind(jmeno.toString()); it != jmenne.constEnd()) {
            vysledek += *it;
            ok = true;
        }
        // On success the scan jumps to the ";". Otherwise only the "&" is copied, and the rest of
        // the would-be entity is then copied as plain text.
        if (ok)
            i = strednik;
        else
            vysledek += text[i];
    }
    return vysledek;
}

// Entities are decoded only after the tags are stripped, so "&lt;b&gt;" ends as the text "<b>"
// rather than being read as a tag. Leading blanks are dropped, and a blank run right after a line
// break adds no space.
QString prosty_text(QStringView html)
{
    QString text;
    text.reserve(html.size());
    bool mezera = false;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar z = html[i];
        if (z == u'<') {
            const qsizetype konec = html.indexOf(u'>', i);
            // An unclosed "<" swallows the rest of the fragment.
            const qsizetype k = konec < 0 ? html.size() - 1 : konec;
            const QString jmeno = jmeno_tagu(html.mid(i, k - i + 1));
            const bool zaviraci = i + 1 < html.size() && html[i + 1] == u'/';
            // Only <br> and the closing </p> and </div> break a line; an opening <p> adds nothing,
            // and repeated closings give repeated line breaks.
            if (jmeno == QLatin1String("br") || (zaviraci && (jmeno == QLatin1String("p") || jmeno == QLatin1String("div")))) {
                while (text.endsWith(u' '))
                    text.chop(1);
                text += u'\n';
                mezera = false;
            }
            i = k;
            continue;
        }
        // A no-break space is kept as a visible character, not collapsed.
        if (z.isSpace() && z != QChar(0xA0)) {
            mezera = true;
            continue;
        }
        if (mezera && !text.isEmpty() && !text.endsWith(u'\n'))
            text += u' ';
        mezera = false;
        text += z;
    }
    // Trailing line breaks are dropped, while leading ones stay.
    while (text.endsWith(u'\n'))
        text.chop(1);
    return dekoduj_entity(text);
}

bool ma_tridu(const QHash<QString, QString>& atributy, const QString& trida)
{
    // The class is split on plain spaces only, and the word is matched case-insensitively.
    return atributy.value(QStringLiteral("class")).split(u' ', Qt::SkipEmptyParts).contains(trida, Qt::CaseInsensitive);
}

// "12,5MM" is lower-cased, loses its "mm", has its comma turned into a dot and gives 12.5. An
// empty or negative text gives nothing.
std::optional<double> milimetry(QStringView text)
{
    QString s = text.trimmed().toString().toLower();
    if (s.endsWith(QLatin1String("mm")))
        s.chop(2);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double hodnota = s.trimmed().toDouble(&ok);
    return ok && hodnota >= 0 ? std::optional<double>(hodnota) : std::nullopt;
}
