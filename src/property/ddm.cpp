/*
 * Checks and writes small long-term property (DHIM) and the property codebooks. Each check returns
 * one message per broken rule, and an empty list means the input is valid. vyrad_ddm moves pieces
 * of one item into the disposed register (DHIM_VYR) and lowers the item's stock in one
 * transaction. kontrola_ciselniku and dalsi_cislo_ciselniku serve codebook dialogs keyed by CISLO.
 * prikaz_seznamu builds the list query for either kind of property.
 */
#include "property/ddm.h"

#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"
#include "db/zaznam.h"

#include <QSqlError>
#include <QSqlQuery>

// Every rule is checked, so the user sees all problems at once.
QStringList kontrola_ddm(const PolozkaDdm& p)
{
    QStringList zpravy;
    if (p.cislo.trimmed().isEmpty())
        zpravy << QStringLiteral("Číslo DDM musí být vyplněno.");
    if (p.kusy < 1)
        zpravy << QStringLiteral("Kusy musí být větší než 0.");
    if (p.mesic < 1 || p.mesic > 12)
        zpravy << QStringLiteral("Měsíc zařazení musí být v rozmezí 1-12.");
    if (p.rok < 1900 || p.rok > 3000)
        zpravy << QStringLiteral("Rok zařazení musí být v rozmezí 1900-3000.");
    if (p.nazev.trimmed().isEmpty())
        zpravy << QStringLiteral("Název musí být vyplněn.");
    return zpravy;
}

// Example: with 5 pieces in stock, a count of 0 or 6 fails and 1 to 5 pass. With 0 in stock, every
// count fails.
QStringList kontrola_vyrazeni(int kusu_pred, const Vyrazeni& v)
{
    QStringList zpravy;
    if (v.kusy < 1 || v.kusy > kusu_pred)
        zpravy << QStringLiteral("Kusy musí být v rozmenzí 1-%1").arg(kusu_pred);
    if (v.mesic < 1 || v.mesic > 12)
        zpravy << QStringLiteral("Měsíc vyřazení musí být v rozmezí 1-12.");
    if (v.doklad < 1)
        zpravy << QStringLiteral("Číslo dokladu musí být > 0.");
    return zpravy;
}

// The same rules without the stock limit, for a disposed row whose original stock is unknown.
QStringList kontrola_vyrazeneho(int kusy, int mesic, int doklad)
{
    QStringList zpravy;
    if (kusy < 1)
        zpravy << QStringLiteral("Kusy musí být > 0.");
    if (mesic < 1 || mesic > 12)
        zpravy << QStringLiteral("Měsíc vyřazení musí být v rozmezí 1-12.");
    if (doklad < 1)
        zpravy << QStringLiteral("Číslo dokladu musí být > 0.");
    return zpravy;
}

