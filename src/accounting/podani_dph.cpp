/*
 * Holds the helpers that every VAT filing uses to write its XML. They cover the period list and
 * how it maps to months or quarters, the filer read from FIRMA and the mfcr_* values, and the
 * checks that would block a filing. They also format numbers, dates and VAT IDs and write the
 * shared VetaP and root elements. A filing is opened with zacni_podani and zapis_vetu_p, checked
 * by overene_podani against its schema, named by nazev_souboru_podani and stored by uloz_podani.
 */
#include "accounting/podani_dph.h"

#include "core/adresa.h"
#include "core/kalendar.h"
#include "core/schema_xml.h"
#include "core/soubory.h"
#include "core/zaokrouhleni.h"
#include "db/chyba_db.h"
#include "db/hodnoty.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamWriter>

namespace {

// "Leden", as the period list and the file names write a month.
QString mesic_s_velkym(int mesic)
{
    // The first letter is raised to upper case. An empty name from nazev_mesice is passed through
    // unchanged, since nazev[0] would not exist.
    QString nazev = nazev_mesice(mesic);
    if (!nazev.isEmpty())
        nazev[0] = nazev[0].toUpper();
    return nazev;
}

// The house number of the company's street line as the schema splits it: the number of the
// house (digits only) and the orientation number after a slash ("12/3", "1120/3a").
std::pair<QString, QString> cislo_popisne_a_orientacni(const QString& cislo_domu)
{
    // For example, "12/3" gives ("12", "3") and "1120/3a" gives ("1120", "3a"). "12a" has no slash
    // and is not all digits, so it gives ("", "12a"). The orientation number is cut to four
    // characters.
    const qsizetype lomitko = cislo_domu.indexOf(u'/');
    const QString popisne = (lomitko < 0 ? cislo_domu : cislo_domu.left(lomitko)).trimmed();
    const QString orientacni = lomitko < 0 ? QString() : cislo_domu.mid(lomitko + 1).trimmed();
    static const QRegularExpression cislice(QStringLiteral("^[0-9]{1,6}$"));
    if (cislice.match(popisne).hasMatch())
        return {popisne, orientacni.left(4)};
    // "12a" is an orientation number alone.
    return {QString(), (lomitko < 0 ? popisne : orientacni).left(4)};
}

} // namespace

QString ObdobiDph::popis() const
{
    // A month takes priority over a quarter; with mesic 0, the quarter number is printed as it
    // stands.
    if (mesic >= 1 && mesic <= 12)
        return mesic_s_velkym(mesic);
    return QStringLiteral("%1. čtvrtletí").arg(ctvrtleti);
}

QStringList volby_obdobi()
{
    QStringList volby;
    for (int m = 1; m <= 12; ++m)
        volby << mesic_s_velkym(m);
    for (int q = 1; q <= 4; ++q)
        volby << QStringLiteral("%1. čtvrtletí").arg(q);
    return volby;
}

// volba is an index into volby_obdobi(). Indexes 0 to 11 become months 1 to 12, and 12 to 15
// become quarters 1 to 4, so 13 gives the second quarter. Indexes out of range are clamped.
ObdobiDph obdobi_z_volby(int rok, int volba)
{
    if (volba >= 12)
        return {rok, 0, qBound(1, volba - 11, 4)};
    return {rok, qBound(1, volba + 1, 12), 0};
}

int vychozi_volba_obdobi(const QDate& dnes)
{
    // month() runs from 1 to 12, and month m has index m - 1, so the previous month is month() -
    // 2. In May this gives 3 (April), in February 0 (January), and in January -1, which is clamped
    // to 0.
    return qMax(0, dnes.month() - 2);
}

