#include "db/nastaveni_programu.h"

#include "core/cesty.h"
#include "core/ini_soubor.h"
#include "db/firma_db.h"
#include "db/tdm.h"

#include <QFileInfo>

namespace {

const QString sekce_dir = QStringLiteral("Dir");
const QString sekce_server = QStringLiteral("Server");

bool slozka_existuje(const QString& cesta)
{
    return !cesta.trimmed().isEmpty() && QFileInfo(mistni_cesta(cesta.trimmed())).isDir();
}

} // namespace

NastaveniProgramu nastaveni_programu(const Tdm& dm)
{
    NastaveniProgramu n;
    n.data = dm.dir_data;
    n.server = dm.server_nazev;
    n.port = dm.server_port;
    n.uzivatel = dm.uzivatel;
    n.heslo = dm.heslo;
    n.docasne = dm.dir_docasne;
    n.logy = dm.dir_logy;
    n.vystupy = dm.dir_vystupy;
    n.zalohy = dm.dir_zalohy;
    n.archiv_fv = dm.dir_archiv_fv;
    n.napoveda = dm.napoveda;
    const QString zdroj = dm.cti_nastaveni(QStringLiteral("ARES"), QStringLiteral("Zdroj"), "REST").trimmed();
    n.ares_zdroj = zdroj.compare(QLatin1String("XML"), Qt::CaseInsensitive) == 0 ? QStringLiteral("XML")
                                                                                 : QStringLiteral("REST");
    return n;
}

QStringList chyby_nastaveni_programu(const NastaveniProgramu& n)
{
    QStringList chyby;
    const struct {
        const QString& slozka;
        const char* zprava;
    } slozky[] = {{n.docasne, "Složka Dočasné soubory musí existovat."},
                  {n.logy, "Složka Logovací soubory musí existovat."},
                  {n.vystupy, "Složka Výstupy musí existovat."},
                  {n.zalohy, "Složka Zálohy musí existovat."},
                  {n.archiv_fv, "Složka Archiv FV musí existovat."}};
    for (const auto& s : slozky)
        if (!slozka_existuje(s.slozka))
            chyby << QString::fromUtf8(s.zprava);
    if (n.data.trimmed().isEmpty())
        chyby << QStringLiteral("Složka Data nesmí být prázdná.");
    if (n.port.trimmed().isEmpty()) {
        chyby << QStringLiteral("Port serveru nesmí být prázdný.");
    } else {
        bool ok = false;
        const int port = n.port.trimmed().toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            chyby << QStringLiteral("Port serveru musí být číslo od 1 do 65535.");
    }
    if (n.uzivatel.trimmed().isEmpty())
        chyby << QStringLiteral("Uživatel serveru nesmí být prázdný.");
    if (n.heslo.isEmpty())
        chyby << QStringLiteral("Heslo serveru nesmí být prázdné.");
    return chyby;
}

Stav uloz_nastaveni_programu(Tdm& dm, const NastaveniProgramu& n)
{
    IniSoubor ini = IniSoubor::nacti(dm.soubor_nastaveni());
    const struct {
        const QString& text;
        const char* klic;
    } slozky[] = {{n.data, "Data"},       {n.docasne, "Docasne"}, {n.logy, "Logy"},
                  {n.vystupy, "Vystupy"}, {n.zalohy, "Zalohy"},   {n.archiv_fv, "ArchivFV"}};
    for (const auto& s : slozky)
        ini.nastav(sekce_dir, QString::fromLatin1(s.klic), bez_koncoveho_oddelovace(s.text));
    ini.nastav(sekce_server, QStringLiteral("Nazev"), n.server.trimmed());
    ini.nastav(sekce_server, QStringLiteral("Port"), n.port.trimmed());
    ini.nastav(sekce_server, QStringLiteral("Uzivatel"), dm.codec().zasifruj(n.uzivatel.trimmed()));
    ini.nastav(sekce_server, QStringLiteral("Heslo"), dm.codec().zasifruj(n.heslo));
    ini.nastav(QStringLiteral("Vzhled"), QStringLiteral("Bublinova_napoveda"), n.napoveda ? QStringLiteral("1") : QStringLiteral("0"));
    ini.nastav(QStringLiteral("ARES"), QStringLiteral("Zdroj"), n.ares_zdroj);
    if (!ini.uloz(dm.soubor_nastaveni()))
        return Chyba{QStringLiteral("Nastavení se nepodařilo uložit do souboru %1.").arg(dm.soubor_nastaveni())};

    dm.dir_data = mistni_cesta(bez_koncoveho_oddelovace(n.data));
    dm.dir_docasne = mistni_cesta(bez_koncoveho_oddelovace(n.docasne));
    dm.dir_logy = mistni_cesta(bez_koncoveho_oddelovace(n.logy));
    dm.dir_vystupy = mistni_cesta(bez_koncoveho_oddelovace(n.vystupy));
    dm.dir_zalohy = mistni_cesta(bez_koncoveho_oddelovace(n.zalohy));
    dm.dir_archiv_fv = mistni_cesta(bez_koncoveho_oddelovace(n.archiv_fv));
    dm.server_nazev = n.server.trimmed();
    dm.server_port = n.port.trimmed();
    dm.uzivatel = n.uzivatel.trimmed();
    dm.heslo = n.heslo;
    dm.napoveda = n.napoveda;
    return hotovo();
}

UmisteniDatabaze zkusebni_databaze(const NastaveniProgramu& n)
{
    UmisteniDatabaze kde;
    kde.server = n.server.trimmed();
    kde.port = n.port.trimmed();
    // A server's folder is the server's to resolve; a local one is found here.
    const QString slozka = bez_koncoveho_oddelovace(n.data);
    kde.soubor = spoj_cestu(kde.server.isEmpty() ? mistni_cesta(slozka) : slozka,
                            QStringLiteral("Smaz_me_0425548545245154.fdb"));
    kde.uzivatel = n.uzivatel.trimmed();
    kde.heslo = n.heslo;
    return kde;
}

Stav otestuj_pripojeni(const NastaveniProgramu& n, const QString& jmeno_spojeni)
{
    const UmisteniDatabaze kde = zkusebni_databaze(n);
    ZKUS(vytvor_databazi(kde));
    // Attached as the company will be, so that a password the driver would pass otherwise
    // than the engine's interface does not pass the test only to fail at the next opening.
    const QString chyba_spojeni = pripoj_databazi(jmeno_spojeni, kde).chyba();
    odpoj_databazi(jmeno_spojeni);
    const Stav smazano = smaz_databazi(kde);
    if (!chyba_spojeni.isEmpty())
        return Chyba{chyba_spojeni};
    return smazano;
}
