/*
 * Describes the two payroll result tables, HRUBE and LISTIN: their columns with kinds, the sort
 * orders offered and the columns summed. Both descriptions are built once and reused. The five
 * filters and their state feed prikaz_filtru, which makes the filtered, ordered SELECT for the
 * list and the unordered SELECT for the totals. radky_vysledku turns each result row into
 * "FIELD=value; ..." text. uzaverky_mezd reads the twelve monthly closing dates from system
 * values.
 */
#include "payroll/vysledky_mezd.h"

#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/hodnoty.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using D = SloupecVysledku::Druh;

// The field name is read as Latin-1 and the title as UTF-8; the kind is Text unless given.
SloupecVysledku sloupec(const char* pole, const char* titulek, D druh = D::Text)
{
    return {QString::fromLatin1(pole), QString::fromUtf8(titulek), druh};
}

// The analysis codes the worker's card gives every row of both tables.
QList<SloupecVysledku> volitelne()
{
    QList<SloupecVysledku> sloupce;
    // VOLIT_1 to VOLIT_10, all numeric.
    for (int i = 1; i <= 10; ++i)
        sloupce.append({QStringLiteral("VOLIT_%1").arg(i), QStringLiteral("Volit. %1").arg(i), D::Cislo});
    return sloupce;
}

RazeniVysledku razeni(const char* titulek, const char* sloupce)
{
    // Turns the column list into an ORDER BY clause. Every list ends in ID, so rows with equal
    // keys still come in a fixed order.
    return {QString::fromUtf8(titulek), QStringLiteral("ORDER BY ") + QString::fromLatin1(sloupce)};
}

// The orders both lists offer; the gross wages add those by cost centre, performance and machine.
QList<RazeniVysledku> spolecna_razeni()
{
    return {razeni("Netříděno", "ID"),
            razeni("Číslo pracovníka", "CISLO_PRACOVNIKA, ID"),
            razeni("Číslo pracovníka, Sloupec", "CISLO_PRACOVNIKA, SLOUPEC, ID"),
            razeni("Sloupec, Číslo pracovníka", "SLOUPEC, CISLO_PRACOVNIKA, ID")};
}

QList<RazeniVysledku> podle_jmena()
{
    return {razeni("Příjmení, Jméno", "PRIJMENI, JMENO, ID"),
            razeni("Příjmení, Jméno, Sloupec", "PRIJMENI, JMENO, SLOUPEC, ID")};
}

PopisVysledku popis_hrubych()
{
    PopisVysledku p;
    p.tabulka = QStringLiteral("HRUBE");
    p.sablona = QStringLiteral("mz_hrube");
    // This order is the order of the columns in the grid and in each text row.
    p.sloupce = {sloupec("MESIC", "Měsíc", D::Cislo), sloupec("CISLO_PRACOVNIKA", "Prac. #", D::Cislo),
                 sloupec("PRIJMENI", "Příjmení"), sloupec("JMENO", "Jméno"), sloupec("MODUL", "Modul", D::Cislo),
                 sloupec("SLOUPEC", "Sloupec", D::Cislo), sloupec("SLOUPEC_SLOVY", "Sloupec slovy"),
                 sloupec("DNY_OD", "Dny odpr.", D::Desetinne), sloupec("DNY_NEOD", "Dny neodpr.", D::Desetinne),
                 sloupec("HOD_OD", "Hod. odpr.", D::Desetinne), sloupec("HOD_NEOD", "Hod. neodpr.", D::Desetinne),
                 sloupec("HOD_VEDL", "Hod. vedl.", D::Desetinne), sloupec("DATUM", "Datum", D::Datum),
                 sloupec("STREDISKO", "Stř.", D::Stredisko), sloupec("VYKON", "Výk.", D::Cislo),
                 sloupec("STROJ", "Stroj", D::Cislo), sloupec("KC1", "Kč 1", D::Castka), sloupec("KC2", "Kč 2", D::Castka),
                 sloupec("KC3", "Kč 3", D::Castka), sloupec("KC4", "Kč 4", D::Castka),
                 sloupec("KC_CEL", "Kč celkem", D::Castka), sloupec("TEXT", "Text")};
    p.sloupce << volitelne();
    p.sloupce << QList<SloupecVysledku>{
        sloupec("TYP_NAHRADY", "Typ náhrady", D::Cislo), sloupec("CISLO_DOKLADU", "Doklad"),
        sloupec("TRVANI_OD", "Trvání od", D::Datum), sloupec("TRVANI_DO", "Trvání do", D::Datum),
        sloupec("DNU_KALENDARNICH", "Dnů kal.", D::Desetinne), sloupec("DNU_PRACOVNICH", "Dnů prac.", D::Desetinne),
        sloupec("PRUM_HOD_VYDELEK", "Prům. hod. výdělek", D::Castka),
        sloupec("RED_HOD_VYDELEK", "Red. hod. výdělek", D::Castka), sloupec("FOND_A", "Fond A"),
        sloupec("FOND_B", "Fond B"), sloupec("FOND_C", "Fond C"), sloupec("HOD_NAHRADA_A", "Hod. náhrada A", D::Castka),
        sloupec("HOD_NAHRADA_B", "Hod. náhrada B", D::Castka), sloupec("NAHRADA_A", "Náhrada A", D::Castka),
        sloupec("NAHRADA_B", "Náhrada B", D::Castka), sloupec("CELKOVA_NAHRADA", "Náhrada celkem", D::Castka),
        sloupec("VYLOUCENE_DNY", "Vylouc. dny", D::Cislo)};
    // The gross wages offer nine orders and the documents six; index 0 is always the unsorted
    // order by ID.
    p.razeni = spolecna_razeni()
               << razeni("Středisko, Číslo pracovníka", "STREDISKO, CISLO_PRACOVNIKA, SLOUPEC, ID")
               << razeni("Výkon, Číslo pracovníka", "VYKON, CISLO_PRACOVNIKA, SLOUPEC, ID")
               << razeni("Stroj, Číslo pracovníka", "STROJ, CISLO_PRACOVNIKA, SLOUPEC, ID") << podle_jmena();
    // Only these three columns of gross wages are totalled.
    p.soucty = {QStringLiteral("DNY_OD"), QStringLiteral("HOD_OD"), QStringLiteral("KC_CEL")};
    return p;
}

