#pragma once
// Posting of documents into the previous version's journal: the checks of a posting line and
// of a whole document, the journal record each line becomes, and the writing and removing of
// a document's records together with its posting state in the company database. A posting
// reaches the journal whole or not at all; its batch is one the journal does not yet hold for
// the same origin and document, so un-posting never touches another posting's lines.
#include "core/doklad.h"
#include "core/vysledek.h"
#include "legacy/denik_t7.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QSqlDatabase;

enum class DruhDokladu { FakturaVydana, FakturaPrijata, PokladniDoklad };

QString puvod_dokladu(DruhDokladu druh);   // "T8FV", "T8FP", "T8POK"
QString tabulka_dokladu(DruhDokladu druh); // "FAV", "FAP", "POK"

// One line of the posting dialog.
struct PolozkaUctovani {
    int su = 0, au = 0, st = 0, vykon = 0;
    double md = 0, dal = 0;
    QString text;
    int kj = 0;
    double nj1 = 0, nj2 = 0;
    double sazba = 21;
    double zaklad = 0, dan = 0;
    int kod = 0;
    QString sekce;   // "A.1." .. "B.3." or empty
    int predmet = 0; // subject of supply code
    int rezim = 0;   // 0, 1 or 2
    bool pomer = false;
    bool par44 = false;
    double ps = 0;   // pairing symbol

    bool operator==(const PolozkaUctovani&) const = default;
};

// The header of a document as posting needs it.
struct DokladUctovani {
    DruhDokladu druh = DruhDokladu::FakturaVydana;
    int id = 0;
    QString cfa;            // the document's number, written as DPH_DOKLAD
    qint64 vs = 0;          // variable symbol of an issued invoice, its journal CFA
    QString cislo_dokladu;  // number of a cash document, its journal CFA
    QDate d_vy, d_pl, d_sp;
    int cislo_adresy = 0;   // the partner's number in the address book
    QString adr_nazev, adr_kontakt, adr_ulice, adr_mesto, adr_dic;
    QString ban_ucet, ban_kod;
    int uct_doklad = 0;     // 0 not posted, -1 not to be posted, else the journal document
    int uct_davka = 0;
};

// What the posting dialog opens with: the proposed lines, the month and the journal document
// number.
struct NavrhUctovaniDokladu {
    QList<PolozkaUctovani> polozky;
    int mesic = 0;
    int doklad = 0;
};

// What one posting writes besides the lines.
struct ParametryZauctovani {
    int mesic = 0;
    int doklad = 0;
    int rok = 0;
    SazbyDph sazby;
    QDate dnes;
};

struct Zauctovani {
    int doklad = 0;
    int davka = 0;
};

// Checks of the line dialog on its texts as typed.
QStringList chyby_polozky(const QString& md, const QString& dal, const QString& su);
// Debit minus credit over the lines, rounded to haléře.
double rozdil_podvojnosti(const QList<PolozkaUctovani>& polozky);
// Checks of the posting dialog: the lines, the month and the document number as typed.
QStringList chyby_dokladu(const QList<PolozkaUctovani>& polozky, const QString& mesic, const QString& cislo_dokladu);

// The journal record of one line.
ZaznamDeniku zaznam_deniku(const DokladUctovani& doklad, const PolozkaUctovani& polozka,
                           const ParametryZauctovani& parametry, int davka);

// A batch 1 .. 32767.
int nahodna_davka();

// Appends every line as one record under a batch the journal does not hold yet for this
// origin and document; on any failure the journal stays as it was.
Vysledek<Zauctovani> zapis_do_deniku(const DenikT7& denik, const DokladUctovani& doklad,
                                     const QList<PolozkaUctovani>& polozky, const ParametryZauctovani& parametry,
                                     const std::function<int()>& losuj_davku = nahodna_davka);
// Removes the records of the document's posting (its UCT_DOKLAD and UCT_DAVKA); the number removed.
Vysledek<int> smaz_z_deniku(const DenikT7& denik, const DokladUctovani& doklad);

// The document with its partner's address-book number, from the company database.
Vysledek<DokladUctovani> nacti_doklad(const QSqlDatabase& db, DruhDokladu druh, int id);
Stav oznac_zauctovani(const QSqlDatabase& db, DruhDokladu druh, int id, const Zauctovani& zauctovani);
// UCT_DOKLAD back to 0; UCT_DAVKA keeps the batch of the last posting.
Stav zrus_zauctovani(const QSqlDatabase& db, DruhDokladu druh, int id);

// The whole posting: the journal, then the document's state; when the company database
// refuses the state, the journal records are removed again.
Vysledek<Zauctovani> zauctuj(const QSqlDatabase& db, const DenikT7& denik, const DokladUctovani& doklad,
                             const QList<PolozkaUctovani>& polozky, const ParametryZauctovani& parametry,
                             const std::function<int()>& losuj_davku = nahodna_davka);
// The reverse: the journal records, then UCT_DOKLAD = 0.
Stav odauctuj(const QSqlDatabase& db, const DenikT7& denik, const DokladUctovani& doklad);
