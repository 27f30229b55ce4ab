#pragma once
// Look-up of a business partner in ARES, the public register of economic subjects, by its
// IČO: the values found (name, seat, VAT number), the sources that ask the register, and the
// rules by which the values the user ticks become the fields of the address card.
// No widgets here; the dialog TFAres and tarvel-cli both call this.
#include "core/vysledek.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

// Values of one look-up; every one empty when the register does not know it.
struct AresUdaje {
    QString nazev;
    QString ulice;
    QString cp;       // číslo domovní
    QString co;       // číslo orientační, with its letter
    QString obec;
    QString castobce;
    QString psc;
    QString dic;
    bool operator==(const AresUdaje&) const = default;
};

struct AresVysledek {
    AresUdaje udaje;
    // For the user, in the order the services failed ("Nedostupný ARES - Adresa." ...).
    QStringList zpravy;
    // The raw answer of the address service, for diagnosis.
    QString odpoved;
    bool nedostupny() const { return !zpravy.isEmpty(); }
};

enum class AresZdroj { Rest, Xml };

struct AresNastaveni {
    AresZdroj zdroj = AresZdroj::Rest;
    QString host;                // scheme, host and optional base path; empty: the source's default
    int casovy_limit_ms = 10000; // for the whole of one request
};

QString vychozi_host(AresZdroj zdroj);
// Section ARES of Nastaveni.ini: Zdroj (REST or XML), Host, Timeout in seconds ("2,5" too).
// Without a data module the defaults.
AresNastaveni ares_nastaveni();

// Exactly eight ASCII digits.
bool je_platne_ico(const QString& ico);
QString text_chybneho_ica();

// One way of asking the register. The IČO is checked before any request; a request that
// gets no usable answer leaves its values empty and adds its message, so only an IČO that
// is not eight digits (or networking that cannot start at all) gives an error.
class ZdrojAres {
public:
    explicit ZdrojAres(AresNastaveni nastaveni);
    virtual ~ZdrojAres() = default;
    Vysledek<AresVysledek> zjisti(const QString& ico);
    const AresNastaveni& nastaveni() const { return nastaveni_; }

protected:
    virtual AresVysledek hledej(const QString& ico) = 0;
    QString host() const;

private:
    AresNastaveni nastaveni_;
};

std::unique_ptr<ZdrojAres> vytvor_zdroj_ares(const AresNastaveni& nastaveni);
Vysledek<AresVysledek> zjisti_v_aresu(const QString& ico, const AresNastaveni& nastaveni);

// Which values the user wants in the card.
struct AresZatrzeni {
    bool nazev = false, ulice = false, cp = false, co = false, obec = false, castobce = false, psc = false,
         dic = false;
    bool operator==(const AresZatrzeni&) const = default;
};

// Every value that is there, the part of town only when it is not the town itself.
AresZatrzeni vychozi_zatrzeni(const AresUdaje& udaje);
// The card fields to overwrite (FIRMA, ULICE, OBEC, PSC, DIC); a field left out keeps its value.
QMap<QString, QString> prenos_do_karty(const AresUdaje& udaje, const AresZatrzeni& zatrzeni);
