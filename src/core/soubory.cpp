#include "core/soubory.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path systemova_cesta(const QString& cesta)
{
    const QByteArray utf8 = cesta.toUtf8();
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()), utf8.size()));
}

QString dekoduj(const QByteArray& data)
{
    if (const auto kodovani = QStringConverter::encodingForData(data)) {
        QStringDecoder dekoder(*kodovani);
        return dekoder(data);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1250("windows-1250");
    return cp1250(data);
}

} // namespace

QString volny_nazev_souboru(const QString& cesta)
{
    if (!QFileInfo::exists(cesta))
        return cesta;
    const QFileInfo info(cesta);
    const QString jmeno = info.fileName();
    // Only the last dot starts the extension: "zaloha.tar.gz" becomes "zaloha.tar(1).gz".
    const qsizetype tecka = jmeno.lastIndexOf(QLatin1Char('.'));
    const QString zaklad = tecka > 0 ? jmeno.left(tecka) : jmeno;
    const QString pripona = tecka > 0 ? jmeno.mid(tecka) : QString();
    const QString slozka = info.path() + QLatin1Char('/');
    for (int i = 1; i <= 1000000; ++i) {
        const QString kandidat = slozka + zaklad + u'(' + QString::number(i) + u')' + pripona;
        if (!QFileInfo::exists(kandidat))
            return kandidat;
    }
    return {};
}

bool preved_na_utf8_s_bom(const QString& cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = soubor.readAll();
    if (soubor.error() != QFileDevice::NoError)
        return false;
    soubor.close();

    const QString docasna = cesta + u'~';
    QFile novy(docasna);
    if (!novy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray obsah = QByteArrayLiteral("\xEF\xBB\xBF") + dekoduj(data).toUtf8();
    if (novy.write(obsah) != obsah.size() || !novy.flush()) {
        novy.close();
        novy.remove();
        return false;
    }
    novy.close();
    if (novy.error() != QFileDevice::NoError) {
        novy.remove();
        return false;
    }
    // Replaces the target in one step, so the file is never missing.
    std::error_code chyba;
    std::filesystem::rename(systemova_cesta(docasna), systemova_cesta(cesta), chyba);
    if (chyba) {
        novy.remove();
        return false;
    }
    return true;
}
