/*
 * Prepares a journal line typed by hand: its starting values, the dialog's checks and the map that
 * gets stored. novy_zapis_deniku takes the highest DAVKA and DOKLAD from UCTOVANO and reads the
 * three VAT rates through precti_hodnotu. validuj_zapis_deniku only appends messages to the
 * caller's list. k_ulozeni_zapisu takes its map by value and returns the completed copy.
 */
#include "accounting/zapis_deniku.h"

#include "db/hodnoty.h"
#include "db/sql_pomocnici.h"
#include "db/transakce.h"

Vysledek<QVariantMap> novy_zapis_deniku(const QSqlDatabase& db, const DatovyPaket& definice, const QDate& dnes)
{
    // Lives until the function returns, so the maximum reads and the rate reads all run while it
    // exists.
    SpolecneCteni cteni(db);
    ZKUS_PRIRAD(const int davka, max_hodnota(db, QStringLiteral("UCTOVANO"), QStringLiteral("DAVKA")));
    ZKUS_PRIRAD(const int doklad, max_hodnota(db, QStringLiteral("UCTOVANO"), QStringLiteral("DOKLAD")));
    // For example, a highest DAVKA of 41 and a highest DOKLAD of 7 start the new line at 42 and 8.
    QVariantMap zapis{{QStringLiteral("MESIC"), dnes.month()},
                      {QStringLiteral("ROK"), dnes.year()},
                      {QStringLiteral("DAVKA"), davka + 1},
                      {QStringLiteral("DOKLAD"), doklad + 1},
                      {QStringLiteral("ZUCTOVANO"), dnes},
                      {QStringLiteral("VYSTAVENO"), dnes},
                      {QStringLiteral("SPLATNO"), dnes.addDays(10)},
                      {QStringLiteral("PLNENI"), dnes},
                      {QStringLiteral("PRIJATO"), dnes}};
    for (int i = 1; i <= 3; ++i) {
        ZKUS_PRIRAD(const PrectenaHodnota sazba, precti_hodnotu(db, definice, QStringLiteral("s%1").arg(i), dnes));
        zapis.insert(QStringLiteral("S%1").arg(i), sazba.text.trimmed().toDouble());
        // Fills Z1, D1, K1 up to Z3, D3, K3 with 0.
        for (const char* sloupec : {"Z", "D", "K"})
            zapis.insert(QString::fromLatin1(sloupec) + QString::number(i), 0);
    }
    for (const char* sloupec : {"KC_MD", "KC_DAL", "SU", "AU", "ST", "VYKON", "KALK_JED", "NJ1", "NJ2"})
        zapis.insert(QString::fromLatin1(sloupec), 0);
    return zapis;
}

void validuj_zapis_deniku(double kc_md, double kc_dal, int rok, int su, QStringList& blokujici)
{
    if (kc_md > 0 && kc_dal > 0)
        blokujici << QStringLiteral("Kč MD a DAL nesmí být obě nenulové.");
    if (kc_md == 0 && kc_dal == 0)
        blokujici << QStringLiteral("Kč MD a DAL nesmí být obě nulové.");
    if (rok < 1950 || rok > 2100)
        blokujici << QStringLiteral("Účetní rok povolen 1950 až 2100.");
    if (su < 1 || su > 999)
        blokujici << QStringLiteral("SU povolen 1 až 999.");
}

QVariantMap k_ulozeni_zapisu(QVariantMap hodnoty, bool novy, const QDateTime& ted)
{
    const double md = hodnoty.value(QStringLiteral("KC_MD")).toDouble();
    const double dal = hodnoty.value(QStringLiteral("KC_DAL")).toDouble();
    // For example, MD 0 and DAL 150 give KC 150.
    hodnoty.insert(QStringLiteral("KC"), dal < md ? md : dal);
    // A missing or empty flag becomes false instead of an invalid value.
    for (const char* priznak : {"KH_POMER", "KH_44ZDPH"})
        hodnoty.insert(QString::fromLatin1(priznak), hodnoty.value(QString::fromLatin1(priznak)).toBool());
    // Only a new line gets its origin and time of writing, so saving an edited line keeps the ones
    // already stored.
    if (novy) {
        hodnoty.insert(QStringLiteral("PUVOD"), puvod_rucniho_zapisu);
        hodnoty.insert(QStringLiteral("PUVOD_MODUL"), QStringLiteral("UC"));
        hodnoty.insert(QStringLiteral("ZAPSANO"), ted);
    }
    return hodnoty;
}
