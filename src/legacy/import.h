#pragma once
// The engine that takes the previous version's data folder over into the open company. A step
// is a declaration: its check box and label, its source (a file under the folder, possibly one
// per month, opened by a reader the declaration names), its target (what it replaces and how it
// writes) and one conversion per target column. One loop runs every step. Each step is one
// transaction: its target is replaced whole, or on a failure or a cancel left exactly as it
// was; a step whose source is missing is found out before anything is emptied and is skipped.
// Records stream from the source one at a time; the legacy folder is only read.
#include "core/vysledek.h"
#include "db/hromadny_zapis.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSqlDatabase;
class CteniZaznamu;

// One record of a source, its fields by the index the source gave for their names.
class ZaznamZdroje {
public:
    virtual ~ZaznamZdroje() = default;
    virtual bool je_prazdne(int pole) const = 0;
    // The field holds text (a number read from it must first be checked).
    virtual bool je_text(int pole) const = 0;
    virtual QString text(int pole) const = 0;
    virtual double cislo(int pole) const = 0;
    virtual QDate datum(int pole) const = 0;
    virtual QDateTime cas(int pole) const = 0;
    virtual bool logicke(int pole) const = 0;
    // The record and the field in a message: "Záznam 3", "Záznam 3, pole DATUM".
    virtual QString oznaceni(int cislo_zaznamu) const;
    virtual QString umisteni(int pole, const QString& nazev, int cislo_zaznamu) const;
};

// An opened source file.
class ZdrojImportu {
public:
    virtual ~ZdrojImportu() = default;
    // "V tabulce X chybí pole Y." when the file lacks it.
    virtual Vysledek<int> index_pole(const QString& nazev) const = 0;
    virtual int pocet_zaznamu() const = 0;
    // Every record in the file's order; stops at the first failure of zpracuj.
    virtual Stav cti(const std::function<Stav(const ZaznamZdroje&)>& zpracuj) const = 0;
};

using OtevreniZdroje = std::function<Vysledek<std::unique_ptr<ZdrojImportu>>(const QString& soubor)>;

// Opens a Paradox table for reading.
Vysledek<std::unique_ptr<ZdrojImportu>> otevri_tabulku_paradoxu(const QString& soubor);

struct ZdrojKroku {
    QString soubor;       // under the folder, "Mzdy/DETI.DB"; with mesicni "NN" is the month 01 to 12
    bool mesicni = false; // one file per month; a missing month is skipped, the others are read
    OtevreniZdroje otevri = otevri_tabulku_paradoxu;
};

// A table whose record joins each source record by key (the wage compensation of a gross
// wage). It is read whole before the step, keyed; a record without a partner gets NULL in
// every column read from it.
struct PripojenaTabulka {
    QString soubor;
    QStringList klic;        // its fields
    QStringList klic_zdroje; // the source record's fields of the same values, in the same order
    OtevreniZdroje otevri = otevri_tabulku_paradoxu;
};

// Rows of a second table that belong to each row a step writes (a document's items): made
// from the same source record, each taking the new row's ID in the column `klic`. Their table
// is emptied with the target, before it, in the same transaction.
struct PolozkyKroku {
    QString tabulka;
    QString klic;
    QStringList sloupce;
    QStringList pole; // the fields the rows are made of
    std::function<Vysledek<QList<std::vector<HodnotaSloupce>>>(const CteniZaznamu&)> radky;
};

// Where a step writes. zahaj() runs inside the step's transaction before the first record;
// for a step with items zahaj_polozky() runs before it.
class CilImportu {
public:
    virtual ~CilImportu() = default;
    virtual Stav zahaj(HromadnyZapis& zapis, const QStringList& sloupce) = 0;
    // The characters a column's text holds; 0 when it is not a text.
    virtual int sirka_textu(int sloupec) const = 0;
    virtual Stav zapis(const std::vector<HodnotaSloupce>& radek) = 0;
    // A target that takes no items refuses them.
    virtual Stav zahaj_polozky(HromadnyZapis& zapis, const PolozkyKroku& polozky);
    virtual int sirka_textu_polozky(int sloupec) const;
    // An item of the row written last.
    virtual Stav zapis_polozku(const std::vector<HodnotaSloupce>& radek);
};

struct CilKroku {
    QString nazev; // for the summary: the table or what is written
    std::function<std::unique_ptr<CilImportu>()> vytvor;
};

// A table emptied and refilled, every row with ID from GEN1; with the step's items, their
// table too.
CilKroku tabulka_firmy(const QString& tabulka);

struct KontextImportu {
    int ucetni_rok = 0; // of the open company
    QDate dnes;         // two-digit years are placed around it
};

// What a conversion reads of the current record: the fields it named, by their order there.
class CteniZaznamu {
public:
    bool je_prazdne(int k) const;
    QString text(int k) const;
    QString orezany(int k) const { return text(k).trimmed(); }
    // A number of a text field must be one; an empty field reads as 0.
    Vysledek<qint64> cele(int k) const;
    Vysledek<double> cislo(int k) const;
    QDate datum(int k) const;
    QDateTime cas(int k) const;
    bool logicke(int k) const;
    int mesic() const { return mesic_; } // of a monthly file; 0 otherwise
    int cislo_zaznamu() const { return cislo_zaznamu_; } // from 1 within its step
    // Where the field lies, to begin a message: "Záznam 3, pole DATUM".
    QString kde(int k) const;
    const KontextImportu& kontext() const { return *kontext_; }
    QString nazev_pole(int k) const { return (*nazvy_)[k]; }
    int pocet_poli() const { return int(nazvy_->size()); }

private:
    friend class BehKroku;
    const ZaznamZdroje* zaznam_ = nullptr;
    const std::vector<int>* indexy_ = nullptr;
    const QStringList* nazvy_ = nullptr;
    const KontextImportu* kontext_ = nullptr;
    int mesic_ = 0;
    int cislo_zaznamu_ = 0;
};