Vysledek<Podatel> nacti_podatele(const QSqlDatabase& db, const DatovyPaket& definice)
{
    Podatel p;
    {
        QSqlQuery dotaz(db);
        // Only the first FIRMA row is read. With no row, the company fields stay empty, and
        // chyby_podatele then reports the problem through the VAT ID.
        if (!dotaz.exec(QStringLiteral("SELECT NAZEV1, ULICE, OBEC, PSC, DIC FROM FIRMA")))
            return chyba_db(dotaz.lastError());
        if (dotaz.next()) {
            p.nazev = dotaz.value(0).toString().trimmed();
            p.ulice = dotaz.value(1).toString().trimmed();
            p.obec = dotaz.value(2).toString().trimmed();
            p.psc = dotaz.value(3).toString().trimmed();
            p.dic = dotaz.value(4).toString().trimmed();
        }
    }
    const auto hodnota = [&](const char* nazev) -> Vysledek<QString> {
        ZKUS_PRIRAD(const PrectenaHodnota h, precti_hodnotu(db, definice, QString::fromLatin1(nazev), nejnovejsi_datum()));
        return h.text.trimmed();
    };
    ZKUS_PRIRAD(const QString typ, hodnota("mfcr_typ_ds"));
    // Any value other than "0", an empty one included, counts as a legal person.
    p.pravnicka_osoba = typ != QLatin1String("0");
    ZKUS_PRIRAD(p.c_ufo, hodnota("mfcr_c_ufo"));
    ZKUS_PRIRAD(p.c_pracufo, hodnota("mfcr_c_pracufo"));
    ZKUS_PRIRAD(p.email, hodnota("mfcr_email"));
    ZKUS_PRIRAD(p.id_dats, hodnota("mfcr_id_dats"));
    ZKUS_PRIRAD(p.sest_jmeno, hodnota("mfcr_sest_jmeno"));
    ZKUS_PRIRAD(p.sest_prijmeni, hodnota("mfcr_sest_prijmeni"));
    ZKUS_PRIRAD(p.sest_telef, hodnota("mfcr_sest_telef"));
    ZKUS_PRIRAD(p.opr_jmeno, hodnota("mfcr_opr_jmeno"));
    ZKUS_PRIRAD(p.opr_prijmeni, hodnota("mfcr_opr_prijmeni"));
    ZKUS_PRIRAD(p.opr_postaveni, hodnota("mfcr_opr_postaveni"));
    return p;
}

QStringList chyby_podatele(const Podatel& p)
{
    QStringList chyby;
    // All three checks run, so every problem is listed at once rather than only the first.
    if (!je_ceske_dic(p.dic))
        chyby << QStringLiteral("DIČ firmy „%1“ není české DIČ (CZ a 8 až 10 číslic); opravte ho v údajích firmy.").arg(p.dic);
    static const QRegularExpression ufo(QStringLiteral("^[0-9]{1,3}$"));
    if (!ufo.match(p.c_ufo).hasMatch())
        chyby << QStringLiteral("Kód finančního úřadu (hodnota mfcr_c_ufo) musí být vyplněn číslem, například 451.");
    // The workplace code may be empty, because the whole digit group is optional.
    static const QRegularExpression pracoviste(QStringLiteral("^([0-9]{1,4})?$"));
    if (!pracoviste.match(p.c_pracufo).hasMatch())
        chyby << QStringLiteral("Kód územního pracoviště (hodnota mfcr_c_pracufo) musí být číslo, například 2001.");
    return chyby;
}

