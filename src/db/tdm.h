#pragma once
// The data module: one instance for the life of the process. It owns the folders and
// settings read at start, the credential codec, the shared reference datasets and the
// process-wide values every agenda reads (company, year, VAT rates, accounting date).
#include "core/codec.h"
#include "core/datovy_paket.h"
#include "core/vysledek.h"
#include "db/prostredi.h"

#include <QDate>
#include <QObject>
#include <QProcessEnvironment>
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
    void nacti_firmy(); // a missing or unreadable company list gives an empty one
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

    // The connection to the current company database.
    static const QString jmeno_spojeni;
    bool databaze_otevrena() const;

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
    Prostredi prostredi_;
    std::unique_ptr<Codec> codec_;
};

// The process's data module.
inline Tdm& dm() { return *Tdm::instance(); }
