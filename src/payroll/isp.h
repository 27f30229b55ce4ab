#pragma once
// The half-yearly earnings statistics: the working copy of the report's structure (elements of
// the document, the employer and each employee), the workers reported, every value evaluated
// from its data source (worker-card fields or sums of payslip columns), hand values kept
// beside the evaluated ones so that no recalculation loses them, and the report written as
// the XML file (windows-1250, CR LF) whole or not at all. Every user value is bound.
#include "core/vysledek.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class QSqlDatabase;

enum UrovenIsp : int { uroven_dokument = 0, uroven_zamestnavatel = 1, uroven_pracovnik = 2 };
// "Dokument", "Zaměstnavatel", "Pracovník"
QString uroven_slovy(int uroven);

// The value of an evaluation that failed.
inline const QString chyba_vyhodnoceni = QStringLiteral("!!! CHYBA !!!");
inline const QString soubor_prvku_isp = QStringLiteral("isp_prvky.xml");

// One element as the definitions file describes it.
struct PrvekIsp {
    QString prvek; // the XML element's name
    int uroven = uroven_pracovnik;
    QString zdroj;
    QString nazev;
    QString info;     // the authority's explanation
    QString ciselnik; // the element's code list, often empty
};

// The definitions file (a client dataset with Prvek, UROVEN, ZDROJ, NAZEV, INFO, CISELNIK).
// An element whose code is no XML name or whose level is not 0-2 is refused by name.
Vysledek<QList<PrvekIsp>> nacti_prvky_isp(const QString& cesta);

// The sources the source dialog offers.
QStringList predvolene_zdroje_isp();

// "1-6" for the first half-year, "1-12" for the second.
QString obdobi_pololeti(int pololeti);

// What the sources read for a worker (number -1: the document and the employer).
struct KartaIsp {
    QHash<QString, QString> pole; // column of OS_KARTY -> its value as text
    QHash<int, double> sloupce;   // payslip column -> the year's sum
};
struct PodkladyIsp {
    QHash<int, KartaIsp> pracovnici; // by worker number; -1 holds the company's column sums
};

// The cards of the workers and the sums of every payslip column per worker and for the whole
// company, read once for a whole recalculation.
Vysledek<PodkladyIsp> nacti_podklady_isp(const QSqlDatabase& db);
// The value of a source for a worker (the source compared in upper case); an unreadable value
// gives "!!! CHYBA !!!". Anything not a known source is a constant: the text itself.
QString vyhodnot_zdroj(const PodkladyIsp& podklady, const QString& zdroj, int cislo, int pololeti);

// Whether the half-year has been built.
Vysledek<bool> isp_vytvoreno(const QSqlDatabase& db, int pololeti);
// Builds the half-year: the elements, the workers whose card says "Sledovat v ISP", one empty
// value per level-2 element and worker and one per other element (worker -1). All or nothing;
// a half-year already built is refused. The number of workers.
Vysledek<int> vytvor_isp(const QSqlDatabase& db, int pololeti, const QList<PrvekIsp>& prvky);
// The half-year's structure, workers and values deleted together.
Stav smaz_isp(const QSqlDatabase& db, int pololeti);

// Evaluates the values of the half-year (of one element when `prvek` is given) and stores the
// evaluated text; hand values stay as they are. The number of values evaluated.
Vysledek<int> prepocitej_isp(const QSqlDatabase& db, int pololeti, const QString& prvek = {});

struct RadekStrukturyIsp {
    int id = 0;
    int uroven = 0;
    QString prvek, zdroj, nazev;
};
// By level and element code.
Vysledek<QList<RadekStrukturyIsp>> struktura_isp(const QSqlDatabase& db, int pololeti);

struct HodnotaIsp {
    int id = 0;
    QString h1;       // worker number for level 2, else the element code
    QString h2;       // the worker's name for level 2, else the level in words
    QString zjisteno; // evaluated
    QString hodnota;  // by hand; empty: the evaluated one applies
};
// The values of one element: per worker for a level-2 element, else its one value.
Vysledek<QList<HodnotaIsp>> hodnoty_prvku_isp(const QSqlDatabase& db, int pololeti, const QString& prvek);

Stav uloz_zdroj_isp(const QSqlDatabase& db, int id_prvku, const QString& zdroj);
// An empty text gives the evaluated value back.
Stav uloz_hodnotu_isp(const QSqlDatabase& db, int id_hodnoty, const QString& hodnota);

// The report's file content; the number of workers written.
struct SouborIsp {
    QByteArray obsah;
    int pracovniku = 0;
};
Vysledek<SouborIsp> isp_xml(const QSqlDatabase& db, int pololeti);
// The report written to the path (a temporary file renamed into place when complete).
Vysledek<SouborIsp> zapis_isp(const QSqlDatabase& db, int pololeti, const QString& cesta);
// "ISP 1. pololetí - vytvořeno 3.7.2023.XML"
QString navrh_nazvu_isp(int pololeti, const QDate& dnes);
