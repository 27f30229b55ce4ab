#include "db/zaloha.h"

#include "core/ini_soubor.h"
#include "db/firebird_koren.h"
#include "db/firma_db.h"
#include "db/sql_pomocnici.h"
#include "db/tdm.h"
#include "db/transakce.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {

const QString spatne_nastaveni = QStringLiteral("Špatně nastavené parametry zálohování!");
const QString sekce = QStringLiteral("Zalohovani");

// The scramble of the stored target folder: a 16-bit running key from a fixed seed, changed
// after every byte by the stored byte. Whatever writes the setting uses the same three numbers.
constexpr quint16 seminko_klice = 0x3A7D;
constexpr quint16 konstanta_klice = 0xB5C3;
constexpr quint16 nasobitel_klice = 0x6F2B;

quint16 dalsi_klic(quint16 klic, quint8 ulozeny)
{
    return quint16(konstanta_klice - (quint32(ulozeny) + klic) * nasobitel_klice);
}

// A tool's run: its exit code and the lines it wrote, each also handed to prubeh while the
// event loop keeps the window alive.
struct BehProgramu {
    int kod = -1;
    bool pad = false; // ended by a signal
    QStringList radky;
};

struct Program {
    QString program;
    QStringList argumenty;
};

// Programs joined by pipes, each one's output the next one's input, so they run side by side
// at the pace of the slowest and nothing piles up in memory. A program's lines are its error
// output, and the last one's ordinary output too.
Vysledek<QList<BehProgramu>> spust_retez(const QList<Program>& retez, const QProcessEnvironment& prostredi,
                                         const std::function<void(const QString&)>& prubeh)
{
    std::vector<std::unique_ptr<QProcess>> procesy;
    for (qsizetype i = 0; i < retez.size(); ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(prostredi);
        if (i + 1 == retez.size())
            p->setProcessChannelMode(QProcess::MergedChannels);
        if (!procesy.empty())
            procesy.back()->setStandardOutputProcess(p.get());
        procesy.push_back(std::move(p));
    }
    for (qsizetype i = 0; i < retez.size(); ++i) {
        procesy[size_t(i)]->start(retez[i].program, retez[i].argumenty);
        if (!procesy[size_t(i)]->waitForStarted()) {
            for (auto& p : procesy)
                p->kill();
            for (auto& p : procesy)
                p->waitForFinished();
            return Chyba{QStringLiteral("Program %1 nelze spustit: %2").arg(retez[i].program, procesy[size_t(i)]->errorString())};
        }
    }
    QList<BehProgramu> behy(retez.size());
    std::vector<QByteArray> zbytky(procesy.size());
    auto precti = [&](bool konec) {
        for (size_t i = 0; i < procesy.size(); ++i) {
            QByteArray& zbytek = zbytky[i];
            zbytek += i + 1 == procesy.size() ? procesy[i]->readAll() : procesy[i]->readAllStandardError();
            qsizetype konec_radku;
            while ((konec_radku = zbytek.indexOf('\n')) >= 0 || (konec && !zbytek.isEmpty())) {
                if (konec_radku < 0)
                    konec_radku = zbytek.size();
                const QString radek = QString::fromLocal8Bit(zbytek.left(konec_radku)).trimmed();
                zbytek.remove(0, konec_radku + 1);
                if (radek.isEmpty())
                    continue;
                behy[qsizetype(i)].radky << radek;
                if (prubeh)
                    prubeh(radek);
            }
        }
    };
    const auto bezi = [&] {
        return std::any_of(procesy.begin(), procesy.end(), [](const auto& p) { return p->state() != QProcess::NotRunning; });
    };
    while (bezi()) {
        for (auto& p : procesy)
            if (p->state() != QProcess::NotRunning) {
                p->waitForFinished(10);
                break;
            }
        precti(false);
        QCoreApplication::processEvents();
    }
    precti(true);
    for (size_t i = 0; i < procesy.size(); ++i) {
        behy[qsizetype(i)].pad = procesy[i]->exitStatus() != QProcess::NormalExit;
        behy[qsizetype(i)].kod = procesy[i]->exitCode();
    }
    return behy;
}

