#include "db/tdm.h"

#include "core/cesty.h"
#include "core/ini_soubor.h"
#include "core/soubory.h"
#include "core/kod_cesty.h"
#include "core/registr.h"
#include "db/firebird_koren.h"
#include "db/firma_db.h"
#include "db/hodnoty.h"
#include "db/nastaveni_firmy.h"
#include "core/verze.h"
#include "db/vychozi_pristup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSqlDatabase>

namespace {

Tdm* jedina_instance = nullptr;

const QString klic_registru = QStringLiteral("SOFTWARE\\Tarvel");

bool text_na_bool(const QString& text, bool vychozi)
{
    bool je_cislo = false;
    const int cislo = text.trimmed().toInt(&je_cislo);
    if (je_cislo)
        return cislo != 0;
    if (text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return vychozi;
}

} // namespace

Tdm::Tdm(Prostredi prostredi, QObject* parent)
    : QObject(parent), prostredi_(std::move(prostredi))
{
    jedina_instance = this;
    // Dates and numbers stored as text use one fixed Czech form, whatever the system says.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    nacti_nastaveni();
    const auto runtime = priprav_firebird(prostredi_.koren_firebirdu());
    if (!runtime)
        chyba_prostredi = runtime.chyba();
    datovy_model = -1;
    prazdne_datum = QDate(1900, 1, 1);
    ucetni_datum = QDate::currentDate();
}

const QString Tdm::jmeno_spojeni = QStringLiteral("dbData");
const QString Tdm::jmeno_spojeni_temp = QStringLiteral("dbDataTemp");

QSqlDatabase Tdm::dbData() const
{
    return QSqlDatabase::database(jmeno_spojeni, false);
}

QSqlDatabase Tdm::dbDataTemp() const
{
    return QSqlDatabase::database(jmeno_spojeni_temp, false);
}

bool Tdm::databaze_otevrena() const
{
    return QSqlDatabase::contains(jmeno_spojeni) && dbData().isOpen();
}

UmisteniDatabaze Tdm::umisteni_firmy(const QString& soubor) const
{
    UmisteniDatabaze kde;
    kde.server = server_nazev;
    kde.port = server_port;
    kde.soubor = spoj_cestu(dir_data, soubor + QStringLiteral(".fdb"));
    kde.uzivatel = uzivatel;
    kde.heslo = heslo;
    return kde;
}

void Tdm::nastav_titulek_firmy(const QString& text)
{
    titulek_firmy = text;
    Q_EMIT titulek_firmy_zmenen(text);
}

void Tdm::zrus_firmu()
{
    aktualni_firma.clear();
    nazev_firmy.clear();
    ucetni_rok = 0;
    s1 = s2 = s3 = 0;
    nastav_titulek_firmy(QStringLiteral("Vyberte firmu a rok"));
    zapis_nastaveni(QStringLiteral("Start"), QStringLiteral("firma_soubor"), QString());
}

void Tdm::vyber_firmu_pri_startu()
{
    const QString jmeno = QStringLiteral("vzorova_firma");
    const QString cil = spoj_cestu(dir_data, jmeno + QStringLiteral(".fdb"));
    if (QFileInfo::exists(cil)) {
        aktualni_firma = cti_nastaveni(QStringLiteral("Start"), QStringLiteral("firma_soubor"), QString());
        return;
    }
    // Without the installed sample there is nothing to list or open.
    if (!QFile::copy(spoj_cestu(slozka_sablon, jmeno + QStringLiteral(".fdb")), cil))
        return;
    QFile::setPermissions(cil, QFile::permissions(cil) | QFile::WriteOwner | QFile::ReadOwner);
    aktualni_firma = jmeno;
    for (qsizetype i = 0; i < tbFirmy.pocet(); ++i)
        if (tbFirmy.hodnota(i, QStringLiteral("SOUBOR")).toString().compare(jmeno, Qt::CaseInsensitive) == 0)
            return;
    const qsizetype radek = tbFirmy.pridej_radek();
    tbFirmy.nastav(radek, QStringLiteral("SOUBOR"), jmeno);
    tbFirmy.nastav(radek, QStringLiteral("NAZEV"), QStringLiteral("Vzorová firma"));
    tbFirmy.nastav(radek, QStringLiteral("ROK"), 2023);
    tbFirmy.serad({{QStringLiteral("NAZEV")}, {QStringLiteral("ROK"), true}});
    // The sample is listed for this run either way; the user learns why it is not remembered.
    if (const Stav ulozeno = uloz_firmy(); !ulozeno)
        Q_EMIT zprava(ulozeno.chyba());
}

bool Tdm::otevri_databazi()
{
    if (aktualni_firma.isEmpty()) {
        nastav_titulek_firmy(QStringLiteral("Vyberte firmu a rok"));
        return false;
    }
    zavri_databazi();
    spustene_updaty.clear();
    auto db = pripoj_databazi(jmeno_spojeni, umisteni_firmy(aktualni_firma));
    QString chyba = db ? QString() : db.chyba();
    if (db) {
        if (const Stav platna = over_databazi_firmy(*db); !platna) {
            odpoj_databazi(jmeno_spojeni);
            zrus_firmu();
            Q_EMIT zprava(QStringLiteral("Databázi se nepovedlo otevřít.\n") + platna.chyba());
            return false;
        }
        datovy_model = precti_verzi(*db);
        if (verze_datoveho_modelu() < datovy_model) {
            odpoj_databazi(jmeno_spojeni);
            Q_EMIT zprava(QStringLiteral("Datový model odpovídá novější verzi programu.\nPřejděte na novější verzi programu."));
            return false;
        }
        const VysledekUpdatu update = update_database(*db, verze_datoveho_modelu());
        datovy_model = update.verze;
        spustene_updaty = update.spustene;
        if (update.druh == VysledekUpdatu::Druh::ChybiSkript) {
            odpoj_databazi(jmeno_spojeni);
            // Ending here would otherwise repeat at every start with the same company.
            zrus_firmu();
            Q_EMIT zprava(QStringLiteral("Chybí skript pro update databáze."));
            Q_EMIT konec_programu();
            return false;
        }
        if (update.druh == VysledekUpdatu::Druh::Chyba)
            chyba = update.chyba;
    }
    if (chyba.isEmpty())
        if (const Stav udaje = nacti_udaje_firmy(*this); !udaje)
            chyba = udaje.chyba();
    if (!chyba.isEmpty()) {
        odpoj_databazi(jmeno_spojeni);
        datovy_model = -1;
        zrus_firmu();
        Q_EMIT zprava(QStringLiteral("Databázi se nepovedlo otevřít."));
        return false;
    }
    nastav_titulek_firmy(QString::number(ucetni_rok) + QStringLiteral("    ") + nazev_firmy);
    zapis_nastaveni(QStringLiteral("Start"), QStringLiteral("firma_soubor"), aktualni_firma);
    if (QDate::currentDate().year() != ucetni_rok)
        Q_EMIT varovani(QStringLiteral("Otevíráte starší rok."));
    return true;
}

bool Tdm::otestuj_databazi(const QString& soubor)
{
    if (pripoj_databazi(jmeno_spojeni_temp, umisteni_firmy(soubor)))
        return true;
    Q_EMIT zprava(QStringLiteral("Nepodařilo se otevřít testovanou databázi."));
    return false;
}

void Tdm::dbDataBeforeDisconnect()
{
    if (cti_nastaveni(QStringLiteral("Zalohovani"), QStringLiteral("Automaticky"), false))
        Q_EMIT automaticka_zaloha();
}

void Tdm::zavri_databazi()
{
    if (QSqlDatabase::contains(jmeno_spojeni))
        Q_EMIT databaze_se_zavira();
    if (databaze_otevrena())
        dbDataBeforeDisconnect();
    odpoj_databazi(QStringLiteral("dbRady"));
    odpoj_databazi(jmeno_spojeni);
}

Vysledek<QString> Tdm::hodnota(const QString& spojeni, const QString& nazev, const QDate& datum)
{
    auto precteno = precti_hodnotu(QSqlDatabase::database(spojeni, false), tbGetDefHodnotu, nazev,
                                   datum.isValid() ? datum : nejnovejsi_datum());
    if (!precteno)
        return Chyba{precteno.chyba()};
    if (!precteno->znama)
        Q_EMIT zprava(QStringLiteral("Při čtení nenalezena proměnná \"") + nazev + QLatin1Char('"'));
    return precteno->text;
}

Vysledek<QString> Tdm::hodnota_text(const QString& nazev, const QDate& datum)
{
    return hodnota(jmeno_spojeni, nazev, datum);
}

Vysledek<QString> Tdm::hodnota_text_temp(const QString& nazev, const QDate& datum)
{
    return hodnota(jmeno_spojeni_temp, nazev, datum);
}

namespace {

Chyba chyba_prevodu(const QString& nazev, const QString& text, const char* druh)
{
    return Chyba{QStringLiteral("Hodnota %1 \"%2\" není %3.").arg(nazev, text, QString::fromUtf8(druh))};
}

Vysledek<int> na_cislo(const Vysledek<QString>& text, const QString& nazev)
{
    if (!text)
        return Chyba{text.chyba()};
    bool ok = false;
    const int cislo = text->trimmed().toInt(&ok);
    if (!ok)
        return chyba_prevodu(nazev, *text, "celé číslo");
    return cislo;
}

Vysledek<double> na_desetinne(const Vysledek<QString>& text, const QString& nazev)
{
    if (!text)
        return Chyba{text.chyba()};
    bool ok = false;
    const double cislo = QString(text->trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return chyba_prevodu(nazev, *text, "číslo");
    return cislo;
}


} // namespace

Vysledek<int> Tdm::hodnota_int(const QString& nazev, const QDate& datum)
{
    return na_cislo(hodnota_text(nazev, datum), nazev);
}

Vysledek<int> Tdm::hodnota_int_temp(const QString& nazev, const QDate& datum)
{
    return na_cislo(hodnota_text_temp(nazev, datum), nazev);
}

Vysledek<QDate> Tdm::hodnota_datum(const QString& nazev, const QDate& datum)
{
    auto text = hodnota_text(nazev, datum);
    if (!text)
        return Chyba{text.chyba()};
    const QDate den = QDate::fromString(text->trimmed(), QStringLiteral("d.M.yyyy"));
    if (!den.isValid())
        return chyba_prevodu(nazev, *text, "datum");
    return den;
}

Vysledek<double> Tdm::hodnota_float(const QString& nazev, const QDate& datum)
{
    return na_desetinne(hodnota_text(nazev, datum), nazev);
}

Vysledek<double> Tdm::hodnota_mena(const QString& nazev, const QDate& datum)
{
    auto cislo = na_desetinne(hodnota_text(nazev, datum), nazev);
    if (!cislo)
        return cislo;
    return QString::number(*cislo, 'f', 4).toDouble();
}

Vysledek<bool> Tdm::hodnota_bool(const QString& nazev, const QDate& datum)
{
    auto text = hodnota_text(nazev, datum);
    if (!text)
        return Chyba{text.chyba()};
    return *text == QLatin1String("1");
}

Stav Tdm::zapis_hodnotu(const QString& nazev, const QDate& datum, const QString& text)
{
    auto zapsano = ::zapis_hodnotu(dbData(), tbGetDefHodnotu, nazev, datum.isValid() ? datum : nejnovejsi_datum(), text);
    if (!zapsano)
        return Chyba{zapsano.chyba()};
    if (!*zapsano)
        Q_EMIT zprava(QStringLiteral("Při zápisu nenalezena proměnná \"") + nazev + QLatin1Char('"'));
    return hotovo();
}

Stav Tdm::zapis_hodnotu_int(const QString& nazev, const QDate& datum, int hodnota)
{
    return zapis_hodnotu(nazev, datum, QString::number(hodnota));
}

Stav Tdm::zapis_hodnotu_datum(const QString& nazev, const QDate& datum, const QDate& hodnota)
{
    return zapis_hodnotu(nazev, datum, hodnota.toString(QStringLiteral("d.M.yyyy")));
}

Stav Tdm::zapis_hodnotu_float(const QString& nazev, const QDate& datum, double hodnota)
{
    return zapis_hodnotu(nazev, datum, desetinne_na_text(hodnota, 10));
}

Stav Tdm::zapis_hodnotu_mena(const QString& nazev, const QDate& datum, double hodnota)
{
    return zapis_hodnotu(nazev, datum, desetinne_na_text(hodnota, 4));
}

Stav Tdm::zapis_hodnotu_bool(const QString& nazev, const QDate& datum, bool hodnota)
{
    return zapis_hodnotu(nazev, datum, hodnota ? QStringLiteral("1") : QStringLiteral("0"));
}

Vysledek<QSqlDatabase> Tdm::spojeni_rad()
{
    const QString jmeno = QStringLiteral("dbRady");
    if (QSqlDatabase::contains(jmeno) && QSqlDatabase::database(jmeno, false).isOpen())
        return QSqlDatabase::database(jmeno, false);
    if (!databaze_otevrena())
        return Chyba{QStringLiteral("Nejdříve otevři databázi.")};
    return pripoj_databazi(jmeno, umisteni_firmy(aktualni_firma));
}

Vysledek<CisloRady> Tdm::dalsi_cislo(const QString& klic)
{
    auto db = spojeni_rad();
    if (!db)
        return Chyba{db.chyba()};
    auto cislo = ::dalsi_cislo(*db, klic, ucetni_rok, ucetni_datum);
    if (cislo && !cislo->nalezena)
        Q_EMIT zprava(QStringLiteral("Nenašel jsem číselnou řadu ") + klic);
    return cislo;
}

Stav Tdm::vrat_cislo(const QString& klic, int cislo)
{
    auto db = spojeni_rad();
    if (!db)
        return Chyba{db.chyba()};
    auto vraceno = ::vrat_cislo(*db, klic, cislo);
    if (!vraceno)
        return Chyba{vraceno.chyba()};
    if (!*vraceno)
        Q_EMIT zprava(QStringLiteral("Nenašel jsem číselnou řadu ") + klic);
    return hotovo();
}

QStringList Tdm::sazby_dph_do_seznamu()
{
    QStringList sazby{QStringLiteral("0")};
    for (const char* nazev : {"s1", "s2", "s3"}) {
        const auto sazba = hodnota_mena(QString::fromLatin1(nazev));
        sazby << desetinne_na_text(sazba ? *sazba : 0.0, 4);
    }
    return sazby;
}

bool Tdm::je_sazba_dph(double sazba)
{
    return sazba == 0 || sazba == s1 || sazba == s2 || sazba == s3;
}

Tdm::~Tdm()
{
    odpoj_databazi(jmeno_spojeni_temp);
    odpoj_databazi(jmeno_spojeni);
    if (jedina_instance == this)
        jedina_instance = nullptr;
}

Tdm* Tdm::instance()
{
    return jedina_instance;
}

void Tdm::nacti_nastaveni()
{
    slozka_programu = prostredi_.slozka_programu;
    slozka_sablon = prostredi_.slozka_sablon();

    const Registr registr(spoj_cestu(prostredi_.konfigurace, QStringLiteral("Tarvel/registr.ini")));
    const QString nazev_hodnoty = kod_cesty(slozka_programu);
    slozka_nastaveni = mistni_cesta(registr.cti(klic_registru, nazev_hodnoty).value_or(QString()).trimmed());
    if (slozka_nastaveni.isEmpty()) {
        // An installed program cannot keep its settings in its own folder.
        slozka_nastaveni = QFileInfo(slozka_programu).isWritable()
            ? slozka_programu
            : spoj_cestu(prostredi_.mistni_data, QStringLiteral("Tarvel"));
        registr.zapis(klic_registru, nazev_hodnoty, slozka_nastaveni);
    }
    QDir().mkpath(slozka_nastaveni);

    const IniSoubor ini = IniSoubor::nacti(soubor_nastaveni());
    auto slozka = [&](const QString& klic) {
        const QString hodnota = ini.hodnota(QStringLiteral("Dir"), klic, QString()).trimmed();
        return hodnota.isEmpty() ? spoj_cestu(slozka_nastaveni, klic) : mistni_cesta(hodnota);
    };
    dir_docasne = slozka(QStringLiteral("Docasne"));
    dir_vystupy = slozka(QStringLiteral("Vystupy"));
    dir_zalohy = slozka(QStringLiteral("Zalohy"));
    dir_logy = slozka(QStringLiteral("Logy"));
    dir_data = slozka(QStringLiteral("Data"));
    dir_archiv_fv = slozka(QStringLiteral("ArchivFV"));

    const QString server = QStringLiteral("Server");
    server_nazev = ini.hodnota(server, QStringLiteral("Nazev"), QString()).trimmed();
    server_port = ini.hodnota(server, QStringLiteral("Port"), QStringLiteral("3050")).trimmed();
    codec_ = std::make_unique<Codec>(
        ini.hodnota(server, vychozi_pristup::klic_klic_sifry, vychozi_pristup::klic_sifry));
    auto pristup = [&](const QString& klic, const QString& klic_vychozi, const QString& vychozi) {
        const QString ulozeno = ini.hodnota(server, klic, QString()).trimmed();
        const QString nahradni = ini.hodnota(server, klic_vychozi, vychozi);
        return ulozeno.isEmpty() ? nahradni : codec_->desifruj(ulozeno).value_or(nahradni);
    };
    uzivatel = pristup(QStringLiteral("Uzivatel"), vychozi_pristup::klic_vychozi_uzivatel, vychozi_pristup::uzivatel);
    heslo = pristup(QStringLiteral("Heslo"), vychozi_pristup::klic_vychozi_heslo, vychozi_pristup::heslo);

    napoveda = text_na_bool(ini.hodnota(QStringLiteral("Vzhled"), QStringLiteral("Bublinova_napoveda"), QString()), true);

    // One level only, as a missing parent means a wrong setting the user must correct.
    for (const QString& s : {dir_docasne, dir_vystupy, dir_zalohy, dir_logy, dir_archiv_fv})
        QDir().mkdir(s);
    if (server_nazev.isEmpty())
        QDir().mkdir(dir_data);
}

QString Tdm::soubor_nastaveni() const
{
    return spoj_cestu(slozka_nastaveni, QStringLiteral("Nastaveni.ini"));
}

QString Tdm::cti_nastaveni(const QString& sekce, const QString& klic, const QString& vychozi) const
{
    return IniSoubor::nacti(soubor_nastaveni()).hodnota(sekce, klic, vychozi);
}

QString Tdm::cti_nastaveni(const QString& sekce, const QString& klic, const char* vychozi) const
{
    return cti_nastaveni(sekce, klic, QString::fromUtf8(vychozi));
}

int Tdm::cti_nastaveni(const QString& sekce, const QString& klic, int vychozi) const
{
    bool ok = false;
    const int hodnota = cti_nastaveni(sekce, klic, QString()).trimmed().toInt(&ok);
    return ok ? hodnota : vychozi;
}

bool Tdm::cti_nastaveni(const QString& sekce, const QString& klic, bool vychozi) const
{
    return text_na_bool(cti_nastaveni(sekce, klic, QString()), vychozi);
}

void Tdm::zapis_nastaveni(const QString& sekce, const QString& klic, const QString& hodnota) const
{
    IniSoubor ini = IniSoubor::nacti(soubor_nastaveni());
    ini.nastav(sekce, klic, hodnota);
    ini.uloz(soubor_nastaveni());
}

void Tdm::zapis_nastaveni(const QString& sekce, const QString& klic, const char* hodnota) const
{
    zapis_nastaveni(sekce, klic, QString::fromUtf8(hodnota));
}

void Tdm::zapis_nastaveni(const QString& sekce, const QString& klic, int hodnota) const
{
    zapis_nastaveni(sekce, klic, QString::number(hodnota));
}

void Tdm::zapis_nastaveni(const QString& sekce, const QString& klic, bool hodnota) const
{
    zapis_nastaveni(sekce, klic, hodnota ? QStringLiteral("1") : QStringLiteral("0"));
}

Stav Tdm::nacti_firmy()
{
    const QString soubor = spoj_cestu(slozka_nastaveni, QStringLiteral("Firmy.xml"));
    const DatovyPaket prazdny({{QStringLiteral("SOUBOR"), QStringLiteral("string"), 255},
                               {QStringLiteral("ROK"), QStringLiteral("i4"), 0},
                               {QStringLiteral("NAZEV"), QStringLiteral("string"), 100}});
    tbFirmy = prazdny;
    if (!QFileInfo::exists(soubor))
        return hotovo();
    auto nacteno = DatovyPaket::nacti(soubor);
    if (nacteno) {
        for (const PolePaketu& pole : prazdny.pole())
            if (nacteno->index_pole(pole.nazev) < 0)
                nacteno = Chyba{QStringLiteral("Soubor %1 nemá pole %2.").arg(soubor, pole.nazev)};
    }
    if (!nacteno) {
        // The next save would overwrite it: the user's list is kept for repair instead.
        const QString stranou = volny_nazev_souboru(soubor + QStringLiteral(".poskozeny"));
        const bool odlozeno = !stranou.isEmpty() && QFile::rename(soubor, stranou);
        return Chyba{QStringLiteral("Seznam účetních jednotek je poškozený, program začíná s prázdným seznamem.\n%1\n%2")
                         .arg(nacteno.chyba(),
                              odlozeno ? QStringLiteral("Poškozený soubor je uložen jako %1.").arg(stranou)
                                       : QStringLiteral("Poškozený soubor se nepodařilo přejmenovat."))};
    }
    tbFirmy = *nacteno;
    tbFirmy.serad({{QStringLiteral("NAZEV"), false}, {QStringLiteral("ROK"), true}});
    return hotovo();
}

Stav Tdm::uloz_firmy() const
{
    return tbFirmy.uloz(spoj_cestu(slozka_nastaveni, QStringLiteral("Firmy.xml")));
}

Stav Tdm::nacti_referencni_data()
{
    const std::pair<QString, DatovyPaket*> soubory[] = {
        {QStringLiteral("kraje.xml"), &tbKraje},
        {QStringLiteral("pracoviste.xml"), &tbPracoviste},
        {QStringLiteral("vzorova_osnova.xml"), &tbVzorovaOsnova},
        {QStringLiteral("definice_hodnot.xml"), &tbDefiniceHodnot},
    };
    for (const auto& [jmeno, dataset] : soubory) {
        auto nacteno = DatovyPaket::nacti(spoj_cestu(slozka_sablon, jmeno));
        if (!nacteno)
            return Chyba{nacteno.chyba()};
        *dataset = *nacteno;
    }
    tbGetDefHodnotu = tbDefiniceHodnot;
    tbDefiniceHodnot.serad({{QStringLiteral("Modul")}, {QStringLiteral("Nazev")}, {QStringLiteral("Plati_od")}});
    tbGetDefHodnotu.serad({{QStringLiteral("Nazev")}, {QStringLiteral("Plati_od"), true}});
    return hotovo();
}

QString Tdm::radek_logu(const QDateTime& cas, const QString& text)
{
    return cas.toString(QStringLiteral("MMddHHmmss")) + text;
}

QString Tdm::soubor_logu(const QString& formular, const QDate& den) const
{
    const QString rok = QString::number(den.year());
    return spoj_cestu(prostredi_.mistni_data, QStringLiteral("Tarvel/Logy/") + rok + QLatin1Char('/')
                                                  + prostredi_.zakladni_jmeno_programu() + QLatin1Char('_') + formular
                                                  + QLatin1Char('_') + rok + QStringLiteral(".log"));
}

void Tdm::zapis_log(const QString& formular, const QString& text) const
{
    const QDateTime ted = QDateTime::currentDateTime();
    const QString soubor = soubor_logu(formular, ted.date());
    QDir().mkpath(QFileInfo(soubor).absolutePath());
    QFile f(soubor);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((radek_logu(ted, text) + QLatin1Char('\n')).toUtf8());
}

QString Tdm::soubor_umisteni_oken() const
{
    return spoj_cestu(prostredi_.mistni_data,
                      QStringLiteral("Tarvel/Okna/") + prostredi_.zakladni_jmeno_programu() + QStringLiteral("_okna.ini"));
}

Vysledek<int> Tdm::spust_a_cekej(const QString& program, const QStringList& argumenty,
                                 const QProcessEnvironment& prostredi) const
{
    QProcess proces;
    proces.setProcessEnvironment(prostredi);
    proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proces.setStandardOutputFile(QProcess::nullDevice());
    proces.start(program.trimmed(), argumenty);
    if (!proces.waitForStarted())
        return Chyba{QStringLiteral("Program %1 nelze spustit: %2").arg(program, proces.errorString())};
    // The user may still click while a long job runs; callers accept that.
    while (proces.state() != QProcess::NotRunning) {
        proces.waitForFinished(10);
        QCoreApplication::processEvents();
    }
    if (proces.exitStatus() != QProcess::NormalExit)
        return Chyba{QStringLiteral("Program %1 skončil chybou.").arg(program)};
    return proces.exitCode();
}
