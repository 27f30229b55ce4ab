#include "core/soubory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <unistd.h>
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
    return uloz_soubor(cesta, QByteArrayLiteral("\xEF\xBB\xBF") + dekoduj(data).toUtf8()).ok();
}

Stav uloz_soubor(const QString& cesta, const QByteArray& obsah)
{
    return uloz_soubor_pres(cesta, [&obsah](const QString& docasny) -> Stav {
        QFile soubor(docasny);
        if (!soubor.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)
            || soubor.write(obsah) != obsah.size())
            return Chyba{soubor.errorString()};
        return hotovo();
    });
}

Stav uloz_soubor_pres(const QString& cesta, const std::function<Stav(const QString& docasny)>& zapis)
{
    const QFileInfo cil(cesta);
    auto chyba = [&cesta](const QString& duvod) {
        return Chyba{QStringLiteral("Soubor %1 se nepodařilo uložit: %2").arg(cesta, duvod)};
    };
    if (cil.isDir())
        return chyba(QStringLiteral("je to složka"));
    // A device or a pipe would be replaced by a plain file, not written to.
    std::error_code druh;
    if (std::filesystem::exists(systemova_cesta(cesta), druh)
        && !std::filesystem::is_regular_file(systemova_cesta(cesta), druh))
        return chyba(QStringLiteral("není to obyčejný soubor."));
    if (!cil.absoluteDir().exists())
        return chyba(QStringLiteral("složka %1 neexistuje.").arg(cil.absolutePath()));
    QTemporaryFile docasny(cil.absolutePath() + QStringLiteral("/.") + cil.fileName() + QStringLiteral(".XXXXXX"));
    if (!docasny.open())
        return chyba(QStringLiteral("do složky %1 nelze zapisovat.").arg(cil.absolutePath()));
    docasny.close();
    errno = 0;
    Stav zapsano = zapis(docasny.fileName());
    const int chyba_systemu = errno;
    if (zapsano) {
        // A full disk may show only when the data reach it.
        QFile kontrola(docasny.fileName());
        if (!kontrola.open(QIODevice::ReadWrite) || ::fsync(kontrola.handle()) != 0)
            zapsano = Chyba{kontrola.errorString()};
    }
    if (!zapsano) {
        if (chyba_systemu == ENOSPC || chyba_systemu == EDQUOT || errno == ENOSPC || errno == EDQUOT)
            return chyba(QStringLiteral("na disku není dost místa."));
        if (chyba_systemu == EFBIG || errno == EFBIG)
            return chyba(QStringLiteral("soubor je větší, než systém dovoluje."));
        return chyba(zapsano.chyba());
    }
    // A replaced file keeps who may read it; a new one gets what the user's files usually get.
    const auto prava = cil.exists() ? QFile::permissions(cesta)
                                    : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                          | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(docasny.fileName(), prava);
    std::error_code nahrazeni;
    std::filesystem::rename(systemova_cesta(docasny.fileName()), systemova_cesta(cesta), nahrazeni);
    if (nahrazeni)
        return chyba(QString::fromStdString(nahrazeni.message()));
    docasny.setAutoRemove(false);
    return hotovo();
}
