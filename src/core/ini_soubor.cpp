#include "core/ini_soubor.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

bool stejne(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString dekoduj(const QByteArray& data)
{
    // Files written by the program are UTF-8; files from Windows are in its code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1250("windows-1250");
    return cp1250.isValid() ? QString(cp1250(data)) : QString::fromLatin1(data);
}

} // namespace

IniSoubor IniSoubor::nacti(const QString& cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        return {};
    return z_textu(dekoduj(soubor.readAll()));
}

IniSoubor IniSoubor::z_textu(const QString& text)
{
    IniSoubor ini;
    Sekce* aktualni = nullptr;
    for (QString radek : text.split(QLatin1Char('\n'))) {
        radek = radek.trimmed();
        if (radek.startsWith(QChar(0xFEFF)))
            radek.remove(0, 1);
        if (radek.isEmpty() || radek.startsWith(QLatin1Char(';')))
            continue;
        if (radek.startsWith(QLatin1Char('[')) && radek.endsWith(QLatin1Char(']'))) {
            const QString nazev = radek.mid(1, radek.size() - 2).trimmed();
            aktualni = const_cast<Sekce*>(ini.najdi(nazev));
            if (!aktualni) {
                ini.sekce_.append({nazev, {}});
                aktualni = &ini.sekce_.last();
            }
            continue;
        }
        const qsizetype rovna_se = radek.indexOf(QLatin1Char('='));
        if (!aktualni || rovna_se <= 0)
            continue;
        QString hodnota = radek.mid(rovna_se + 1).trimmed();
        if (hodnota.size() >= 2 && hodnota.startsWith(QLatin1Char('"')) && hodnota.endsWith(QLatin1Char('"')))
            hodnota = hodnota.mid(1, hodnota.size() - 2);
        const QString klic = radek.left(rovna_se).trimmed();
        bool nahrazeno = false;
        for (auto& polozka : aktualni->polozky)
            if (stejne(polozka.first, klic)) {
                polozka.second = hodnota;
                nahrazeno = true;
            }
        if (!nahrazeno)
            aktualni->polozky.append({klic, hodnota});
    }
    return ini;
}

QString IniSoubor::text() const
{
    QString text;
    for (const auto& sekce : sekce_) {
        if (!text.isEmpty())
            text += QLatin1String("\r\n");
        text += QLatin1Char('[') + sekce.nazev + QLatin1String("]\r\n");
        for (const auto& polozka : sekce.polozky)
            text += polozka.first + QLatin1Char('=') + polozka.second + QLatin1String("\r\n");
    }
    return text;
}

bool IniSoubor::uloz(const QString& cesta) const
{
    QSaveFile soubor(cesta);
    if (!soubor.open(QIODevice::WriteOnly))
        return false;
    soubor.write(text().toUtf8());
    return soubor.commit();
}

const IniSoubor::Sekce* IniSoubor::najdi(const QString& sekce) const
{
    for (const auto& s : sekce_)
        if (stejne(s.nazev, sekce))
            return &s;
    return nullptr;
}

std::optional<QString> IniSoubor::hodnota(const QString& sekce, const QString& klic) const
{
    if (const Sekce* s = najdi(sekce))
        for (const auto& polozka : s->polozky)
            if (stejne(polozka.first, klic))
                return polozka.second;
    return std::nullopt;
}

QString IniSoubor::hodnota(const QString& sekce, const QString& klic, const QString& vychozi) const
{
    return hodnota(sekce, klic).value_or(vychozi);
}

void IniSoubor::nastav(const QString& sekce, const QString& klic, const QString& hodnota)
{
    auto* s = const_cast<Sekce*>(najdi(sekce));
    if (!s) {
        sekce_.append({sekce, {}});
        s = &sekce_.last();
    }
    for (auto& polozka : s->polozky)
        if (stejne(polozka.first, klic)) {
            polozka.second = hodnota;
            return;
        }
    s->polozky.append({klic, hodnota});
}

bool IniSoubor::ma_sekci(const QString& sekce) const
{
    return najdi(sekce) != nullptr;
}

QStringList IniSoubor::sekce() const
{
    QStringList nazvy;
    for (const auto& s : sekce_)
        nazvy << s.nazev;
    return nazvy;
}

QStringList IniSoubor::klice(const QString& sekce) const
{
    QStringList nazvy;
    if (const Sekce* s = najdi(sekce))
        for (const auto& polozka : s->polozky)
            nazvy << polozka.first;
    return nazvy;
}