QString castka_epo(double castka)
{
    // 1250.5 becomes "1250.50" and loses trailing zeros to "1250.5". 1000 becomes "1000.00", then
    // "1000.", and finally "1000". A small negative amount that rounds to zero ends as "-0" and is
    // written as "0".
    QString text = QString::number(zaokrouhli_na_halere(castka), 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString datum_epo(const QDate& datum)
{
    return datum.isValid() ? datum.toString(QStringLiteral("d.M.yyyy")) : QString();
}

QString dic_bez_statu(const QString& dic)
{
    // Drops the first two characters, taken to be "CZ", and keeps at most ten: "CZ12345678" gives
    // "12345678".
    return dic.trimmed().mid(2, 10);
}

bool je_ceske_dic(const QString& dic)
{
    static const QRegularExpression vzor(QStringLiteral("^CZ[0-9]{8,10}$"));
    return vzor.match(dic.trimmed()).hasMatch();
}

void atribut_epo(QXmlStreamWriter& xml, const QString& nazev, const QString& hodnota)
{
    if (!hodnota.isEmpty())
        xml.writeAttribute(nazev, hodnota);
}

void zapis_vetu_p(QXmlStreamWriter& xml, const Podatel& p, bool s_kontakty)
{
    const auto [popisne, orientacni] = cislo_popisne_a_orientacni(cislo_domu_z_textu(p.ulice));
    xml.writeStartElement(QStringLiteral("VetaP"));
    xml.writeAttribute(QStringLiteral("typ_ds"), p.pravnicka_osoba ? QStringLiteral("P") : QStringLiteral("F"));
    atribut_epo(xml, QStringLiteral("sest_telef"), p.sest_telef);
    atribut_epo(xml, QStringLiteral("naz_obce"), p.obec);
    atribut_epo(xml, QStringLiteral("zkrobchjm"), p.pravnicka_osoba ? p.nazev : QString());
    atribut_epo(xml, QStringLiteral("sest_prijmeni"), p.sest_prijmeni);
    // c_ufo and dic are written even when empty. The other attributes go through atribut_epo and
    // are left out when blank.
    xml.writeAttribute(QStringLiteral("c_ufo"), p.c_ufo);
    atribut_epo(xml, QStringLiteral("c_pop"), popisne);
    atribut_epo(xml, QStringLiteral("c_orient"), orientacni);
    xml.writeAttribute(QStringLiteral("dic"), dic_bez_statu(p.dic));
    atribut_epo(xml, QStringLiteral("ulice"), ulice_z_textu(p.ulice));
    if (s_kontakty)
        atribut_epo(xml, QStringLiteral("email"), p.email);
    // Spaces are removed from the postal code, so "110 00" is written as "11000".
    atribut_epo(xml, QStringLiteral("psc"), QString(p.psc).remove(u' '));
    atribut_epo(xml, QStringLiteral("sest_jmeno"), p.sest_jmeno);
    atribut_epo(xml, QStringLiteral("jmeno"), p.opr_jmeno);
    atribut_epo(xml, QStringLiteral("prijmeni"), p.opr_prijmeni);
    atribut_epo(xml, QStringLiteral("opr_jmeno"), p.opr_jmeno);
    atribut_epo(xml, QStringLiteral("opr_prijmeni"), p.opr_prijmeni);
    atribut_epo(xml, QStringLiteral("opr_postaveni"), p.opr_postaveni);
    atribut_epo(xml, QStringLiteral("c_pracufo"), p.c_pracufo);
    if (s_kontakty)
        atribut_epo(xml, QStringLiteral("id_dats"), p.id_dats);
    xml.writeEndElement();
}

void zacni_podani(QXmlStreamWriter& xml, const QString& pisemnost, const QString& verze)
{
    xml.writeStartElement(QStringLiteral("Pisemnost"));
    xml.writeAttribute(QStringLiteral("nazevSW"), QStringLiteral("Tarvel"));
    xml.writeAttribute(QStringLiteral("verzeSW"), QStringLiteral("7"));
    xml.writeStartElement(pisemnost);
    xml.writeAttribute(QStringLiteral("verzePis"), verze);
}

Vysledek<QByteArray> overene_podani(const SchemaXml& schema, const QString& nazev, const QByteArray& obsah)
{
    if (const Stav platne = schema.over(obsah); !platne)
        return Chyba{QStringLiteral("%1 by finanční správa nepřijala, nezapisuje se. ").arg(nazev) + platne.chyba()};
    // The schema checks the bytes without the mark; the mark is added only to the returned file
    // content.
    return QByteArray("\xEF\xBB\xBF") + obsah;
}

QString nazev_souboru_podani(const QString& nazev, const ObdobiDph& obdobi)
{
    // The first arg fills %1 and %2 together, and the second fills %3. For example, "Kontrolní
    // hlášení" with January 2023 gives "Kontrolní hlášení - Leden 2023.xml".
    return QStringLiteral("%1 - %2 %3.xml").arg(nazev, obdobi.popis()).arg(obdobi.rok);
}

Vysledek<QString> uloz_podani(const QString& slozka, const QString& nazev, const QByteArray& obsah)
{
    if (!QDir().mkpath(slozka))
        return Chyba{QStringLiteral("Složku %1 nelze vytvořit.").arg(QDir::toNativeSeparators(slozka))};
    const QString cesta = QDir(slozka).filePath(nazev);
    ZKUS(uloz_soubor(cesta, obsah));
    return cesta;
}
