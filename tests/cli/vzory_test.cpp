// Golden-file runs of tarvel-cli: each file of tests/data/cli is one case, a few lines that set
// the case up and then commands, each followed by what it must give.
//
//   # a comment
//   firma vzorova                 the company $FIRMA: vzorova (the sample), prazdna (empty), v2 (old model)
//   ares                          the register's test server at $ARES
//   slozka denik_t7               a copy of that folder of tests/data/cli as $TMP/denik_t7
//   skript mzdy.sql               that SQL script of tests/data/cli run on $FIRMA (after "firma")
//   $ tisk x --sql "SELECT 1" F   a command's arguments; "quoted words" keep their blanks
//   FV00012023                    a line of its standard output
//   ! Nenašel jsem ...            a line of its error output
//   = 1                           its exit code (0 when not given)
//   | text                        an output line that is empty or starts like one of the above
//
// $TMP is the case's temporary folder and $BIN the folder of the built programs; the output is
// compared with those paths written back as the names. With TARVEL_PREPIS_VZORY=1 the files are
// rewritten with what the commands gave, to be read over before they are committed.
#include "cli/beh_cli.h"
#include "databaze_fixture.h"
#include "db/firebird_koren.h"
#include "db/firma_db.h"
#include "db/skripty.h"
#include "db/prostredi.h"
#include "gtest_qt.h"
#include "office/ares_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString slozka_vzoru = QStringLiteral(TARVEL_ZDROJE "/tests/data/cli");

struct Krok {
    QString prikaz; // as written after "$ "
    QStringList vystup, chyby;
    int kod = 0;
    QStringList komentare = {}; // the comment lines just before it, kept when the file is rewritten
};

struct Pripad {
    QStringList nastaveni; // the lines before the first command, comments included
    QList<Krok> kroky;
};

QStringList slova(const QString& radek)
{
    QStringList vysledek;
    QString slovo;
    bool v_uvozovkach = false, zacato = false;
    for (const QChar z : radek) {
        if (z == QLatin1Char('"')) {
            v_uvozovkach = !v_uvozovkach;
            zacato = true;
        } else if (z.isSpace() && !v_uvozovkach) {
            if (zacato)
                vysledek << slovo;
            slovo.clear();
            zacato = false;
        } else {
            slovo += z;
            zacato = true;
        }
    }
    if (zacato)
        vysledek << slovo;
    return vysledek;
}

Pripad precti(const QString& cesta)
{
    Pripad pripad;
    QStringList komentare;
    const QStringList radky = text_souboru(cesta).split(QLatin1Char('\n'));
    for (const QString& radek : radky) {
        if (radek.startsWith(QLatin1String("$ "))) {
            pripad.kroky.append({radek.mid(2), {}, {}, 0, komentare});
            komentare.clear();
        } else if (pripad.kroky.isEmpty()) {
            if (!radek.isEmpty())
                pripad.nastaveni << radek;
        } else if (radek.startsWith(QLatin1Char('#'))) {
            komentare << radek;
        } else if (radek.isEmpty()) {
            continue;
        } else if (radek == QLatin1String("!") || radek.startsWith(QLatin1String("! "))) {
            pripad.kroky.last().chyby << radek.mid(2);
        } else if (radek.startsWith(QLatin1String("= "))) {
            pripad.kroky.last().kod = radek.mid(2).toInt();
        } else if (radek == QLatin1String("|") || radek.startsWith(QLatin1String("| "))) {
            pripad.kroky.last().vystup << radek.mid(2);
        } else {
            pripad.kroky.last().vystup << radek;
        }
    }
    return pripad;
}

QString radek_vzoru(const QString& radek, const char* predpona)
{
    const bool zvlastni = radek.isEmpty() || radek.startsWith(QLatin1Char('$')) || radek.startsWith(QLatin1Char('!'))
        || radek.startsWith(QLatin1Char('=')) || radek.startsWith(QLatin1Char('|')) || radek.startsWith(QLatin1Char('#'));
    if (*predpona)
        return radek.isEmpty() ? QString::fromLatin1(predpona).trimmed() : QString::fromLatin1(predpona) + radek;
    return zvlastni ? (radek.isEmpty() ? QStringLiteral("|") : QStringLiteral("| ") + radek) : radek;
}

