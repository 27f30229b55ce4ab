/*
 * Presents a folder of text files as an import source, listing the folder once when it is opened.
 * Each read opens every listed file, decodes it as Windows-1250 and splits it into lines. Each
 * file is handed to the callback as one record whose fields are its lines. Field names are line
 * numbers from 1. The first file that cannot be opened, or the first failing record, stops the
 * read.
 */
#include "legacy/archiv_textu.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

class SouborArchivu : public ZaznamZdroje {
public:
    SouborArchivu(QString nazev, QStringList radky) : nazev_(std::move(nazev)), radky_(std::move(radky)) {}
    // Every field is text; numeric, date, time and logical reads give fixed empty values.
    bool je_prazdne(int pole) const override { return text(pole).isEmpty(); }
    bool je_text(int) const override { return true; }
    QString text(int pole) const override { return radky_.value(pole); }
    double cislo(int) const override { return 0; }
    QDate datum(int) const override { return {}; }
    QDateTime cas(int) const override { return {}; }
    bool logicke(int) const override { return false; }
    QString oznaceni(int) const override { return QStringLiteral("Soubor %1").arg(nazev_); }
    QString umisteni(int pole, const QString&, int) const override
    {
        return QStringLiteral("Soubor %1, řádek %2").arg(nazev_).arg(pole + 1);
    }

private:
    QString nazev_;
    QStringList radky_;
};

class ArchivTextu : public ZdrojImportu {
public:
    ArchivTextu(QString slozka, QStringList soubory) : slozka_(std::move(slozka)), soubory_(std::move(soubory)) {}

    Vysledek<int> index_pole(const QString& nazev) const override
    {
        bool ok = false;
        const int radek = nazev.toInt(&ok);
        // Names that are not positive integers, such as "0" or "A", are refused; "3" maps to index
        // 2.
        if (!ok || radek < 1)
            return Chyba{QStringLiteral("Soubory archivu %1 nemají řádek %2.").arg(QDir::toNativeSeparators(slozka_), nazev)};
        return radek - 1;
    }
    int pocet_zaznamu() const override { return int(soubory_.size()); }
    Stav cti(const std::function<Stav(const ZaznamZdroje&)>& zpracuj) const override
    {
        for (const QString& nazev : soubory_) {
            QFile f(QDir(slozka_).filePath(nazev));
            if (!f.open(QIODevice::ReadOnly))
                return Chyba{QStringLiteral("Soubor %1 nelze přečíst: %2").arg(QDir::toNativeSeparators(f.fileName()), f.errorString())};
            QStringDecoder cp1250("windows-1250");
            const QString obsah = cp1250(f.readAll());
            // Splitting on LF and then dropping a trailing CR reads both CRLF and LF files; a
            // final newline leaves an empty last line.
            QStringList radky = obsah.split(QLatin1Char('\n'));
            for (QString& r : radky)
                if (r.endsWith(QLatin1Char('\r')))
                    r.chop(1);
            ZKUS(zpracuj(SouborArchivu(nazev, radky)));
        }
        return hotovo();
    }

private:
    QString slozka_;
    QStringList soubory_;
};

} // namespace

Vysledek<std::unique_ptr<ZdrojImportu>> otevri_archiv_textu(const QString& slozka, const QString& zacatek,
                                                             const QString& pripona)
{
    const QDir dir(slozka);
    if (!dir.exists())
        return Chyba{QStringLiteral("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(slozka))};
    QStringList soubory;
    // The previous version ran where names match the extension in any case but its prefix test
    // counted the case.
    for (const QString& nazev : dir.entryList(QDir::Files, QDir::Name))
        if (nazev.startsWith(zacatek, Qt::CaseSensitive) && nazev.endsWith(pripona, Qt::CaseInsensitive))
            soubory << nazev;
    // The file list is fixed here, so files added to the folder later are not read.
    return std::unique_ptr<ZdrojImportu>(new ArchivTextu(slozka, soubory));
}