Stav vyrad_ddm(const QSqlDatabase& db, int id, const Vyrazeni& v)
{
    // The read and both writes share one transaction, committed last. The DHIM_VYR row and the
    // lowered DHIM stock are therefore committed together.
    Transakce transakce(db);
    QSqlQuery polozka(db);
    polozka.prepare(QStringLiteral(
        "SELECT STRED, MISTNOST, OSOBA, SKUPINA, CISLO, NAZEV, KUSY, CENA, KLICE FROM DHIM WHERE ID = ?"));
    polozka.addBindValue(id);
    if (!polozka.exec())
        return chyba_db(polozka.lastError());
    if (!polozka.next())
        return Chyba{QStringLiteral("Položka drobného majetku nebyla v databázi nalezena.")};
    const QVariantMap radek{{QStringLiteral("STRED"), polozka.value(0)},   {QStringLiteral("MISTNOST"), polozka.value(1)},
                            {QStringLiteral("OSOBA"), polozka.value(2)},   {QStringLiteral("SKUPINA"), polozka.value(3)},
                            {QStringLiteral("CISLO"), polozka.value(4)},   {QStringLiteral("NAZEV"), polozka.value(5)},
                            {QStringLiteral("KLICE"), polozka.value(8)}};
    const int kusu_pred = polozka.value(6).toInt();
    // The price is rounded once, and both totals are derived from it. Example: 10 pieces at 150.00
    // with 3 disposed writes 3 pieces and 450.00 to DHIM_VYR. DHIM is left with 7 pieces and
    // 1050.00.
    const double cena = zaokrouhli_na_halere(polozka.value(7).toDouble());
    // The pieces may have changed on another workstation since the dialog showed them.
    if (const QStringList zpravy = kontrola_vyrazeni(kusu_pred, v); !zpravy.isEmpty())
        return Chyba{zpravy.join(QLatin1Char('\n'))};

    // The disposed row copies the item's descriptive columns. Its pieces, price and total come
    // from the disposal.
    QVariantMap vyrazene = radek;
    vyrazene.insert(QStringLiteral("KUSY"), v.kusy);
    vyrazene.insert(QStringLiteral("CENA"), cena);
    vyrazene.insert(QStringLiteral("CELKEM"), zaokrouhli_na_halere(v.kusy * cena));
    vyrazene.insert(QStringLiteral("DOKLAD"), v.doklad);
    vyrazene.insert(QStringLiteral("TEXT"), v.text);
    vyrazene.insert(QStringLiteral("MES_VYR"), v.mesic);
    ZKUS(vloz_zaznam(db, QStringLiteral("DHIM_VYR"), vyrazene));
    const int zbyva = kusu_pred - v.kusy;
    ZKUS(oprav_zaznam(db, QStringLiteral("DHIM"), id,
                      {{QStringLiteral("KUSY"), zbyva}, {QStringLiteral("CELKEM"), zaokrouhli_na_halere(zbyva * cena)}}));
    return transakce.potvrd();
}

Vysledek<QStringList> kontrola_ciselniku(const QSqlDatabase& db, const QString& tabulka, const QString& nazev, int cislo,
                                         std::optional<int> puvodni)
{
    QStringList zpravy;
    if (nazev.trimmed().isEmpty())
        zpravy << QStringLiteral("Název musí být vyplněn.");
    if (cislo < 1)
        zpravy << QStringLiteral("Číslo musí být > 0.");
    else if (!puvodni || *puvodni != cislo) {
        ZKUS_PRIRAD(const bool je, existuje_zaznam(db, tabulka, porovnani(QStringLiteral("CISLO"), QStringLiteral("="), cislo)));
        if (je)
            zpravy << QStringLiteral("Číslo už existuje.");
    }
    return zpravy;
}

// Example: a highest number of 7 gives 8. Gaps left by deleted rows are not reused.
Vysledek<int> dalsi_cislo_ciselniku(const QSqlDatabase& db, const QString& tabulka)
{
    ZKUS_PRIRAD(const int nejvyssi, max_hodnota(db, tabulka, QStringLiteral("CISLO")));
    return nejvyssi + 1;
}

SqlPrikaz prikaz_seznamu(DruhMajetku druh, std::optional<int> stredisko)
{
    // Small property filters on STRED and long-term property on STREDISKO; no stredisko means no
    // condition. ID breaks ties between equal numbers so the order is stable.
    const bool drobny = druh == DruhMajetku::Drobny;
    QList<Podminka> podminky;
    if (stredisko)
        podminky << porovnani(drobny ? QStringLiteral("STRED") : QStringLiteral("STREDISKO"), QStringLiteral("="), *stredisko);
    return sestav_prikaz(drobny ? QStringLiteral("SELECT CISLO, NAZEV, SKUPINA, MES_ZAR, ROK_ZAR, STRED, MISTNOST, OSOBA, "
                                                 "KUSY, CENA, CELKEM, KLICE FROM DHIM")
                                : QStringLiteral("SELECT INV_CISLO, NAZEV, UCETNI_SKUPINA, MESIC_ZARAZENI, ROK_ZARAZENI, "
                                                 "STREDISKO, MISTNOST, VSTUPNI_CENA_UCETNI_11, OPRAVKY_UCETNI_11, "
                                                 "ZBYTKOVA_HODNOTA, MESIC_VYRAZENI FROM HIM"),
                         podminky, drobny ? QStringLiteral("ORDER BY CISLO, ID") : QStringLiteral("ORDER BY INV_CISLO, ID"));
}