PopisVysledku popis_listin()
{
    PopisVysledku p;
    p.tabulka = QStringLiteral("LISTIN");
    p.sablona = QStringLiteral("mz_listin");
    p.sloupce = {sloupec("MESIC", "Měsíc", D::Cislo), sloupec("CISLO_PRACOVNIKA", "Prac. #", D::Cislo),
                 sloupec("PRIJMENI", "Příjmení"), sloupec("JMENO", "Jméno"), sloupec("MODUL", "Modul", D::Cislo),
                 sloupec("SLOUPEC", "Sloupec", D::Cislo), sloupec("CO_JE_TO", "Co je to"),
                 sloupec("HODNOTA", "Hodnota", D::Castka), sloupec("POZNAMKA", "Poznámka")};
    p.sloupce << volitelne();
    p.razeni = spolecna_razeni() << podle_jmena();
    p.soucty = {QStringLiteral("HODNOTA")};
    return p;
}

// Builds a numeric filter. vychozi is the text used when nothing is entered.
FiltrAgendy cislo(const char* nazev, const char* popisek, FiltrAgendy::Druh druh, const char* sloupec,
                  const char* vychozi = "")
{
    FiltrAgendy f;
    f.nazev = QString::fromLatin1(nazev);
    f.popisek = QString::fromUtf8(popisek);
    f.druh = druh;
    f.sloupec = QString::fromLatin1(sloupec);
    f.vychozi = QString::fromLatin1(vychozi);
    f.cislo = true;
    return f;
}

QString text_hodnoty(const QVariant& hodnota, D druh)
{
    // A NULL value gives an empty text for every kind.
    if (hodnota.isNull())
        return {};
    switch (druh) {
    case D::Desetinne:
    case D::Castka:
        // Decimal and amount values are rounded to hellers and written with two decimals, so 7.5
        // becomes "7.50".
        return QString::number(zaokrouhli_na_halere(hodnota.toDouble()), 'f', 2);
    case D::Datum:
        return hodnota.toDate().toString(QStringLiteral("d.M.yyyy"));
    case D::Cislo:
    case D::Stredisko:
    case D::Text:
        break;
    }
    // Numbers, cost centres and texts are written as the driver gives them, with surrounding
    // spaces removed.
    return hodnota.toString().trimmed();
}

Vysledek<QSqlQuery> spust(const QSqlDatabase& db, const SqlPrikaz& prikaz)
{
    QSqlQuery dotaz(db);
    dotaz.setForwardOnly(true);
    // Values are bound by position in the order the command lists them. A failed exec becomes the
    // database error.
    dotaz.prepare(prikaz.text);
    for (const QVariant& h : prikaz.hodnoty)
        dotaz.addBindValue(h);
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    return dotaz;
}

} // namespace

const PopisVysledku& popis_vysledku(VysledkyMezd druh)
{
    // Built on the first call. Any kind other than Hrube gets the documents description.
    static const PopisVysledku hrube = popis_hrubych(), listiny = popis_listin();
    return druh == VysledkyMezd::Hrube ? hrube : listiny;
}

QList<FiltrAgendy> filtry_vysledku()
{
    using F = FiltrAgendy::Druh;
    // The month range defaults to 1 through 12; the other three filters default to empty.
    return {cislo("scfCisloPracovnika", "Číslo pracovníka", F::Rovno, "CISLO_PRACOVNIKA"),
            cislo("scfMesicOd", "Měsíc od-do", F::Od, "MESIC", "1"), cislo("scfMesicDo", "", F::Do, "MESIC", "12"),
            cislo("scfModul", "Modul", F::Rovno, "MODUL"), cislo("scfSloupec", "Sloupec", F::Rovno, "SLOUPEC")};
}

