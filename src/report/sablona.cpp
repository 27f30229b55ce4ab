/*
 * Turns a template name into NAME.html inside one folder, reads it as UTF-8, and recursively
 * gathers the shared parts it includes with {{> NAME}} into casti_. nacti checks the name and the
 * file, and z_textu stores the text and runs nacti_casti. cesta_ is set only after a successful
 * load from disk. meta, nazev and sloupce_exportu scan the stored text with regular expressions on
 * each call.
 */
#include "report/sablona.h"

#include "report/html_text.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString pripona = QStringLiteral(".html");

QString precti(const QString& cesta, bool* ok)
{
    QFile soubor(cesta);
    *ok = soubor.open(QIODevice::ReadOnly);
    return *ok ? QString::fromUtf8(soubor.readAll()) : QString();
}

} // namespace

QString jmeno_sablony(const QString& jmeno)
{
    QString j = jmeno.trimmed();
    // Leading slashes and backslashes are stripped first. The loop then removes ".fr3" and ".html"
    // in that order, so "a.html.fr3" gives "a", while "a.fr3.html" leaves "a.fr3", which the
    // pattern then refuses.
    while (j.startsWith(QLatin1Char('\\')) || j.startsWith(QLatin1Char('/')))
        j.remove(0, 1);
    for (const QString& p : {QStringLiteral(".fr3"), pripona})
        if (j.endsWith(p, Qt::CaseInsensitive))
            j.chop(p.size());
    // The pattern admits only letters, digits, underscores and hyphens, up to 100 characters and
    // not starting with a hyphen. With no dot or separator allowed, the name can point neither
    // into a subfolder nor out of the folder.
    static const QRegularExpression prosty(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_-]{0,99}$"));
    return prosty.match(j).hasMatch() ? j : QString();
}

QString soubor_sablony(const QString& slozka, const QString& jmeno)
{
    const QString j = jmeno_sablony(jmeno);
    return j.isEmpty() ? QString() : slozka + QLatin1Char('/') + j + pripona;
}

Vysledek<Sablona> Sablona::nacti(const QString& slozka, const QString& jmeno)
{
    const QString cesta = soubor_sablony(slozka, jmeno);
    if (cesta.isEmpty())
        return Chyba{QStringLiteral("Neplatný název tiskové šablony: „%1“.").arg(jmeno)};
    if (!QFileInfo(cesta).isFile())
        return Chyba{QStringLiteral("Tisková šablona „%1“ nebyla nalezena: %2").arg(jmeno_sablony(jmeno), cesta)};
    bool ok = false;
    const QString text = precti(cesta, &ok);
    if (!ok)
        return Chyba{QStringLiteral("Tiskovou šablonu se nepodařilo přečíst: %1").arg(cesta)};
    // Parts are looked up in the same folder, and the template is named by its cleaned name.
    auto sablona = z_textu(text, jmeno_sablony(jmeno), slozka);
    if (sablona)
        sablona->cesta_ = cesta;
    return sablona;
}

Vysledek<Sablona> Sablona::z_textu(const QString& text, const QString& jmeno, const QString& slozka)
{
    Sablona sablona;
    sablona.jmeno_ = jmeno;
    sablona.text_ = text;
    // jmeno_ must already be set, because the error messages of nacti_casti quote it.
    if (const Stav casti = sablona.nacti_casti(slozka, text, 0); !casti)
        return Chyba{casti.chyba()};
    return sablona;
}

Stav Sablona::nacti_casti(const QString& slozka, const QString& text, int hloubka)
{
    // Matches {{> NAME}} with optional spaces around the name, which runs until whitespace or a
    // brace.
    static const QRegularExpression vlozeni(QStringLiteral("\\{\\{>\\s*([^}\\s]+)\\s*\\}\\}"));
    for (auto it = vlozeni.globalMatch(text); it.hasNext();) {
        const QString cast = it.next().captured(1);
        // A part already in casti_ is not read again, so a repeated include or a cycle back to a
        // loaded part ends here.
        if (casti_.contains(cast))
            continue;
        // Without a folder, cesta stays empty and ok stays false, so any include in a text-only
        // template is reported as not found.
        const QString cesta = slozka.isEmpty() ? QString() : soubor_sablony(slozka, cast);
        bool ok = false;
        const QString obsah = cesta.isEmpty() ? QString() : precti(cesta, &ok);
        if (!ok)
            return Chyba{QStringLiteral("Tisková šablona „%1“ vkládá část „%2“, která nebyla nalezena.").arg(jmeno_, cast)};
        // The depth is checked only after the file has been read. Parts referenced from text at
        // depth 8 are refused, which allows eight nested levels below the main template.
        if (hloubka >= 8)
            return Chyba{QStringLiteral("Tisková šablona „%1“ vkládá části do sebe příliš hluboko.").arg(jmeno_)};
        // The part is inserted before recursing, so a part that includes itself is skipped by the
        // check above.
        casti_.insert(cast, obsah);
        if (const Stav dalsi = nacti_casti(slozka, obsah, hloubka + 1); !dalsi)
            return dalsi;
    }
    return hotovo();
}

QString Sablona::meta(const QString& nazev) const
{
    static const QRegularExpression tag(QStringLiteral("<meta\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    for (auto it = tag.globalMatch(text_); it.hasNext();) {
        // The first meta tag whose name attribute matches, compared without case, supplies the
        // result.
        const auto atributy = atributy_tagu(it.next().captured(0));
        if (atributy.value(QStringLiteral("name")).compare(nazev, Qt::CaseInsensitive) == 0)
            return atributy.value(QStringLiteral("content"));
    }
    return {};
}

QString Sablona::nazev_sady() const
{
    const QString nazev = meta(QStringLiteral("sada"));
    return nazev.isEmpty() ? QStringLiteral("Data") : nazev;
}

QString Sablona::nazev() const
{
    static const QRegularExpression titulek(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    const auto shoda = titulek.match(text_);
    // The lazy match takes the first title, even if it spans lines, and prosty_text reduces it to
    // plain text.
    return shoda.hasMatch() ? prosty_text(shoda.captured(1)) : QString();
}

QList<SloupecExportu> Sablona::sloupce_exportu() const
{
    static const QRegularExpression bunka(QStringLiteral("(<th\\b[^>]*>)(.*?)</th>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    QList<SloupecExportu> sloupce;
    QSet<QString> videna;
    for (auto it = bunka.globalMatch(text_); it.hasNext();) {
        const auto shoda = it.next();
        const QString pole = atributy_tagu(shoda.captured(1)).value(QStringLiteral("data-pole")).trimmed();
        // Fields are compared in upper case, so "Cena" after "CENA" is skipped and the first
        // caption is kept. Headers without data-pole are ignored.
        if (pole.isEmpty() || videna.contains(pole.toUpper()))
            continue;
        videna.insert(pole.toUpper());
        sloupce.append({pole, prosty_text(shoda.captured(2)).replace(QLatin1Char('\n'), QLatin1Char(' '))});
    }
    return sloupce;
}