Vysledek<BehProgramu> spust(const QString& program, const QStringList& argumenty, const QProcessEnvironment& prostredi,
                            const std::function<void(const QString&)>& prubeh)
{
    ZKUS_PRIRAD(const QList<BehProgramu> behy, spust_retez({{program, argumenty}}, prostredi, prubeh));
    if (behy.first().pad)
        return Chyba{QStringLiteral("Program %1 skončil pádem.").arg(program)};
    return behy.first();
}

// gbak reports some failures only in its output, with its exit code still 0.
Stav over_beh(const Vysledek<BehProgramu>& beh, const QString& co)
{
    if (!beh)
        return Chyba{QStringLiteral("%1 se nezdařila: %2").arg(co, beh.chyba())};
    QStringList chyby;
    for (const QString& radek : beh->radky)
        if (radek.contains(QLatin1String("ERROR:")))
            chyby << radek;
    if (beh->kod != 0 || !chyby.isEmpty())
        return Chyba{QStringLiteral("%1 se nezdařila (kód %2).\n%3")
                         .arg(co)
                         .arg(beh->kod)
                         .arg(chyby.isEmpty() ? beh->radky.mid(beh->radky.size() - 3).join(QLatin1Char('\n'))
                                              : chyby.join(QLatin1Char('\n')))};
    return hotovo();
}

void zapis_radky(const QString& soubor, const QStringList& radky)
{
    QFile f(soubor);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((radky.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

QString cesta(const QString& slozka, const QString& jmeno)
{
    return QDir(slozka).filePath(jmeno);
}

// The scratch database a backup is restored into to be counted; removed afterwards.
class ObnovenaKopie {
public:
    explicit ObnovenaKopie(QString soubor) : soubor_(std::move(soubor)) { QFile::remove(soubor_); }
    ~ObnovenaKopie()
    {
        odpoj_databazi(jmeno_spojeni);
        QFile::remove(soubor_);
    }
    const QString& soubor() const { return soubor_; }
    static inline const QString jmeno_spojeni = QStringLiteral("zaloha_overeni");

private:
    QString soubor_;
};

Vysledek<QList<PocetRadku>> porovnej(const QSqlDatabase& zive, const UmisteniDatabaze& obnovena)
{
    ZKUS_PRIRAD(const auto pocty_zive, pocty_radku(zive));
    ZKUS_PRIRAD(auto db, pripoj_databazi(ObnovenaKopie::jmeno_spojeni, obnovena));
    ZKUS_PRIRAD(const auto pocty_zalohy, pocty_radku(db));
    QMap<QString, PocetRadku> podle_jmena;
    for (const auto& [tabulka, pocet] : pocty_zive)
        podle_jmena[tabulka] = {tabulka, pocet, -1};
    for (const auto& [tabulka, pocet] : pocty_zalohy) {
        auto it = podle_jmena.find(tabulka);
        if (it == podle_jmena.end())
            podle_jmena[tabulka] = {tabulka, -1, pocet};
        else
            it->zaloha = pocet;
    }
    return podle_jmena.values();
}

QString text_poctu(qint64 pocet)
{
    return pocet < 0 ? QStringLiteral("chybí") : QString::number(pocet);
}

} // namespace

NastaveniZalohy nastaveni_zalohy(const IniSoubor& ini)
{
    NastaveniZalohy n;
    n.program = ini.hodnota(sekce, QStringLiteral("Program"), QString()).trimmed();
    n.cil = odsifruj_cil(ini.hodnota(sekce, QStringLiteral("Cil"), QString()).trimmed());
    n.log = ini.hodnota(sekce, QStringLiteral("Log"), QString()).trimmed();
    n.automaticky = ini.hodnota(sekce, QStringLiteral("Automaticky"), QString()).trimmed().toInt() != 0;
    return n;
}

QString odsifruj_cil(const QString& hex)
{
    if (hex.size() % 2 != 0)
        return {};
    QByteArray vystup;
    quint16 klic = seminko_klice;
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        bool ok = false;
        const uint bajt = hex.mid(i, 2).toUInt(&ok, 16);
        if (!ok || !hex.at(i).isLetterOrNumber() || !hex.at(i + 1).isLetterOrNumber())
            return {};
        vystup += char(quint8(bajt) ^ quint8(klic >> 8));
        klic = dalsi_klic(klic, quint8(bajt));
    }
    return QString::fromUtf8(vystup);
}

QString zasifruj_cil(const QString& text)
{
    QString hex;
    quint16 klic = seminko_klice;
    for (const char znak : text.toUtf8()) {
        const quint8 ulozeny = quint8(znak) ^ quint8(klic >> 8);
        hex += QStringLiteral("%1").arg(ulozeny, 2, 16, QLatin1Char('0')).toUpper();
        klic = dalsi_klic(klic, ulozeny);
    }
    return hex;
}

QString zaklad_nazvu_zalohy(const QString& soubor_databaze, const QDateTime& cas)
{
    // A server's path may be a Windows one.
    QString jmeno = soubor_databaze.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    if (const qsizetype tecka = jmeno.lastIndexOf(QLatin1Char('.')); tecka > 0)
        jmeno.truncate(tecka);
    return jmeno + QLatin1Char('_') + cas.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString VysledekZalohy::souhrn() const
{
    if (!overeno)
        return QStringLiteral("neověřeno");
    qint64 radku = 0;
    for (const PocetRadku& p : pocty)
        radku += p.zive;
    return QStringLiteral("ověřeno (porovnáno tabulek: %1, řádků: %2)").arg(pocty.size()).arg(radku);
}

Vysledek<QList<std::pair<QString, qint64>>> pocty_radku(const QSqlDatabase& db)
{
    SpolecneCteni cteni(db);
    QSqlQuery tabulky(db);
    tabulky.setForwardOnly(true);
    if (!tabulky.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                     "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1")))
        return Chyba{tabulky.lastError().text()};
    QStringList jmena;
    while (tabulky.next())
        jmena << tabulky.value(0).toString();
    QList<std::pair<QString, qint64>> pocty;
    for (const QString& jmeno : jmena) {
        if (!je_nazev_sql(jmeno))
            return Chyba{QStringLiteral("Tabulka %1 nemá jméno, které program zná.").arg(jmeno)};
        QSqlQuery pocet(db);
        if (!pocet.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(jmeno)) || !pocet.next())
            return Chyba{pocet.lastError().text()};
        pocty.append({jmeno, pocet.value(0).toLongLong()});
    }
    return pocty;
}