QString zapis(const Pripad& pripad)
{
    QStringList radky = pripad.nastaveni;
    for (const Krok& k : pripad.kroky) {
        radky << k.komentare << QStringLiteral("$ ") + k.prikaz;
        for (const QString& r : k.vystup)
            radky << radek_vzoru(r, "");
        for (const QString& r : k.chyby)
            radky << radek_vzoru(r, "! ");
        if (k.kod != 0)
            radky << QStringLiteral("= %1").arg(k.kod);
    }
    return radky.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QStringList radky_vystupu(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList radky = text.split(QLatin1Char('\n'));
    if (radky.last().isEmpty())
        radky.removeLast();
    return radky;
}

bool zkopiruj(const QString& zdroj, const QString& cil)
{
    if (!QDir().mkpath(cil))
        return false;
    const QDir slozka(zdroj);
    for (const QString& soubor : slozka.entryList(QDir::Files))
        if (!QFile::copy(slozka.filePath(soubor), cil + QLatin1Char('/') + soubor))
            return false;
    for (const QString& podslozka : slozka.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!zkopiruj(slozka.filePath(podslozka), cil + QLatin1Char('/') + podslozka))
            return false;
    return true;
}

class Vzor : public testing::TestWithParam<QString> {};

TEST_P(Vzor, GivesTheRecordedOutput)
{
    const QString cesta = slozka_vzoru + QLatin1Char('/') + GetParam() + QStringLiteral(".txt");
    const Pripad pripad = precti(cesta);
    ASSERT_FALSE(pripad.kroky.isEmpty()) << "no command in " << cesta.toStdString();

    QTemporaryDir docasna;
    const QString tmp = QDir(docasna.path()).canonicalPath();
    // The company before the folder it lies in, so that its path comes back whole as $FIRMA.
    QList<std::pair<QString, QString>> nahrady{{QStringLiteral("$FIRMA"), tmp + QStringLiteral("/firma.fdb")},
                                               {QStringLiteral("$TMP"), tmp},
                                               {QStringLiteral("$BIN"), QDir(QStringLiteral(TARVEL_BIN)).canonicalPath()}};
    std::unique_ptr<HttpServer> ares;
    for (const QString& radek : pripad.nastaveni) {
        const QStringList s = slova(radek);
        if (s.isEmpty() || s.first().startsWith(QLatin1Char('#')))
            continue;
        if (s == QStringList{QStringLiteral("ares")}) {
            ares = std::make_unique<HttpServer>();
            ares_test::nabidni_subjekty(*ares);
            nahrady.append({QStringLiteral("$ARES"), ares->adresa()});
            continue;
        }
        ASSERT_EQ(s.size(), 2) << radek.toStdString();
        if (s.first() == QLatin1String("slozka")) {
            ASSERT_TRUE(zkopiruj(slozka_vzoru + QLatin1Char('/') + s.at(1), tmp + QLatin1Char('/') + s.at(1)))
                << radek.toStdString();
            continue;
        }
        const QString firma = tmp + QStringLiteral("/firma.fdb");
        if (s.first() == QLatin1String("skript")) {
            // Rows the sample company lacks (workers, activities), written as an import would.
            ASSERT_TRUE(priprav_firebird(Prostredi::vychozi().koren_firebirdu()).ok());
            UmisteniDatabaze kde;
            kde.soubor = firma;
            kde.uzivatel = QStringLiteral("SYSDBA");
            const QString spojeni = QStringLiteral("vzor_skript");
            {
                auto db = pripoj_databazi(spojeni, kde);
                ASSERT_TRUE(db.ok()) << db.chyba().toStdString();
                const Stav spusteno = spust_skript(*db, text_souboru(slozka_vzoru + QLatin1Char('/') + s.at(1)));
                EXPECT_TRUE(spusteno.ok()) << radek.toStdString() << ": " << spusteno.chyba().toStdString();
            }
            odpoj_databazi(spojeni);
            continue;
        }
        ASSERT_EQ(s.first(), QStringLiteral("firma")) << radek.toStdString();
        if (s.at(1) == QLatin1String("v2")) {
            ASSERT_TRUE(priprav_firebird(Prostredi::vychozi().koren_firebirdu()).ok());
            UmisteniDatabaze kde;
            kde.soubor = firma;
            kde.uzivatel = QStringLiteral("SYSDBA");
            ASSERT_TRUE(vytvor_ze_skriptu(kde, text_souboru(QStringLiteral(TARVEL_ZDROJE "/tests/data/model_v2.sql"))).ok());
        } else {
            const QString zdroj = s.at(1) == QLatin1String("vzorova") ? QStringLiteral(TARVEL_BIN "/Templates/vzorova_firma.fdb")
                                                                       : QStringLiteral(TARVEL_MODEL_FDB);
            ASSERT_TRUE(QFile::copy(zdroj, firma)) << radek.toStdString();
            QFile::setPermissions(firma, QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    Pripad skutecny{pripad.nastaveni, {}};
    for (const Krok& krok : pripad.kroky) {
        QStringList argumenty = slova(krok.prikaz);
        for (QString& a : argumenty)
            for (const auto& [jmeno, hodnota] : nahrady)
                a.replace(jmeno, hodnota);
        Beh beh = spust(argumenty);
        for (QString* text : {&beh.vystup, &beh.chyby})
            for (const auto& [jmeno, hodnota] : nahrady)
                text->replace(hodnota, jmeno);
        skutecny.kroky.append({krok.prikaz, radky_vystupu(beh.vystup), radky_vystupu(beh.chyby), beh.kod, krok.komentare});
    }

    if (qEnvironmentVariableIntValue("TARVEL_PREPIS_VZORY") == 1) {
        QFile soubor(cesta);
        ASSERT_TRUE(soubor.open(QIODevice::WriteOnly | QIODevice::Truncate));
        soubor.write(zapis(skutecny).toUtf8());
        return;
    }
    EXPECT_EQ(zapis(skutecny).toStdString(), zapis(pripad).toStdString()) << "case " << cesta.toStdString();
}

QStringList najdi_pripady()
{
    QStringList jmena;
    for (const QString& soubor : QDir(slozka_vzoru).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        jmena << soubor.chopped(4);
    return jmena;
}

INSTANTIATE_TEST_SUITE_P(TarvelCli, Vzor, testing::ValuesIn(najdi_pripady()),
                         [](const testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
