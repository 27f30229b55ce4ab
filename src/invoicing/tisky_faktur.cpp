/*
 * Builds the report data for the invoicing and cash prints: issued invoices, their overviews and
 * top customers, received invoices and their export, the posting of a document, and cash
 * documents. Each print goes through sestava_seznamu with a template chosen by the output kind,
 * and an items detail is added for single documents and the itemized overview. sestava_faktur then
 * replaces the "Faktury" set with a copy that has the document kind in words and the QR payment
 * text. nastaveni_tisku_faktur reads the settings the other functions take. Saving and archiving
 * build one invoice, typeset it and write a PDF; the archive first derives a file name that
 * Windows accepts and that is still free.
 */
#include "invoicing/tisky_faktur.h"

#include "accounting/zauctovani.h"
#include "core/qr_platba.h"
#include "core/soubory.h"
#include "db/hodnoty.h"
#include "invoicing/pokladni_doklady.h"
#include "legacy/denik_t7.h"
#include "report/datova_sada.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"

#include <QDir>
#include <QSqlDatabase>
#include <QStringList>

namespace {

// This is the dataset name the invoice templates must give their main set. Both sestava_faktur and
// sestava_jedne_faktury look it up by this name.
const QString sada_faktur = QStringLiteral("Faktury");

// Items of the documents the list statement (%1) reads, in the order they were entered.
DetailSeznamu polozky_dokladu(const PopisDokladu& popis)
{
    // %2 and %3 are filled with replace, and %1 is left in the text for the list statement.
    // QString::arg would fill the lowest number, %1, first.
    return {QStringLiteral("Polozky"),
            QStringLiteral("SELECT P.*, CASE P.TYP WHEN 1 THEN 'PDP' WHEN 2 THEN 'Záloha' ELSE '' END AS TYP_SLOVY, "
                           "CASE P.TYP_SLEVY WHEN 1 THEN 'Kč' ELSE '%' END AS JEDNOTKA_SLEVY, "
                           // without a scale the value prints with the decimals it has: 1, 2,5
                           "CAST(P.MNOZSTVI AS DOUBLE PRECISION) AS MNOZSTVI_TISK, "
                           "CAST(P.SAZBADPH AS DOUBLE PRECISION) AS SAZBA_TISK "
                           // A join, not IN (subquery): the engine would run the list once per item of the table.
                           "FROM (SELECT q.ID FROM (%1) q) L JOIN %2 P ON P.%3 = L.ID ORDER BY P.%3, P.ID")
                .replace(QLatin1String("%2"), popis.polozky)
                .replace(QLatin1String("%3"), popis.cizi_klic),
            popis.cizi_klic, QStringLiteral("ID")};
}

Vysledek<QString> qr_radku(const DatovaSada& faktury, qsizetype radek)
{
    // The QR payment is built from the row's bank account, total, due date and symbols, and
    // text_qr_platby returns either the text or an error.
    QrPlatba platba;
    platba.ucet = faktury.hodnota(radek, QStringLiteral("BAN_UCET")).toString();
    platba.kod_banky = faktury.hodnota(radek, QStringLiteral("BAN_KOD")).toString();
    platba.castka = faktury.hodnota(radek, QStringLiteral("CELKEM")).toDouble();
    platba.splatnost = faktury.hodnota(radek, QStringLiteral("D_SP")).toDate();
    // A variable symbol that is not a number becomes 0 through QVariant::toLongLong.
    platba.vs = faktury.hodnota(radek, QStringLiteral("VS")).toLongLong();
    platba.ks = faktury.hodnota(radek, QStringLiteral("KS")).toString();
    return text_qr_platby(platba);
}

// The invoices with what a template cannot work out itself: the kind in words and the payment
// QR text or, in its place, the reason there is none.
DatovaSada s_vypocty(const DatovaSada& faktury)
{
    // The new set has every original field followed by the three text columns. Rows are copied
    // field by field in the same order, so the appended values line up with them.
    QList<PoleSady> pole = faktury.pole();
    for (const char* nazev : {"TYP_DOKLADU_SLOVY", "QR_PLATBA", "QR_CHYBA"})
        pole.append({QString::fromLatin1(nazev), DruhPole::Text, 0});
    DatovaSada vysledek(faktury.nazev(), pole);
    const int typ = faktury.index_pole(QStringLiteral("TYP_DOKLADU"));
    for (qsizetype r = 0; r < faktury.pocet(); ++r) {
        QVariantList hodnoty;
        for (int p = 0; p < faktury.pole().size(); ++p)
            hodnoty.append(faktury.hodnota(r, p));
        // A set without TYP_DOKLADU, or a code outside typy_dokladu, gives an empty text.
        hodnoty.append(typ < 0 ? QString() : typy_dokladu().value(faktury.hodnota(r, typ).toInt()));
        const auto qr = qr_radku(faktury, r);
        // When text_qr_platby fails, QR_PLATBA stays empty and QR_CHYBA receives the text from
        // chyba().
        hodnoty.append(qr ? *qr : QString());
        hodnoty.append(qr.chyba());
        vysledek.pridej_radek(std::move(hodnoty));
    }
    return vysledek;
}

DruhPole druh_pole_deniku(TypPole typ)
{
    // Integer and counter types become whole numbers, number and money types become decimals, and
    // every other type becomes text.
    switch (typ) {
    case TypPole::Kratke:
    case TypPole::Cele:
    case TypPole::Pocitadlo:
        return DruhPole::CeleCislo;
    case TypPole::Cislo:
    case TypPole::Mena:
        return DruhPole::Desetinne;
    case TypPole::Datum:
        return DruhPole::Datum;
    case TypPole::CasovaZnacka:
        return DruhPole::DatumCas;
    case TypPole::Logicke:
        return DruhPole::Logicke;
    default:
        return DruhPole::Text;
    }
}

// Journal records as a dataset with the journal's own field names.
DatovaSada sada_deniku(const QString& nazev, const QList<ZaznamDeniku>& zaznamy)
{
    const auto& popis = DenikT7::popis();
    QList<PoleSady> pole;
    for (const auto& p : popis.pole())
        pole.append({p.pole.nazev, druh_pole_deniku(p.pole.typ), p.pole.typ == TypPole::Mena ? 2 : -1});
    DatovaSada sada(nazev, pole);
    for (const ZaznamDeniku& z : zaznamy) {
        QVariantList hodnoty;
        for (int i = 0; i < popis.pole().size(); ++i)
            hodnoty.append(popis.hodnota(z, i));
        sada.pridej_radek(std::move(hodnoty));
    }
    return sada;
}

// One invoice for printing; an ID no invoice has is told rather than printed as an empty page.
Vysledek<Sestava> sestava_jedne_faktury(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni, int id)
{
    ZKUS_PRIRAD(Sestava sestava, sestava_faktur(db, nastaveni, VystupFaktur::Faktura, prikaz_faktury(id)));
    const DatovaSada* faktury = sestava.sada(sada_faktur);
    // A missing set is reported the same way as a missing invoice.
    if (!faktury || faktury->pocet() == 0)
        return Chyba{QStringLiteral("Faktura nebyla v databázi nalezena.")};
    return sestava;
}

bool je_rezervovany_nazev(const QString& nazev)
{
    // Windows opens a device, not a file, under these names whatever the extension.
    static const QStringList zarizeni{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL")};
    const QString velke = nazev.toUpper();
    if (zarizeni.contains(velke))
        return true;
    // "COM1" and "lpt9" are reserved, while "COM0", "COM10" and "CONSOLE" are not. The check is
    // case-blind because of toUpper.
    return velke.size() == 4 && (velke.startsWith(QLatin1String("COM")) || velke.startsWith(QLatin1String("LPT")))
           && velke[3] >= u'1' && velke[3] <= u'9';
}

} // namespace

Vysledek<NastaveniTiskuFaktur> nastaveni_tisku_faktur(const QSqlDatabase& db, const DatovyPaket& definice,
                                                      const QString& slozka_sablon, int ucetni_rok)
{
    // All three values are read as of the newest date, and the first read that fails returns its
    // error.
    ZKUS_PRIRAD(const PrectenaHodnota platce, precti_hodnotu(db, definice, QStringLiteral("platce_dph"), nejnovejsi_datum()));
    ZKUS_PRIRAD(const PrectenaHodnota vystavil, precti_hodnotu(db, definice, QStringLiteral("fv_vystavil"), nejnovejsi_datum()));
    ZKUS_PRIRAD(const PrectenaHodnota vystavil_pokladny,
                precti_hodnotu(db, definice, QStringLiteral("pok_vystavil"), nejnovejsi_datum()));
    NastaveniTiskuFaktur n;
    n.slozka_sablon = slozka_sablon;
    // Only "1", after trimming, marks a VAT payer.
    n.platce_dph = platce.text.trimmed() == QLatin1String("1");
    n.vystavil = vystavil.text;
    n.vystavil_pokladny = vystavil_pokladny.text;
    n.ucetni_rok = ucetni_rok;
    return n;
}

QString sablona_faktur(VystupFaktur vystup, bool platce_dph)
{
    switch (vystup) {
    case VystupFaktur::Faktura:
        // Only the invoice itself depends on VAT status; the overviews have one template each.
        return platce_dph ? QStringLiteral("fav_faktura_dph") : QStringLiteral("fav_faktura_nedph");
    case VystupFaktur::Prehled:
        return QStringLiteral("fav_prehled_faktur");
    case VystupFaktur::PodrobnyPrehled:
        return QStringLiteral("fav_podrobny_prehled");
    case VystupFaktur::PolozkovyPrehled:
        return QStringLiteral("fav_polozkovy_prehled");
    }
    return {};
}


SqlPrikaz prikaz_faktury(int id)
{
    return {select_faktur() + QStringLiteral(" WHERE F.ID = ?"), {id}};
}


Vysledek<Sestava> sestava_faktur(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni, VystupFaktur vystup,
                                 const SqlPrikaz& seznam, std::optional<int> jen_id, const QString& filtr)
{
    QList<DetailSeznamu> detaily;
    // Items are attached only for the invoice and the itemized overview; the other overviews print
    // invoice rows alone.
    if (vystup == VystupFaktur::Faktura || vystup == VystupFaktur::PolozkovyPrehled)
        detaily.append(polozky_dokladu(popis_faktury_vydane));
    auto sestava = sestava_seznamu(db, nastaveni.slozka_sablon, sablona_faktur(vystup, nastaveni.platce_dph), seznam.text,
                                   seznam.hodnoty, filtr, nastaveni.ucetni_rok, jen_id, detaily);
    // A failure from sestava_seznamu is passed on unchanged.
    if (!sestava)
        return sestava;
    const DatovaSada* faktury = sestava->sada(sada_faktur);
    if (!faktury)
        return Chyba{QStringLiteral("Tisková šablona „%1“ netiskne datovou sadu „%2“ (<meta name=\"sada\">).")
                         .arg(sestava->sablona().jmeno(), sada_faktur)};
    // Same name: the dataset is replaced and its items stay joined to it.
    sestava->pridej_sadu(s_vypocty(*faktury));
    sestava->nastav_promennou(QStringLiteral("fv_vystavil"), nastaveni.vystavil);
    return sestava;
}

Vysledek<Sestava> sestava_top10(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni)
{
    // Customers are ranked by the sum of CELKEM, with ties ordered by name.
    return sestava_seznamu(db, nastaveni.slozka_sablon, QStringLiteral("fav_top_10"),
                           QStringLiteral("SELECT FIRST 10 ADR_NAZEV, SUM(CELKEM) OBRAT FROM FAV GROUP BY ADR_NAZEV "
                                          "ORDER BY OBRAT DESC, ADR_NAZEV"),
                           {}, {}, nastaveni.ucetni_rok);
}

Vysledek<Sestava> sestava_zauctovani_faktury(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni,
                                             const std::function<Vysledek<DenikT7>()>& denik, DruhDokladu druh,
                                             int id_faktury)
{
    ZKUS_PRIRAD(const DokladUctovani doklad, nacti_doklad(db, druh, id_faktury));
    // A document number of 0 or less means nothing was posted, so no journal is opened.
    if (doklad.uct_doklad <= 0)
        return Chyba{QStringLiteral("Žádný doklad.")};
    ZKUS_PRIRAD(const DenikT7 otevreny, denik());
    // Journal records are selected by the origin of the document kind, the batch and the document
    // number.
    ZKUS_PRIRAD(const QList<ZaznamDeniku> zaznamy, otevreny.vyber({puvod_dokladu(druh), doklad.uct_davka, doklad.uct_doklad}));
    ZKUS_PRIRAD(Sestava sestava, Sestava::nacti(nastaveni.slozka_sablon, QStringLiteral("fp_ucetni_doklad")));
    ZKUS_PRIRAD(DatovaSada firma, nacti_firmu(db));
    // The settings' year is used when it is positive or when the firm set is empty. Otherwise the
    // year comes from UCETNI_ROK in the firm's first row. This is read before firma is moved into
    // the report.
    const int rok = nastaveni.ucetni_rok > 0 || firma.pocet() == 0 ? nastaveni.ucetni_rok
                                                                   : firma.hodnota(0, QStringLiteral("UCETNI_ROK")).toInt();
    sestava.pridej_sadu(std::move(firma));
    sestava.pridej_sadu(sada_deniku(QStringLiteral("FaUctovano"), zaznamy));
    nastav_spolecne_promenne(sestava, rok, {});
    sestava.nastav_promennou(QStringLiteral("doklad"), QString::number(doklad.uct_doklad));
    sestava.nastav_promennou(QStringLiteral("cislo_dokladu"), doklad.cfa);
    return sestava;
}

QString sablona_faktur_prijatych(VystupFakturPrijatych vystup)
{
    switch (vystup) {
    case VystupFakturPrijatych::KnihaZakladni:
        return QStringLiteral("fp_kniha_zakladni");
    case VystupFakturPrijatych::KnihaUplna:
        return QStringLiteral("fp_kniha_uplna");
    case VystupFakturPrijatych::Export:
        return QStringLiteral("fap_export");
    }
    return {};
}

Vysledek<Sestava> sestava_faktur_prijatych(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni,
                                           VystupFakturPrijatych vystup, const SqlPrikaz& seznam, const QString& kniha,
                                           const QString& filtr)
{
    ZKUS_PRIRAD(Sestava sestava, sestava_seznamu(db, nastaveni.slozka_sablon, sablona_faktur_prijatych(vystup), seznam.text,
                                                 seznam.hodnoty, filtr, nastaveni.ucetni_rok));
    // The book filter holds digits only; empty it lets every book through, as "0" does.
    const QString cislo = kniha.trimmed().isEmpty() ? QStringLiteral("0") : kniha.trimmed();
    sestava.nastav_promennou(QStringLiteral("kniha"), cislo);
    // "3" gives "Kniha 3". "0", and any text that toInt cannot read, gives "Všechny knihy".
    sestava.nastav_promennou(QStringLiteral("kniha_text"), cislo.toInt() > 0 ? QStringLiteral("Kniha ") + cislo
                                                                             : QStringLiteral("Všechny knihy"));
    return sestava;
}

QString soubor_exportu_faktur_prijatych(const QString& slozka, FormatSouboru format)
{
    // The file name is fixed. Any format other than Xlsx gets .csv.
    return QDir(slozka).filePath(format == FormatSouboru::Xlsx ? QStringLiteral("Faktury přijaté.xlsx")
                                                               : QStringLiteral("Faktury přijaté.csv"));
}

Stav exportuj_faktury_prijate(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni, const SqlPrikaz& seznam,
                              FormatSouboru format, const QString& cesta, bool titulky)
{
    ZKUS_PRIRAD(const Sestava sestava,
                sestava_faktur_prijatych(db, nastaveni, VystupFakturPrijatych::Export, seznam, QString()));
    return uloz_sestavu(sestava, format, cesta, titulky);
}

Stav uloz_pdf_faktury(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni, int id, const QString& cesta)
{
    ZKUS_PRIRAD(const Sestava sestava, sestava_jedne_faktury(db, nastaveni, id));
    ZKUS_PRIRAD(const Vysazeni vysazeni, sestava.vysazej());
    return uloz_pdf(vysazeni, cesta);
}

QString nazev_archivu_faktury(const QString& cfa, const QString& odberatel)
{
    // For example, cfa "FV/15" and customer " Firma s.r.o. " become "FV_15" and "Firma s.r.o" (the
    // final dot dropped), which gives "FV_15-Firma s.r.o.pdf".
    const auto bez_okraju = [](QString text) {
        // Windows drops dots and blanks at the end of a name; at its start a dot hides the file.
        while (!text.isEmpty() && (text.front().isSpace() || text.front() == u'.'))
            text.remove(0, 1);
        while (!text.isEmpty() && (text.back().isSpace() || text.back() == u'.'))
            text.chop(1);
        return text;
    };
    const auto ciste = [](QString text) {
        static const QString zakazane = QStringLiteral("\\/:*?\"<>|");
        for (QChar& z : text)
            if (zakazane.contains(z) || z.unicode() < 0x20 || z.category() == QChar::Other_Control)
                z = u'_';
        return text;
    };
    const QString cislo = bez_okraju(ciste(cfa));
    const QString nazev = bez_okraju(ciste(odberatel.trimmed().left(50)));
    // The hyphen appears only when both parts remain. If both are empty the name falls back to
    // "faktura".
    QString zaklad = cislo.isEmpty() || nazev.isEmpty() ? cislo + nazev : cislo + QLatin1Char('-') + nazev;
    if (zaklad.isEmpty())
        zaklad = QStringLiteral("faktura");
    // The reserved check runs on the name without its extension: "CON" becomes "CON_.pdf".
    if (je_rezervovany_nazev(zaklad))
        zaklad += QLatin1Char('_');
    return zaklad + QStringLiteral(".pdf");
}

Vysledek<QString> archivuj_fakturu(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni,
                                   const QString& slozka_archivu, int id)
{
    if (slozka_archivu.trimmed().isEmpty())
        return Chyba{QStringLiteral("Složka archivu vydaných faktur (ArchivFV) není nastavena.")};
    // mkpath creates any missing folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(slozka_archivu))
        return Chyba{QStringLiteral("Složku archivu vydaných faktur %1 nelze vytvořit.")
                         .arg(QDir::toNativeSeparators(slozka_archivu))};
    ZKUS_PRIRAD(const Sestava sestava, sestava_jedne_faktury(db, nastaveni, id));
    // sestava_jedne_faktury has already returned an error for a missing set or an empty one, so
    // the dereference and row 0 are covered.
    const DatovaSada& faktura = *sestava.sada(sada_faktur);
    const QString nazev = nazev_archivu_faktury(faktura.hodnota(0, QStringLiteral("CFA")).toString(),
                                                faktura.hodnota(0, QStringLiteral("ADR_NAZEV")).toString());
    const QString cesta = volny_nazev_souboru(QDir(slozka_archivu).filePath(nazev));
    // An empty path from volny_nazev_souboru means no free name is left. This is reported before
    // any typesetting is done.
    if (cesta.isEmpty())
        return Chyba{QStringLiteral("V archivu vydaných faktur už není volný název pro %1.").arg(nazev)};
    ZKUS_PRIRAD(const Vysazeni vysazeni, sestava.vysazej());
    ZKUS(uloz_pdf(vysazeni, cesta));
    return cesta;
}

QString sablona_pokladny(VystupPokladny vystup)
{
    // Every output other than Doklad uses the overview template.
    return vystup == VystupPokladny::Doklad ? QStringLiteral("pok_doklad") : QStringLiteral("pok_prehled");
}

Vysledek<Sestava> sestava_pokladny(const QSqlDatabase& db, const NastaveniTiskuFaktur& nastaveni, VystupPokladny vystup,
                                   const SqlPrikaz& seznam, std::optional<int> jen_id, const QString& filtr)
{
    QList<DetailSeznamu> detaily;
    // Only a single cash document gets its items.
    if (vystup == VystupPokladny::Doklad)
        detaily.append(polozky_dokladu(popis_pokladny));
    ZKUS_PRIRAD(Sestava sestava, sestava_seznamu(db, nastaveni.slozka_sablon, sablona_pokladny(vystup), seznam.text,
                                                 seznam.hodnoty,
                                                 filtr, nastaveni.ucetni_rok, jen_id, detaily));
    sestava.nastav_promennou(QStringLiteral("pok_vystavil"), nastaveni.vystavil_pokladny);
    return sestava;
}