Vysledek<VysledekZalohy> zalohuj(const QSqlDatabase& zive, const ZadaniZalohy& zadani)
{
    const NastaveniZalohy& n = zadani.nastaveni;
    if (n.program.isEmpty() || !QFileInfo(n.program).isFile() || n.cil.isEmpty() || !QFileInfo(n.cil).isDir()
        || n.log.isEmpty() || !QFileInfo(n.log).isDir())
        return Chyba{spatne_nastaveni};

    // The record of the verification is made first and exclusively: it claims the name, so a
    // second backup in the same second (or of another process) takes the next suffix.
    const QString zaklad = zaklad_nazvu_zalohy(zadani.kde.soubor, zadani.cas);
    QString jmeno;
    std::unique_ptr<QFile> zaznam;
    for (int pokus = 1; pokus < 1000 && !zaznam; ++pokus) {
        jmeno = pokus == 1 ? zaklad : QStringLiteral("%1_%2").arg(zaklad).arg(pokus);
        if (QFileInfo::exists(cesta(n.cil, jmeno + QStringLiteral(".fbk")))
            || QFileInfo::exists(cesta(n.cil, jmeno + QStringLiteral(".overeni"))))
            continue;
        auto soubor = std::make_unique<QFile>(cesta(n.cil, jmeno + QStringLiteral(".overeni")));
        if (!soubor->open(QIODevice::NewOnly | QIODevice::Text))
            return Chyba{QStringLiteral("Do složky záloh %1 nelze zapisovat: %2").arg(n.cil, soubor->errorString())};
        zaznam = std::move(soubor);
    }
    if (!zaznam)
        return Chyba{QStringLiteral("Ve složce záloh %1 není volný název pro zálohu.").arg(n.cil)};

    VysledekZalohy vysledek;
    vysledek.soubor = cesta(n.cil, jmeno + QStringLiteral(".fbk"));
    vysledek.log = cesta(n.log, jmeno + QStringLiteral(".log"));
    const QString docasny = vysledek.soubor + QStringLiteral(".docasny");
    const QProcessEnvironment prostredi = prostredi_firebird(zadani.kde.uzivatel, zadani.kde.heslo);

    auto selhani = [&](const QString& text) -> Vysledek<VysledekZalohy> {
        QFile::remove(docasny);
        zaznam->close();
        zaznam->remove();
        zapis_radky(vysledek.log, {QStringLiteral("Záloha se nezdařila: ") + text});
        return Chyba{text};
    };

    if (!zadani.overit) {
        const auto zalohovano = spust(n.program, {QStringLiteral("-v"), QStringLiteral("-b"), zadani.kde.retezec(), docasny},
                                      prostredi, zadani.prubeh);
        if (zalohovano)
            zapis_radky(vysledek.log, zalohovano->radky);
        if (const Stav stav = over_beh(zalohovano, QStringLiteral("Záloha")); !stav)
            return selhani(stav.chyba());
        if (QFileInfo(docasny).size() <= 0)
            return selhani(QStringLiteral("Program zálohy nevytvořil soubor %1.").arg(docasny));
    } else {
        // The backup streams through tee into its file and, at the same time, into the restore
        // that verifies it, so the verification costs little more than the slower of the two.
        // tee goes on writing the file when the restore stops reading, so a failed restore is
        // told as such and not as a broken backup.
        const QString tee = QStandardPaths::findExecutable(QStringLiteral("tee"));
        if (tee.isEmpty())
            return selhani(QStringLiteral("Zálohu nelze ověřit: chybí program tee."));
        const ObnovenaKopie kopie(cesta(n.cil, jmeno + QStringLiteral(".overovani.fdb")));
        if (zadani.prubeh)
            zadani.prubeh(QStringLiteral("Zálohuji a zároveň ověřuji obnovou..."));
        // Without its indexes: only the data are compared, and building them is most of a restore.
        const auto behy = spust_retez({{n.program, {QStringLiteral("-v"), QStringLiteral("-b"), zadani.kde.retezec(), QStringLiteral("stdout")}},
                                       {tee, {QStringLiteral("-p"), docasny}},
                                       {n.program, {QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("stdin"), kopie.soubor()}}},
                                      prostredi, zadani.prubeh);
        if (!behy)
            return selhani(QStringLiteral("Záloha se nezdařila: ") + behy.chyba());
        const auto beh = [&](int i) -> Vysledek<BehProgramu> {
            if ((*behy)[i].pad)
                return Chyba{QStringLiteral("Program %1 skončil pádem.").arg(i == 1 ? tee : n.program)};
            return (*behy)[i];
        };
        zapis_radky(vysledek.log, (*behy)[0].radky + (*behy)[1].radky + (*behy)[2].radky);
        if (const Stav stav = over_beh(beh(0), QStringLiteral("Záloha")); !stav)
            return selhani(stav.chyba());
        if (const Stav stav = over_beh(beh(1), QStringLiteral("Záloha")); !stav)
            return selhani(stav.chyba());
        if (QFileInfo(docasny).size() <= 0)
            return selhani(QStringLiteral("Program zálohy nevytvořil soubor %1.").arg(docasny));
        if (const Stav stav = over_beh(beh(2), QStringLiteral("Obnova zálohy pro ověření")); !stav)
            return selhani(stav.chyba());
        UmisteniDatabaze obnovena;
        obnovena.soubor = kopie.soubor();
        obnovena.uzivatel = zadani.kde.uzivatel;
        obnovena.heslo = zadani.kde.heslo;
        auto pocty = porovnej(zive, obnovena);
        if (!pocty)
            return selhani(QStringLiteral("Zálohu nelze ověřit: ") + pocty.chyba());
        QStringList rozdily;
        for (const PocetRadku& p : *pocty)
            if (p.zive != p.zaloha)
                rozdily << QStringLiteral("%1: v databázi %2, v záloze %3").arg(p.tabulka, text_poctu(p.zive),
                                                                               text_poctu(p.zaloha));
        if (!rozdily.isEmpty())
            return selhani(QStringLiteral("Záloha nesouhlasí s databází:\n") + rozdily.join(QLatin1Char('\n')));
        vysledek.pocty = *pocty;
        vysledek.overeno = true;
    }

    if (!QFile::rename(docasny, vysledek.soubor))
        return selhani(QStringLiteral("Zálohu nelze přejmenovat na %1.").arg(vysledek.soubor));
    QStringList zapis{QStringLiteral("souhrn=") + vysledek.souhrn(),
                      QStringLiteral("cas=") + zadani.cas.toString(QStringLiteral("d.M.yyyy H:mm:ss"))};
    for (const PocetRadku& p : vysledek.pocty)
        zapis << QStringLiteral("%1=%2").arg(p.tabulka).arg(p.zive);
    zaznam->write((zapis.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    zaznam->close();
    zapis_radky(vysledek.log, {QStringLiteral("Záloha %1: %2").arg(vysledek.soubor, vysledek.souhrn())});
    return vysledek;
}

Vysledek<VysledekZalohy> zalohuj_otevrenou_firmu(Tdm& dm, const std::function<void(const QString&)>& prubeh)
{
    if (!dm.databaze_otevrena())
        return Chyba{QStringLiteral("Nejdříve otevři databázi.")};
    // The connection's own file: when another company is being opened, aktualni_firma already
    // names that one while the one left is still connected.
    const QSqlDatabase db = dm.dbData();
    ZadaniZalohy zadani;
    zadani.kde.server = db.hostName();
    if (db.port() > 0)
        zadani.kde.port = QString::number(db.port());
    zadani.kde.soubor = db.databaseName();
    zadani.kde.uzivatel = db.userName();
    zadani.kde.heslo = db.password();
    zadani.nastaveni = nastaveni_zalohy(IniSoubor::nacti(dm.soubor_nastaveni()));
    zadani.prubeh = prubeh;
    return zalohuj(db, zadani);
}

Stav obnov_zalohu(const QString& program, const QString& zaloha, const UmisteniDatabaze& kam)
{
    ZKUS(kam.over_cestu());
    const bool mistni = kam.server.trimmed().isEmpty();
    if (mistni && QFileInfo::exists(kam.soubor))
        return Chyba{QStringLiteral("Soubor %1 již existuje, obnova ho nepřepíše.").arg(kam.soubor)};
    if (!QFileInfo(zaloha).isFile())
        return Chyba{QStringLiteral("Soubor zálohy %1 neexistuje.").arg(zaloha)};
    // A local file gets its name only when complete, so a failed restore leaves nothing there.
    UmisteniDatabaze docasne = kam;
    if (mistni)
        docasne.soubor = kam.soubor + QStringLiteral(".docasny");
    QFile::remove(docasne.soubor);
    const auto beh = spust(program, {QStringLiteral("-c"), zaloha, docasne.retezec()},
                           prostredi_firebird(kam.uzivatel, kam.heslo), {});
    if (const Stav stav = over_beh(beh, QStringLiteral("Obnova")); !stav) {
        if (mistni)
            QFile::remove(docasne.soubor);
        return stav;
    }
    if (mistni && !QFile::rename(docasne.soubor, kam.soubor)) {
        QFile::remove(docasne.soubor);
        return Chyba{QStringLiteral("Obnovenou databázi nelze přejmenovat na %1.").arg(kam.soubor)};
    }
    return hotovo();
}

QList<SouborZalohy> seznam_zaloh(const QString& slozka)
{
    QList<SouborZalohy> seznam;
    if (slozka.isEmpty())
        return seznam;
    const QDir dir(slozka);
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.fbk")}, QDir::Files, QDir::Time)) {
        SouborZalohy s{info.fileName(), info.lastModified(), info.size(), QStringLiteral("neověřeno")};
        QFile f(dir.filePath(info.completeBaseName() + QStringLiteral(".overeni")));
        if (f.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QString& radek : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
                if (radek.startsWith(QLatin1String("souhrn=")))
                    s.overeni = radek.mid(7);
        seznam << s;
    }
    return seznam;
}

QString vychozi_gbak()
{
    const QString na_ceste = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    return na_ceste.isEmpty() ? QStringLiteral("/usr/bin/gbak") : na_ceste;
}
