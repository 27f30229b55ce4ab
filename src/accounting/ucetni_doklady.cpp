/*
 * Reads the company journal grouped by accounting document and prints one document. ucetni_doklady
 * turns the filter into conditions for sestav_prikaz, runs the grouped query while a SpolecneCteni
 * is held, and rounds the debit and credit sums to haléře. sestava_ucetniho_dokladu lists the
 * document's lines through a template and adds five company values read at the newest date.
 */
#include "accounting/ucetni_doklady.h"

#include "core/sql_prikaz.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/hodnoty.h"
#include "db/transakce.h"
#include "report/sady_databaze.h"

#include <QSqlError>
#include <QSqlQuery>

Vysledek<QList<UcetniDoklad>> ucetni_doklady(const QSqlDatabase& db, const FiltrDokladu& f)
{
    QList<Podminka> podminky;
    // Each set bound becomes one comparison and unset bounds are skipped; with only mesic_od = 3
    // the sole condition is MESIC >= 3.
    const std::tuple<const char*, const char*, const std::optional<int>*> meze[] = {
        {"ROK", ">=", &f.rok_od},       {"ROK", "<=", &f.rok_do},       {"MESIC", ">=", &f.mesic_od},
        {"MESIC", "<=", &f.mesic_do},   {"DOKLAD", ">=", &f.doklad_od}, {"DOKLAD", "<=", &f.doklad_do}};
    for (const auto& [sloupec, operace, mez] : meze)
        if (*mez)
            podminky << porovnani(QString::fromLatin1(sloupec), QString::fromLatin1(operace), **mez);
    // Text made only of spaces adds no condition, and the search uses the trimmed text.
    if (!f.text.trimmed().isEmpty())
        podminky << obsahuje(QStringLiteral("TEXT"), f.text.trimmed());
    const SqlPrikaz prikaz =
        sestav_prikaz(QStringLiteral("SELECT ROK, MESIC, DOKLAD, SUM(KC_MD) AS MD, SUM(KC_DAL) AS DAL FROM UCTOVANO"),
                      podminky, QStringLiteral("GROUP BY ROK, MESIC, DOKLAD ORDER BY ROK DESC, MESIC DESC, DOKLAD DESC"));
    // The SpolecneCteni object lives until return, so it covers both the exec and the whole
    // reading loop.
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    dotaz.setForwardOnly(true);
    dotaz.prepare(prikaz.text);
    // Values are bound in the order of prikaz.hodnoty, which is the order of the placeholders that
    // sestav_prikaz produced.
    for (const QVariant& h : prikaz.hodnoty)
        dotaz.addBindValue(h);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    QList<UcetniDoklad> doklady;
    while (dotaz.next())
        doklady.append({dotaz.value(0).toInt(), dotaz.value(1).toInt(), dotaz.value(2).toInt(),
                        zaokrouhli_na_halere(dotaz.value(3).toDouble()), zaokrouhli_na_halere(dotaz.value(4).toDouble())});
    return doklady;
}

Vysledek<Sestava> sestava_ucetniho_dokladu(const QSqlDatabase& db, const DatovyPaket& definice,
                                           const QString& slozka_sablon, const UcetniDoklad& d)
{
    ZKUS_PRIRAD(Sestava sestava,
                sestava_seznamu(db, slozka_sablon, QStringLiteral("uc_doklad.html"),
                                QStringLiteral("SELECT * FROM UCTOVANO WHERE ROK = ? AND MESIC = ? AND DOKLAD = ? ORDER BY ID"),
                                {d.rok, d.mesic, d.doklad}, {}, d.rok));
    // Each pair maps a template variable to the name of the company value it is filled from.
    for (const auto& [promenna, hodnota] :
         {std::pair{"prikazce", "uc_doklad_prikazce"}, std::pair{"spravce", "uc_doklad_spravce"},
          std::pair{"prubezna_kontrola", "uc_doklad_prubezna_kontrola"},
          std::pair{"nasledna_kontrola", "uc_doklad_nasledna_kontrola"}, std::pair{"tisk_osob", "uc_doklad_tisk_osob"}}) {
        ZKUS_PRIRAD(const PrectenaHodnota h, precti_hodnotu(db, definice, QString::fromLatin1(hodnota), nejnovejsi_datum()));
        const QString text = h.text.trimmed();
        // The template shows the signature block only when the flag is set: an empty variable.
        sestava.nastav_promennou(QString::fromLatin1(promenna),
                                 qstrcmp(promenna, "tisk_osob") == 0 ? (text == QLatin1String("1") ? text : QString()) : text);
    }
    sestava.nastav_promennou(QStringLiteral("doklad"), QString::number(d.doklad));
    // The period is written as month/year, so month 3 appears as "3/" followed by the year.
    sestava.nastav_promennou(QStringLiteral("obdobi"), QStringLiteral("%1/%2").arg(d.mesic).arg(d.rok));
    return sestava;
}
