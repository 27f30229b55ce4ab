#pragma once
// The worker register without windows: the worker card (OS_KARTY) as one column table that
// drives the detail's fields, the texts they show and the values they store; the treatment
// lists built from system values; the code letters of the ČSSZ lists; the list, picker and
// children queries; a child's checks; and deleting a worker with what hangs on his number.
// Whatever the user typed is bound, never pasted into SQL.
#include "core/pole_detailu.h"
#include "core/sql_prikaz.h"
#include "core/vysledek.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>

class QSqlDatabase;

// The code strings of the one-letter columns: the letter stored for each item of the list.
QString kody_pohlavi();        // CSSZ102 "MŽ0"
QString kody_rodinneho_stavu(); // CSSZ103 "X1245"
QString kody_duchodu();        // CSSZ111 "012345ABC"
QString kody_druhu_cinnosti(); // CSSZ_DRUH_CINNOSTI "123456ABCDEFGHIJKLMNOPQRSTUVWXYZ"
QString kody_specifikace();    // CNP_SPECIFIKACE "XPSN"

// The system values the card's lists and captions are made of.
struct HodnotyKarty {
    double proc_soc_prac = 0, proc_zdrav_prac = 0, proc_zdrav_org = 0;
    int limit_vydelku_a = 0, limit_vydelku_b = 0, minimalni_mzda = 0;
    QStringList ohodnoceni; // the captions of the five personal bonuses
    QStringList volitelna;  // the captions of the ten analysis codes
};
// Read as of the newest date; a value that cannot be read stays at its zero.
HodnotyKarty nacti_hodnoty_karty();

// The three treatment lists, item N stored as N.
struct SeznamyOsetreni {
    QStringList socialni, zdravotni, dan;
};
SeznamyOsetreni seznamy_osetreni(const HodnotyKarty& hodnoty);
// The note shown beside "Daň z příjmů" while its second item is chosen.
QString poznamka_srazkove_dane();

// The worker card's fields in the order of its pages, one per edited column of OS_KARTY.
QList<PoleDetailu> pole_pracovnika(const HodnotyKarty& hodnoty);
// What a new worker starts with, by column (the picker dates today).
QHash<QString, QString> vychozi_texty_pracovnika(const QList<PoleDetailu>& pole, const QDate& dnes);

// Loading: the text each field shows for a stored row, by column (a NULL or zero date: empty).
QHash<QString, QString> texty_pracovnika(const QList<PoleDetailu>& pole, const QVariantMap& radek);
// The texts' blocking messages (a field that does not convert: named, with what was typed) and
// warnings (the birth number's check digit or date); empty when all is well.
void kontrola_pracovnika(const QList<PoleDetailu>& pole, const QHash<QString, QString>& texty, QStringList& blokujici,
                         QStringList& varovani);
// Saving: the stored value of every column, or the blocking messages joined.
Vysledek<QVariantMap> hodnoty_pracovnika(const QList<PoleDetailu>& pole, const QHash<QString, QString>& texty);
// Writes the card: a new one for ID 0; the ID written.
Vysledek<int> uloz_pracovnika(const QSqlDatabase& db, int id, const QVariantMap& hodnoty);
Vysledek<QVariantMap> nacti_pracovnika(const QSqlDatabase& db, int id);
// RPD.NAZEV of the schedule with the number typed (empty for none, or for a text no number).
QString nazev_kalendare(const QSqlDatabase& db, const QString& cislo);

// The list of "Pracovníci": its select part by what the page below it shows in the fifth
// column ODVOZENY, and the month of attendance it asks about (bound).
enum class StrankaPracovniku { Informace, Deti, Fixni, Dochazka };
SqlPrikaz select_pracovniku(StrankaPracovniku stranka, int mesic);
QString titulek_odvozeneho(StrankaPracovniku stranka);
// The month of attendance shown at opening: the one before today's in the current year's
// company, January in January and in any other year.
int vychozi_mesic_dochazky(int ucetni_rok, const QDate& dnes);

// The picker's list without its order: a search text finds the number and the birth number
// from their start, the names and the town anywhere in them, in any letter case.
SqlPrikaz select_vyberu_pracovnika(const QString& hledany);

// Children of a worker ordered by birth, and the checks of the child's dialog in order.
SqlPrikaz prikaz_deti(int cislo_pracovnika);
SqlPrikaz prikaz_fixnich(int cislo_pracovnika);
// The child's fields (a new child: both numbers 0, born today).
QList<PoleDetailu> pole_ditete(const QDate& dnes);
void kontrola_ditete(const QHash<QString, QString>& texty, QStringList& blokujici, QStringList& varovani);

// What hangs on a worker's number elsewhere.
struct ZavislostiPracovnika {
    int deti = 0, fixni = 0;                   // go with him when the user agrees
    int mesice_dochazky = 0, mzdy = 0, podani = 0; // records: they keep him
    bool sdileno = false; // another card has the same number: the rows are that one's as well
};
Vysledek<ZavislostiPracovnika> zavislosti_pracovnika(const QSqlDatabase& db, int id);
// The refusal naming the records that keep the worker; empty when nothing does.
QString duvod_ponechani(const ZavislostiPracovnika& z);
// The question whether to delete the children and fixed items with the worker; empty for none.
QString otazka_zavislych(const ZavislostiPracovnika& z);
// Deletes the card, and its children and fixed items when asked, in one unit; refused while
// records keep him, or when he has children or fixed items and they are not to go.
Stav smaz_pracovnika(const QSqlDatabase& db, int id, bool i_zavisle);

// The register as tarvel-cli prints it: one line per worker in number order; `aktivni_k`
// valid: only those whose employment did not end before that day.
Vysledek<QStringList> radky_pracovniku(const QSqlDatabase& db, const QDate& aktivni_k = {});