// The values follow the order of filtry_vysledku. A missing value takes that filter's default, so
// (15, none, 6, none, none) gives "15", "1", "6", "", "".
StavFiltru stav_vysledku(std::optional<int> pracovnik, std::optional<int> mesic_od, std::optional<int> mesic_do,
                         std::optional<int> modul, std::optional<int> sloupec)
{
    const auto text = [](std::optional<int> hodnota, const char* vychozi) {
        return HodnotaFiltru{hodnota ? QString::number(*hodnota) : QString::fromLatin1(vychozi)};
    };
    return StavFiltru{{text(pracovnik, ""), text(mesic_od, "1"), text(mesic_do, "12"), text(modul, ""), text(sloupec, "")}};
}

SqlPrikaz prikaz_vysledku(VysledkyMezd druh, const StavFiltru& stav, int razeni)
{
    const PopisVysledku& popis = popis_vysledku(druh);
    // A sort index out of range falls back to the first order, sorted by ID.
    const RazeniVysledku& poradi = popis.razeni.value(razeni, popis.razeni.constFirst());
    return prikaz_filtru(QStringLiteral("SELECT * FROM ") + popis.tabulka, filtry_vysledku(), stav, poradi.razeni);
}

QString select_mrizky(VysledkyMezd druh)
{
    const PopisVysledku& popis = popis_vysledku(druh);
    QStringList sloupce{QStringLiteral("ID")};
    for (const SloupecVysledku& s : popis.sloupce)
        sloupce << (s.druh == D::Desetinne || s.druh == D::Castka
                        ? QStringLiteral("CAST(%1 AS DOUBLE PRECISION) AS %1").arg(s.pole)
                        : s.pole);
    return QStringLiteral("SELECT %1 FROM %2").arg(sloupce.join(QStringLiteral(", ")), popis.tabulka);
}

Vysledek<QList<double>> soucty_vysledku(const QSqlDatabase& db, VysledkyMezd druh, const StavFiltru& stav)
{
    const PopisVysledku& popis = popis_vysledku(druh);
    QStringList sumy;
    for (const QString& sloupec : popis.soucty)
        sumy << QStringLiteral("COALESCE(SUM(%1), 0)").arg(sloupec);
    ZKUS_PRIRAD(
        QSqlQuery dotaz,
        spust(db, prikaz_filtru(QStringLiteral("SELECT %1 FROM %2").arg(sumy.join(QStringLiteral(", ")), popis.tabulka),
                                filtry_vysledku(), stav, QString())));
    // When the query returns no row, every total stays 0.
    QList<double> soucty(popis.soucty.size(), 0.0);
    if (dotaz.next())
        for (qsizetype i = 0; i < soucty.size(); ++i)
            soucty[i] = zaokrouhli_na_halere(dotaz.value(int(i)).toDouble());
    return soucty;
}

Vysledek<QStringList> radky_vysledku(const QSqlDatabase& db, VysledkyMezd druh, const StavFiltru& stav)
{
    const PopisVysledku& popis = popis_vysledku(druh);
    ZKUS_PRIRAD(QSqlQuery dotaz, spust(db, prikaz_vysledku(druh, stav)));
    // The driver reads the columns' descriptions from the catalogue each time it is asked for
    // them, so the columns are found once, not for every value.
    const QSqlRecord zaznam = dotaz.record();
    QList<int> sloupce;
    for (const SloupecVysledku& s : popis.sloupce)
        sloupce << zaznam.indexOf(s.pole);
    QStringList radky;
    while (dotaz.next()) {
        QStringList casti;
        for (qsizetype i = 0; i < sloupce.size(); ++i)
            casti << popis.sloupce[i].pole + QLatin1Char('=') + text_hodnoty(dotaz.value(sloupce[i]), popis.sloupce[i].druh);
        radky << casti.join(QStringLiteral("; "));
    }
    return radky;
}

Vysledek<QList<QDate>> uzaverky_mezd(const QSqlDatabase& db, const DatovyPaket& definice)
{
    // Stored dates not after 1 January 1900 count as no closing.
    const QDate prazdne(1900, 1, 1);
    QList<QDate> dny;
    for (int mesic = 1; mesic <= 12; ++mesic) {
        // A failed read returns that error for the whole list. On success the list holds exactly
        // twelve entries, with January first.
        ZKUS_PRIRAD(const PrectenaHodnota hodnota, precti_hodnotu(db, definice, QStringLiteral("idx3_datum_zuctovani%1").arg(mesic),
                                                                  nejnovejsi_datum()));
        const QDate den = QDate::fromString(hodnota.text.trimmed(), QStringLiteral("d.M.yyyy"));
        // A text that does not parse as d.M.yyyy gives a null date for that month.
        dny << (den.isValid() && den > prazdne ? den : QDate());
    }
    return dny;
}
