#include "db/firebird_koren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <cstdio>
#include <ibase.h>

namespace {

const QString systemovy_koren = QStringLiteral(TARVEL_FIREBIRD_SYSTEM);

QString najdi_systemovy_koren()
{
    for (const QString& kandidat : {systemovy_koren, QStringLiteral("/usr/lib/firebird/3.0"),
                                    QStringLiteral("/opt/firebird")})
        if (QFileInfo::exists(kandidat + QStringLiteral("/plugins")))
            return kandidat;
    return {};
}

// Each file is made under a temporary name and renamed over the old one, so an engine of
// another process reading the root never finds a file missing or half-copied.
bool nahrad(const QString& docasna, const QString& cil)
{
    if (std::rename(QFile::encodeName(docasna).constData(), QFile::encodeName(cil).constData()) == 0)
        return true;
    QFile::remove(docasna);
    return false;
}

bool zapis_text(const QString& cesta, const QByteArray& obsah)
{
    QFile f(cesta);
    if (f.open(QIODevice::ReadOnly) && f.readAll() == obsah)
        return true;
    QSaveFile novy(cesta);
    return novy.open(QIODevice::WriteOnly) && novy.write(obsah) == obsah.size() && novy.commit();
}

bool odkaz(const QString& cil, const QString& jmeno)
{
    const QFileInfo info(jmeno);
    if (info.isSymLink() && info.symLinkTarget() == cil)
        return true;
    const QString docasne = jmeno + QStringLiteral(".novy");
    QFile::remove(docasne);
    return QFile::link(cil, docasne) && nahrad(docasne, jmeno);
}

// The character-set module is looked up next to its configuration, so both are real files.
bool kopie(const QString& zdroj, const QString& cil)
{
    const QFileInfo z(zdroj), c(cil);
    if (c.exists() && !c.isSymLink() && c.size() == z.size())
        return true;
    const QString docasna = cil + QStringLiteral(".novy");
    QFile::remove(docasna);
    return QFile::copy(zdroj, docasna) && nahrad(docasna, cil);
}

QString slozka_zamku(const QString& koren)
{
    // Firebird's own default, so other tools on the machine coordinate with us;
    // a private one when that folder belongs to another user.
    const QString spolecna = QDir::tempPath() + QStringLiteral("/firebird");
    QDir().mkpath(spolecna);
    const QFileInfo info(spolecna);
    if (info.isDir() && info.isWritable())
        return spolecna;
    const QString vlastni = koren + QStringLiteral("/lock");
    QDir().mkpath(vlastni);
    return vlastni;
}

void (*probud_pri_signalu)() = nullptr;

int pri_vypnuti_stroje(const int duvod, const int, void*)
{
    if (duvod != fb_shutrsn_signal || !probud_pri_signalu)
        return 0;
    probud_pri_signalu();
    // Refuses the engine's own shutdown: the program closes its databases itself.
    return 1;
}

} // namespace

Stav vytvor_koren_firebirdu(const QString& koren, const QByteArray& firebird_conf)
{
    const QString system = najdi_systemovy_koren();
    if (system.isEmpty())
        return Chyba{QStringLiteral("Databázový stroj Firebird 3 není nainstalován.")};
    if (!QDir().mkpath(koren + QStringLiteral("/intl")))
        return Chyba{QStringLiteral("Nelze vytvořit složku %1.").arg(koren)};
    // Processes started together (a build creating two databases, the program beside
    // tarvel-cli) prepare the root one after another; the later ones find it complete.
    QLockFile zamek(koren + QStringLiteral(".zamek"));
    if (!zamek.tryLock(60000))
        return Chyba{QStringLiteral("Prostředí databáze ve složce %1 připravuje jiný proces a neuvolnil ho.").arg(koren)};
    const bool ok = zapis_text(koren + QStringLiteral("/firebird.conf"), firebird_conf)
        && odkaz(system + QStringLiteral("/plugins"), koren + QStringLiteral("/plugins"))
        && odkaz(system + QStringLiteral("/plugins.conf"), koren + QStringLiteral("/plugins.conf"))
        && odkaz(system + QStringLiteral("/firebird.msg"), koren + QStringLiteral("/firebird.msg"))
        && kopie(system + QStringLiteral("/intl/libfbintl.so"), koren + QStringLiteral("/intl/libfbintl.so"))
        && kopie(QFileInfo(system + QStringLiteral("/intl/fbintl.conf")).canonicalFilePath(),
                 koren + QStringLiteral("/intl/fbintl.conf"));
    if (!ok)
        return Chyba{QStringLiteral("Nelze připravit prostředí databáze ve složce %1.").arg(koren)};
    return hotovo();
}

Stav priprav_firebird(const QString& koren)
{
    if (const Stav stav = vytvor_koren_firebirdu(koren, QByteArrayLiteral("ServerMode = Classic\nDefaultDbCachePages = 2048\n")); !stav)
        return stav;
    qputenv("FIREBIRD", QFile::encodeName(koren));
    // A lock folder chosen in the environment is the engine's own setting and is kept.
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(slozka_zamku(koren)));
    return hotovo();
}

QProcessEnvironment prostredi_firebird(const QString& uzivatel, const QString& heslo)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), uzivatel);
    env.insert(QStringLiteral("ISC_PASSWORD"), heslo);
    return env;
}

void ponech_ukonceni_programu(void (*probud)())
{
    probud_pri_signalu = probud;
    ISC_STATUS_ARRAY stav;
    fb_shutdown_callback(stav, pri_vypnuti_stroje, fb_shut_confirmation, nullptr);
}
