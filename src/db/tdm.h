#pragma once
// The data module: one instance for the life of the process. It owns the folders and
// settings read at start, the credential codec, the shared reference datasets and the
// process-wide values every agenda reads (company, year, VAT rates, accounting date).
#include "core/codec.h"
#include "core/datovy_paket.h"
#include "core/vysledek.h"
#include "db/firebird_api.h"
#include "db/prostredi.h"
#include "db/rady.h"

#include <QDate>
#include <QObject>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QStringList>
#include <memory>

class Tdm : public QObject {
    Q_OBJECT
public:
    // Runs the data module's creation: settings, folders, database runtime.
    explicit Tdm(Prostredi prostredi, QObject* parent = nullptr);
    ~Tdm() override;
    static Tdm* instance();

    const Prostredi& prostredi() const { return prostredi_; }

    // Folders (absolute, no trailing separator).
    QString slozka_programu, slozka_sablon, slozka_nastaveni;
    QString dir_docasne, dir_vystupy, dir_zalohy, dir_logy, dir_data, dir_archiv_fv;
    // Database server; an empty name means local files on the embedded engine.
    QString server_nazev, server_port, uzivatel, heslo;

    // Process-wide values.
    QDate ucetni_datum;
    QDate prazdne_datum;
    QString aktualni_firma;
    QString nazev_firmy;
    int ucetni_rok = 0;
    int s1 = 0, s2 = 0, s3 = 0;
    int datovy_model = -1;
    QStringList chyby_nepropustne, chyby_propustne;
    bool napoveda = true;

    // Shared datasets: the company list and the reference data of the templates folder.
    DatovyPaket tbFirmy, tbKraje, tbPracoviste, tbVzorovaOsnova, tbDefiniceHodnot, tbGetDefHodnotu;
    // A missing company list gives an empty one; an unreadable one too, with the message
    // returned and the damaged file renamed aside (never deleted).
    Stav nacti_firmy();
    Stav uloz_firmy() const;
    Stav nacti_referencni_data(); // the four files are required

    void nacti_nastaveni();
    QString soubor_nastaveni() const;
    QString cti_nastaveni(const QString& sekce, const QString& klic, const QString& vychozi) const;
    QString cti_nastaveni(const QString& sekce, const QString& klic, const char* vychozi) const;
    int cti_nastaveni(const QString& sekce, const QString& klic, int vychozi) const;
    bool cti_nastaveni(const QString& sekce, const QString& klic, bool vychozi) const;
    void zapis_nastaveni(const QString& sekce, const QString& klic, const QString& hodnota) const;
    void zapis_nastaveni(const QString& sekce, const QString& klic, const char* hodnota) const;
    void zapis_nastaveni(const QString& sekce, const QString& klic, int hodnota) const;
    void zapis_nastaveni(const QString& sekce, const QString& klic, bool hodnota) const;

    const Codec& codec() const { return *codec_; }

    // The connection to the current company database, and a second one for testing or
    // reading another company file.
    static const QString jmeno_spojeni;
    static const QString jmeno_spojeni_temp;
    QSqlDatabase dbData() const;
    QSqlDatabase dbDataTemp() const;
    bool databaze_otevrena() const;
    // Where the company file of a company-list entry lives under the current settings.
    UmisteniDatabaze umisteni_firmy(const QString& soubor) const;

    // At the first start the sample company is copied into the Data folder, listed and
    // chosen; later starts choose the company of the last session.
    void vyber_firmu_pri_startu();
    // Opens aktualni_firma, brings its schema up to date and reads the company's values.
    bool otevri_databazi();
    bool otestuj_databazi(const QString& soubor);
    void zavri_databazi();
    // No company chosen: the values of the last one forgotten, the next start chooses none.
    void zrus_firmu();
    // Text of the company action: year, four blanks, name; or the prompt to choose.
    QString titulek_firmy;
    // Update scripts the last open ran, in order.
    QStringList spustene_updaty;

    // Values of the open company (and of the tested file, through the second connection),
    // at a date; the default date gives the newest value. A name missing from the
    // definitions is reported and the operation goes on.
    Vysledek<QString> hodnota_text(const QString& nazev, const QDate& datum = {});
    Vysledek<int> hodnota_int(const QString& nazev, const QDate& datum = {});
    Vysledek<QDate> hodnota_datum(const QString& nazev, const QDate& datum = {});
    Vysledek<double> hodnota_float(const QString& nazev, const QDate& datum = {});
    Vysledek<double> hodnota_mena(const QString& nazev, const QDate& datum = {}); // four decimals
    Vysledek<bool> hodnota_bool(const QString& nazev, const QDate& datum = {});
    Vysledek<QString> hodnota_text_temp(const QString& nazev, const QDate& datum = {});
    Vysledek<int> hodnota_int_temp(const QString& nazev, const QDate& datum = {});
    // Writers: the value in its stored text form; writing at the default date writes the
    // undated row.
    Stav zapis_hodnotu(const QString& nazev, const QDate& datum, const QString& text);
    Stav zapis_hodnotu_int(const QString& nazev, const QDate& datum, int hodnota);
    Stav zapis_hodnotu_datum(const QString& nazev, const QDate& datum, const QDate& hodnota);
    Stav zapis_hodnotu_float(const QString& nazev, const QDate& datum, double hodnota);
    Stav zapis_hodnotu_mena(const QString& nazev, const QDate& datum, double hodnota);
    Stav zapis_hodnotu_bool(const QString& nazev, const QDate& datum, bool hodnota);

    // Number series: a number is drawn and committed at once on a connection of its own.
    Vysledek<CisloRady> dalsi_cislo(const QString& klic);
    Stav vrat_cislo(const QString& klic, int cislo);

    // "0" and the three VAT rates, as the rate lists offer them; and whether a rate is one of them.
    QStringList sazby_dph_do_seznamu();
    bool je_sazba_dph(double sazba);

Q_SIGNALS:
    // A message the user must acknowledge.
    void zprava(const QString& text);
    // The transient red warning (for example an older year opened).
    void varovani(const QString& text);
    void titulek_firmy_zmenen(const QString& text);
    // The program cannot go on with this database and must end.
    void konec_programu();
    // The company connection is about to close and the settings ask for a backup.
    void automaticka_zaloha();
    // The company connection is about to close: lists must let go of their queries.
    void databaze_se_zavira();

public:

    // Usage log: one line per opened form; failures are ignored.
    void zapis_log(const QString& formular, const QString& text) const;
    static QString radek_logu(const QDateTime& cas, const QString& text);
    QString soubor_logu(const QString& formular, const QDate& den) const;
    QString soubor_umisteni_oken() const;

    // Starts a program without a console and waits, keeping the interface alive.
    // Arguments are a list (never a shell line); the result is the exit code.
    Vysledek<int> spust_a_cekej(const QString& program, const QStringList& argumenty,
                                const QProcessEnvironment& prostredi = QProcessEnvironment::systemEnvironment()) const;

    // An error of start-up that the user must see (empty when none).
    QString chyba_prostredi;

private:
    void dbDataBeforeDisconnect();
    void nastav_titulek_firmy(const QString& text);
    Vysledek<QString> hodnota(const QString& spojeni, const QString& nazev, const QDate& datum);
    Vysledek<QSqlDatabase> spojeni_rad();

    Prostredi prostredi_;
    std::unique_ptr<Codec> codec_;
};

// The process's data module.
inline Tdm& dm() { return *Tdm::instance(); }
