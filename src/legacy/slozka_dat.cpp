/*
 * Finds where previous-version data lies on this machine: drive letters map to folders, C to the
 * home folder unless the settings say otherwise, and extra letters come from the Jednotky section
 * of a settings file. The configured data folder is checked for existence, a table's relative path
 * is resolved inside it, and the Paradox lock files present in a folder are listed.
 */
#include "legacy/slozka_dat.h"

#include "core/ini_soubor.h"

#include <QDir>
#include <QFileInfo>

Jednotky vychozi_jednotky()
{
    return {{QLatin1Char('C'), QDir::homePath()}};
}

Jednotky jednotky_z_nastaveni(const QString& soubor_nastaveni)
{
    Jednotky jednotky = vychozi_jednotky();
    const IniSoubor ini = IniSoubor::nacti(soubor_nastaveni);
    for (const QString& klic : ini.klice(QStringLiteral("Jednotky"))) {
        // Keys such as "D:" or " d " give the letter D; a key that is not a single letter, or has
        // an empty folder, is skipped.
        const QString pismeno = klic.trimmed().remove(QLatin1Char(':'));
        const QString slozka = ini.hodnota(QStringLiteral("Jednotky"), klic, QString()).trimmed();
        if (pismeno.size() == 1 && pismeno.at(0).isLetter() && !slozka.isEmpty())
            jednotky.insert(pismeno.at(0).toUpper(), slozka);
    }
    return jednotky;
}

Vysledek<QString> slozka_dat(const QString& nastavena, const Jednotky& jednotky)
{
    // A setting of only spaces counts as unset; the error messages show the setting as written,
    // not the local path.
    if (nastavena.trimmed().isEmpty())
        return Chyba{QStringLiteral("Není nastavena složka dat Tarvel 7.")};
    const QString mistni = mistni_cesta(nastavena, jednotky);
    if (!QFileInfo(mistni).isDir())
        return Chyba{QStringLiteral("Složka dat Tarvel 7 %1 neexistuje.").arg(nastavena.trimmed())};
    return QDir::cleanPath(mistni);
}

Vysledek<QString> najdi_soubor(const QString& slozka, const QString& relativni, bool musi_existovat)
{
    // The relative part never climbs out of the folder, whatever a setting or a caller wrote.
    QStringList casti;
    // Backslashes become slashes and empty, "." and ".." parts are dropped, so "..\DATA\.\ZAK.DB"
    // becomes "DATA/ZAK.DB".
    for (const QString& cast : QString(relativni).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (cast != QLatin1String(".") && cast != QLatin1String(".."))
            casti.append(cast);
    const QString cesta = mistni_cesta(spoj_cestu(slozka, casti.join(QLatin1Char('/'))));
    const QFileInfo info(cesta);
    // The containing folder must exist even when the file itself need not, as when a table is
    // about to be created.
    if (!info.dir().exists())
        return Chyba{QStringLiteral("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(info.dir().path()))};
    if (musi_existovat && !info.exists())
        return Chyba{QStringLiteral("Tabulka %1 neexistuje.").arg(QDir::toNativeSeparators(cesta))};
    return cesta;
}

QStringList zamky_paradoxu(const QString& slozka, const QString& tabulka)
{
    // A table's own lock is its base name with .LCK, e.g. ZAK.DB gives ZAK.LCK.
    const QString zamek_tabulky = QFileInfo(tabulka).completeBaseName() + QStringLiteral(".LCK");
    QStringList nalezene;
    // Hidden files are included and names compare without regard to case; the result holds bare
    // file names, not paths.
    for (const QString& soubor : QDir(slozka).entryList(QDir::Files | QDir::Hidden))
        if (soubor.compare(QLatin1String("PDOXUSRS.LCK"), Qt::CaseInsensitive) == 0
            || soubor.compare(QLatin1String("PARADOX.LCK"), Qt::CaseInsensitive) == 0
            || soubor.compare(zamek_tabulky, Qt::CaseInsensitive) == 0)
            nalezene.append(soubor);
    return nalezene;
}
