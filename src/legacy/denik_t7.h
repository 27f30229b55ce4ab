#pragma once
// The previous version's journal UCTOVANO (Ucet/Uctovano.DB in its data folder), the book of
// record that postings of documents are appended to. A writing session holds every appended
// record in memory until uloz(), so a posting reaches the journal whole or not at all; it is
// refused while the previous version shows a lock on the folder or another session of this
// program writes there.
#include "core/vysledek.h"
#include "legacy/paradox.h"
#include "legacy/popis_zaznamu.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;

struct ZaznamDeniku {
    int pocitadlo = 0;
    int mesic_zuctovani = 0;
    int rok_zuctovani = 0;
    int davka = 0;
    QDate datum_zuctovani;
    int doklad = 0;
    int su = 0, au = 0, st = 0, vykon = 0;
    double kcs_md = 0, kcs_dal = 0, kcs = 0;
    QString text;
    double cfa = 0;
    int kalk_jed = 0, nj1 = 0, nj2 = 0;
    QString puvod;
    QDate datum_zapisu, datum_vystaveni, datum_splatnosti, datum_zdanitelneho_plneni, datum_pd;
    int dod_odb = 0;
    QString a1, a2, a3, a4;
    int dph22_kod = 0, dph5_kod = 0, dph10_kod = 0;
    double dph22_kcs = 0, dph5_kcs = 0, dph10_kcs = 0;
    double dph22_zaklad = 0, dph5_zaklad = 0, dph10_zaklad = 0;
    QString dph_doklad, dic, banka, kh_sekce;
    int kh_predmet = 0, kh_rezim = 0;
    bool kh_pomer = false, kh_44zdph = false;

    bool operator==(const ZaznamDeniku&) const = default;
};

// Which records: an origin prefix (as LIKE 'T8FV%'), a batch and a document; an empty part
// selects everything.
struct VyberDeniku {
    QString puvod;
    std::optional<int> davka;
    std::optional<int> doklad;

    bool vyhovuje(const ZaznamDeniku& zaznam) const;
};

class ZapisDeniku;

class DenikT7 {
public:
    // The previous version's data folder, already a path of this machine.
    explicit DenikT7(QString slozka_dat);

    QString slozka_dat() const { return slozka_dat_; }

    // Records of the selection in the order of POCITADLO.
    Vysledek<QList<ZaznamDeniku>> vyber(const VyberDeniku& vyber = {}) const;
    // Deletes the records of an origin prefix, batch and document; the number deleted.
    Vysledek<int> smaz(const QString& puvod, int davka, int doklad) const;
    // Sets DOD_ODB where `nove` gives a value; the number of records changed.
    Vysledek<int> uprav_dod_odb(const std::function<std::optional<int>(const ZaznamDeniku&)>& nove) const;
    // A session for appending; the table and its folder Ucet are created when missing.
    Vysledek<std::unique_ptr<ZapisDeniku>> otevri_zapis() const;

    // The fields of UCTOVANO as this program creates the table, bound to ZaznamDeniku, with the
    // columns of the journal view.
    static const PopisZaznamu<ZaznamDeniku>& popis();

private:
    Vysledek<std::unique_ptr<ZapisDeniku>> otevri(bool vytvorit) const;
    QString slozka_dat_;
};

class ZapisDeniku {
public:
    ~ZapisDeniku();

    // Batches the journal holds for the origin prefix and document.
    Vysledek<QSet<int>> davky(const QString& puvod, int doklad) const;
    // POCITADLO is given by the table, whatever the record says.
    Stav pridej(const ZaznamDeniku& zaznam);
    // Every appended record reaches the file, or none does.
    Stav uloz();

private:
    friend class DenikT7;
    ZapisDeniku() = default;
    std::unique_ptr<QLockFile> zamek_;
    std::unique_ptr<TabulkaParadoxu> tabulka_;
    QVector<int> indexy_;
    QString slozka_uctu_;
    std::optional<int> dalsi_pocitadlo_;
};
