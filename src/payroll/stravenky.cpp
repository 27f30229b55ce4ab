/*
 * Builds and writes the stravenky file. Worker numbers are looked up in OS_KARTY for their names,
 * and the resulting rows are turned into semicolon-separated lines with CRLF endings. The text is
 * encoded in windows-1250, and the bytes are written under a fixed file name inside the chosen
 * folder.
 */
#include "payroll/stravenky.h"

#include "core/soubory.h"
#include "core/znaky_cp1250.h"
#include "db/chyba_db.h"
#include "db/transakce.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>

Vysledek<QList<Stravenka>> stravenky_pracovniku(const QSqlDatabase& db, const QList<int>& cisla)
{
    // When several cards hold the same number, the last one read is kept, because QHash::insert
    // replaces the earlier entry.
    QHash<int, Stravenka> podle_cisla;
    {
        SpolecneCteni cteni(db);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT CISLO, PRIJMENI, JMENO FROM OS_KARTY WHERE CISLO IS NOT NULL")))
            return Chyba{text_chyby_db(q.lastError())};
        while (q.next()) {
            const int cislo = q.value(0).toInt();
            podle_cisla.insert(cislo, {cislo, q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
        }
    }
    QList<Stravenka> radky;
    // Rows follow the order of cisla. A number with no card is skipped, and a repeated number
    // gives a repeated row.
    for (const int cislo : cisla)
        if (const auto it = podle_cisla.constFind(cislo); it != podle_cisla.cend())
            radky << *it;
    return radky;
}

Vysledek<QByteArray> text_stravenek(const QList<Stravenka>& radky)
{
    QString text;
    int poradi = 0;
    for (const Stravenka& r : radky) {
        // poradi numbers the lines from 1, in the order of radky.
        ++poradi;
        // The first name windows-1250 cannot carry stops the whole text, so no partial file is
        // produced.
        for (const QString& jmeno : {r.prijmeni, r.jmeno})
            if (const QString chyba = kontrola_cp1250(QStringLiteral("Jméno pracovníka %1").arg(r.cislo_pracovnika), jmeno);
                !chyba.isEmpty())
                return Chyba{chyba};
        // Passing both names to one arg call fills %2 and %3 together, so a name containing "%1"
        // is not substituted again.
        text += QStringLiteral("%1;%2;%3;;;;;;;;;;%4;%5\r\n")
                    .arg(poradi)
                    .arg(r.prijmeni.toUpper(), r.jmeno)
                    .arg(r.pocet)
                    .arg(r.hodnota);
    }
    // Every name was checked for windows-1250 above, so the encoder's error flag is not looked at
    // here.
    QStringEncoder kodovani("windows-1250");
    return QByteArray(kodovani.encode(text));
}

Vysledek<QString> zapis_stravenky(const QString& slozka, const QList<Stravenka>& radky)
{
    // An empty or blank folder, or a path that is not a directory, is refused before any file is
    // touched.
    if (slozka.trimmed().isEmpty() || !QFileInfo(slozka).isDir())
        return Chyba{QStringLiteral("Cílová složka neexistuje.")};
    const QString cesta = QDir(slozka).filePath(soubor_stravenek);
    // The old order is replaced by renaming over it; one the user cannot write (open in a
    // program that locks it) is reported before anything is written.
    if (const QFileInfo stary(cesta); stary.exists() && !stary.isWritable())
        return Chyba{QStringLiteral("Soubor %1 je pravděpodobně používán.").arg(QDir::toNativeSeparators(cesta))};
    ZKUS_PRIRAD(const QByteArray obsah, text_stravenek(radky));
    ZKUS(uloz_soubor(cesta, obsah));
    return cesta;
}