// One target column and how it is filled.
struct Prevod {
    QString sloupec;
    QStringList pole; // the fields it reads
    std::function<Vysledek<HodnotaSloupce>(const CteniZaznamu&)> hodnota;
    bool z_pripojene = false; // the fields are the joined table's
};

// The usual conversions; without `pole` the field is named as the column.
Prevod cele(const QString& sloupec, const QString& pole = {});
Prevod desetinne(const QString& sloupec, const QString& pole = {});
Prevod text(const QString& sloupec, const QString& pole = {});
Prevod orezany_text(const QString& sloupec, const QString& pole = {});
Prevod ano_ne(const QString& sloupec, const QString& pole = {}); // 1 or 0
Prevod datum(const QString& sloupec, const QString& pole = {});  // an empty date is NULL
Prevod datum_a_cas(const QString& sloupec, const QString& pole = {});
// The trimmed text "d.m.yyyy"; empty is NULL, anything else that is not a date fails.
Prevod textove_datum(const QString& sloupec, const QString& pole = {});
// The previous version's empty date: an empty field or a day not after 30.12.1899.
bool je_prazdne_datum_t7(const QDate& datum);
// A date; NULL for the previous version's empty date.
Prevod datum_t7(const QString& sloupec, const QString& pole = {});
// The integer written with at least `cifer` digits; with `nula_prazdna` a 0 gives an empty text.
Prevod s_nulami(const QString& sloupec, const QString& pole, int cifer, bool nula_prazdna = false);
Prevod pevna_hodnota(const QString& sloupec, const HodnotaSloupce& hodnota);
// The lines of a note kept in several fields: each trimmed, the empty ones left out, joined by
// CR LF as every note of the program is.
Prevod spojene_radky(const QString& sloupec, const QStringList& pole);
Prevod vlastni(const QString& sloupec, const QStringList& pole,
               std::function<Vysledek<HodnotaSloupce>(const CteniZaznamu&)> hodnota);
// The conversion reading the joined table's record.
Prevod z_pripojene(Prevod prevod);
// The same conversion for each of the same-named columns.
QList<Prevod> stejnojmenne(Prevod (*prevod)(const QString&, const QString&), const QStringList& sloupce);
// "VOLIT_1" to "VOLIT_10".
QStringList rada_nazvu(const QString& zacatek, int od, int po, const QString& konec = {});

// A record the step leaves out, and why (empty: the record is taken).
struct Vynechani {
    QStringList pole;
    std::function<QString(const CteniZaznamu&)> duvod;
};

struct KrokImportu {
    int cislo = 0;        // place in the run order
    QString zaskrtavatko; // the check box's name, "scDeti"
    QString popis;        // "Děti"; of a monthly step the text the month number follows
    bool mzdovy = false;
    ZdrojKroku zdroj;
    std::optional<PripojenaTabulka> pripojena;
    CilKroku cil;
    QList<Prevod> prevody;
    std::optional<Vynechani> vynechani;
    std::optional<PolozkyKroku> polozky;

    QString nazev() const { return popis.trimmed(); }
};

enum class StavKroku { Hotovo, Vynechan, Selhal, Zrusen };
// "hotovo", "vynechán", "selhal", "zrušen".
QString text_stavu(StavKroku stav);

struct SouhrnKroku {
    int cislo = 0;
    QString popis;
    QString cil;
    StavKroku stav = StavKroku::Hotovo;
    int precteno = 0;
    int zapsano = 0;
    int preskoceno = 0;
    QMap<QString, int> duvody_preskoceni; // why, how many
    QStringList poznamky;                 // missing months, texts and codes cut to their columns
    QString chyba;                        // of a failed or skipped step

    // Why records were skipped and the notes: "Číslo není větší než 0: 1; chybí Blok03.DB".
    QString poznamka() const;
    // "přečteno 12, zapsáno 11, přeskočeno 1", then the note after "; ".
    QString text() const;
};

struct PrubehImportu {
    // The running step (its index among the run's steps and their count) with the records
    // done of its total; called when a step starts, every hundred records and when it ends.
    std::function<void(int krok, int kroku, const QString& popis, int hotovo, int celkem)> pokrok;
    // Asked every hundred records: true ends the running step, rolled back, and the run.
    std::function<bool()> zrusit;
    std::function<void(const SouhrnKroku& souhrn)> krok_skoncil;
};

// Runs the steps in the order of their numbers into the database the connection has open.
// A failed step rolls back and the run goes on with the next; a cancel ends the run.
QList<SouhrnKroku> importuj(const QSqlDatabase& db, const QString& slozka, QList<const KrokImportu*> kroky,
                            const KontextImportu& kontext, const PrubehImportu& prubeh = {});
