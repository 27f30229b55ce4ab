#pragma once
// The outside checking program of the earnings statistics: started over the written report
// with an argument list (the report and the result file it is to write), never through a
// shell; waited for without blocking the event loop, within a time limit and cancellable. It
// ends with the result file's path, or with a Czech message saying why there is none.
#include "core/vysledek.h"

#include <QObject>
#include <QString>

class QProcess;
class QTimer;

inline const QString soubor_isp_ke_kontrole = QStringLiteral("isp.htm");
inline const QString soubor_vysledku_kontroly_isp = QStringLiteral("isp_chyby.htm");
// Nastaveni.ini: the section and key of the checking program's path.
inline const QString sekce_isp = QStringLiteral("ISP");
inline const QString klic_programu_kontroly = QStringLiteral("KontrolniProgram");

// The program set in the settings, else lkp.bat of the templates folder.
QString program_kontroly_isp(const QString& nastaveno, const QString& slozka_sablon);

class KontrolaIsp : public QObject {
    Q_OBJECT
public:
    explicit KontrolaIsp(QObject* rodic = nullptr);
    ~KontrolaIsp() override;

    // How long the program may run before it is ended.
    int limit_ms = 120'000;

    // Removes an old result and starts the program in the working folder; the message when
    // there is no program or it cannot start (nothing runs then).
    Stav spust(const QString& program, const QString& soubor_isp, const QString& soubor_vysledku,
               const QString& pracovni_slozka);
    // Ends a running check; it finishes with the message that it was cancelled.
    void zrus();
    bool bezi() const;

Q_SIGNALS:
    void dokoncena(const QString& soubor_vysledku);
    void selhala(const QString& zprava);

private:
    void skonci(const QString& soubor, const QString& zprava);
    void over_stav();

    QProcess* proces_ = nullptr;
    QTimer *hodiny_ = nullptr, *limit_ = nullptr;
    QString soubor_vysledku_;
};
