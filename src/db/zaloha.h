#pragma once
// Backup of a company database with gbak, always verified before it counts: the file is
// written under a temporary name, restored into a scratch database whose row counts are
// compared with the live one, and only then renamed to its ".fbk" name. gbak gets the
// credentials through its environment, never on its command line or into a log.
#include "core/vysledek.h"
#include "db/firebird_api.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class IniSoubor;
class QSqlDatabase;
class Tdm;

// Section Zalohovani of Nastaveni.ini; the program itself never writes it.
struct NastaveniZalohy {
    QString program;         // gbak
    QString cil;             // target folder, already descrambled
    QString log;             // folder of the logs
    bool automaticky = false; // before every disconnect of the company
};
NastaveniZalohy nastaveni_zalohy(const IniSoubor& ini);

// The stored form of the target folder: hex pairs of a running-key scramble over UTF-8.
// A text with a pair that is not hex descrambles to the empty text.
QString odsifruj_cil(const QString& hex);
QString zasifruj_cil(const QString& text);

// "firma2023_20230315-142501": the database file's base name and the moment.
QString zaklad_nazvu_zalohy(const QString& soubor_databaze, const QDateTime& cas);

// A table's rows in the live database and in the restored backup.
struct PocetRadku {
    QString tabulka;
    qint64 zive = 0;
    qint64 zaloha = 0;
};

struct VysledekZalohy {
    QString soubor;  // the .fbk
    QString log;     // gbak's log
    bool overeno = false; // false only when verification was not asked for
    QList<PocetRadku> pocty;
    // "ověřeno: 87 tabulek, 1234 řádků" or "neověřeno".
    QString souhrn() const;
};

// Where the live database is read and gbak reaches it, and how the run is shown.
struct ZadaniZalohy {
    UmisteniDatabaze kde;
    NastaveniZalohy nastaveni;
    bool overit = true;
    QDateTime cas = QDateTime::currentDateTime();
    // Each line gbak reports, for a progress display; the event loop runs between them.
    std::function<void(const QString&)> prubeh = {};
};

// The whole backup. A failure (wrong settings, gbak's exit code or its log, a restore that
// does not match) leaves no ".fbk" and says why; gbak's log stays in the log folder.
Vysledek<VysledekZalohy> zalohuj(const QSqlDatabase& zive, const ZadaniZalohy& zadani);
// The open company of the data module with the settings of its Nastaveni.ini.
Vysledek<VysledekZalohy> zalohuj_otevrenou_firmu(Tdm& dm, const std::function<void(const QString&)>& prubeh = {});
// Restores a backup into a new file; an existing file is never overwritten.
Stav obnov_zalohu(const QString& program, const QString& zaloha, const UmisteniDatabaze& kam);

// Row counts of every table of the database (system tables excluded), by name.
Vysledek<QList<std::pair<QString, qint64>>> pocty_radku(const QSqlDatabase& db);

// A backup file of the target folder and what its record says of its verification.
struct SouborZalohy {
    QString soubor; // file name
    QDateTime zmenen;
    qint64 velikost = 0;
    QString overeni; // the record's summary, or "neověřeno" when there is none
};
// The ".fbk" files of the folder, newest first.
QList<SouborZalohy> seznam_zaloh(const QString& slozka);
// gbak as the CLI finds it: on the PATH, else where Debian puts it.
QString vychozi_gbak();
