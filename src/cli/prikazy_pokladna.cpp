/*
 * Lists cash documents in the order of the query from prikaz_pokladny_chronologicky, optionally
 * for one year, as one line of FIELD=value pairs per document. The query is prepared and read
 * while a SpolecneCteni object for the connection is alive, and the columns are read by name.
 */
#include "cli/prikazy_pokladna.h"

#include "cli/prikaz.h"
#include "db/chyba_db.h"
#include "db/transakce.h"
#include "invoicing/pokladni_doklady.h"

#include <QSqlError>
#include <QSqlQuery>

int pokladna_seznam(Volani& volani)
{
    std::optional<int> rok;
    if (volani.argumenty.ma(QStringLiteral("--rok")))
        rok = volani.argumenty.cislo(QStringLiteral("--rok"));
    const SqlPrikaz prikaz = prikaz_pokladny_chronologicky(rok);
    QSqlDatabase& db = volani.spojeni().db();
    // cteni lives until the function returns, so it spans the query and the whole read loop.
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    dotaz.prepare(prikaz.text);
    for (const QVariant& h : prikaz.hodnoty)
        dotaz.addBindValue(h);
    if (!dotaz.exec())
        return volani.selhani(chyba_db(dotaz.lastError()).text);
    // Each helper reads the current row by column name: texts trimmed, dates as d.M.yyyy without
    // leading zeros, amounts through castka.
    const auto text = [&](const char* sloupec) { return dotaz.value(QString::fromLatin1(sloupec)).toString().trimmed(); };
    const auto datum = [&](const char* sloupec) {
        return dotaz.value(QString::fromLatin1(sloupec)).toDate().toString(QStringLiteral("d.M.yyyy"));
    };
    const auto penize = [&](const char* sloupec) { return castka(dotaz.value(QString::fromLatin1(sloupec)).toDouble()); };
    while (dotaz.next()) {
        const QStringList pole{QStringLiteral("CISLO=") + text("CISLO"),
                               QStringLiteral("TYP=") + text("TYP"),
                               QStringLiteral("D_VY=") + datum("D_VY"),
                               QStringLiteral("D_PL=") + datum("D_PL"),
                               QStringLiteral("ADR_NAZEV=") + text("ADR_NAZEV"),
                               QStringLiteral("CELKEM=") + penize("CELKEM"),
                               QStringLiteral("ZAOKROUHLENI=") + penize("ZAOKROUHLENI"),
                               QStringLiteral("UCT_DOKLAD=") + QString::number(dotaz.value(QStringLiteral("UCT_DOKLAD")).toInt())};
        volani.vystup << pole.join(QStringLiteral("; ")) << "\n";
    }
    return 0;
}
