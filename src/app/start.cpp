#include "app/start.h"

#include "app/agendy.h"
#include "app/signaly.h"
#include "app/tform1.h"
#include "core/hlaseni_knihoven.h"
#include "db/tdm.h"
#include "ui/cestina.h"
#include "ui/okna.h"
#include "ui/tfhlaska.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

int spust_tarvel(int argc, char** argv)
{
    // Held for the life of the process; a second instance is allowed.
    QLockFile mutex(QDir::tempPath() + QStringLiteral("/{CAC19F79-7F00-81EA-2650-3D6056D60900}.lock"));
    mutex.tryLock(0);

    // What Qt and the libraries say is for the developer: it goes to the log, not the terminal.
    presmeruj_hlaseni_knihoven(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               + QStringLiteral("/Tarvel/Logy/knihovny.log"));
    QApplication aplikace(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvel"));
    if (!nastav_cestinu(aplikace))
        qWarning().noquote() << "Překlad Qt do češtiny není nainstalován (balíček qt6-translations-l10n).";
    const bool jen_mereni = QApplication::arguments().contains(QStringLiteral("--konec-po-zobrazeni"));
    // Whoever started the program (a test, a script) learns when the window is up.
    const bool ohlasit = jen_mereni || QApplication::arguments().contains(QStringLiteral("--ohlas-zobrazeni"));

    Tdm datovy_modul(Prostredi::vychozi());
    // After the data module: the engine's client library must first see its private root.
    SignalyUkonceni signaly;
    zobraz_splash(QStringLiteral("Spouštím Tarvel..."));
    const Stav firmy = datovy_modul.nacti_firmy();
    if (const Stav data = datovy_modul.nacti_referencni_data(); !data) {
        skryj_splash();
        qCritical().noquote() << data.chyba();
        QMessageBox::critical(nullptr, QStringLiteral("Tarvel"), data.chyba());
        return 1;
    }
    if (!datovy_modul.chyba_prostredi.isEmpty())
        QMessageBox::warning(nullptr, QStringLiteral("Tarvel"), datovy_modul.chyba_prostredi);
    if (!firmy) {
        qWarning().noquote() << firmy.chyba();
        // A measured start must not wait for anyone to close a message.
        if (!jen_mereni) {
            skryj_splash();
            QMessageBox::warning(nullptr, QStringLiteral("Tarvel"), firmy.chyba());
        }
    }

    registruj_agendy();
    TForm1 hlavni;
    TFHlaska zpravy(&hlavni);
    if (ohlasit)
        QObject::connect(&hlavni, &TForm1::prvni_zobrazeni, &hlavni, [&hlavni, jen_mereni] {
            QTimer::singleShot(0, &hlavni, [&hlavni, jen_mereni] {
                std::puts("zobrazeno");
                std::fflush(stdout);
                if (jen_mereni)
                    hlavni.close();
            });
        });
    // Closing the window saves its placement and closes the company; quitting then also ends
    // any dialog's own loop.
    QObject::connect(&signaly, &SignalyUkonceni::ukoncit, &hlavni, [&hlavni] {
        hlavni.close();
        QApplication::quit();
    });
    hlavni.show();
    return QApplication::exec();
}
