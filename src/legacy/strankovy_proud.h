#pragma once
// The file under pxlib: reads come from disk, writes stay in 4 kB pages in memory until uloz(),
// which writes the data pages first and the header pages last.
#include <QFile>
#include <QHash>
#include <QString>

extern "C" {
#include <paradox.h>
}

namespace paradox {

class Proud {
public:
    bool otevri(const QString& cesta, bool zapis);
    qint64 delka() const { return delka_; }
    size_t cti(size_t pocet, void* cil);
    size_t zapis(size_t pocet, const void* zdroj);
    int hledej(long posun, int odkud);
    long kde() const { return static_cast<long>(pozice_); }
    bool zmeneny() const { return !stranky_.isEmpty() || delka_ != delka_na_disku_; }
    // The file ends here from now on.
    void zkrat(qint64 delka);
    // An error text, empty when everything was written.
    QString uloz(qint64 delka_hlavicky);

private:
    void precti_z_disku(qint64 od, char* kam, qint64 kolik);

    QFile soubor_;
    qint64 delka_na_disku_ = 0;
    qint64 delka_ = 0;
    qint64 pozice_ = 0;
    QHash<qint64, QByteArray> stranky_;
};

// pxlib's stream of an open document reads and writes through the stream from now on.
void napoj_proud(pxdoc_t* doc, Proud& proud, bool zapis);

} // namespace paradox
