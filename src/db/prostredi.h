#pragma once
// The folders the program lives in, given from outside so that tests can run
// a whole start-up inside a temporary home.
#include <QString>

struct Prostredi {
    QString program_soubor;     // the running program file
    QString slozka_programu;    // its folder
    QString sablony_instalace;  // templates of an installed program (used when the program folder has none)
    QString konfigurace;        // user's configuration folder: the registry file lives here
    QString mistni_data;        // user's local data folder: window placement, usage logs, database runtime

    // The real folders of this user and program.
    static Prostredi vychozi();
    // Everything under one folder (tests, benchmarks).
    static Prostredi pod(const QString& koren, const QString& program_soubor);

    QString zakladni_jmeno_programu() const; // program file name without folder and extension
    // Templates next to the program when there are any, else the installed ones.
    QString slozka_sablon() const;
    // The embedded database engine's private root.
    QString koren_firebirdu() const;
};
