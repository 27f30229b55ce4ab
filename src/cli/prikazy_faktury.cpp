/*
 * Commands over issued and received invoices. The two list commands build their conditions (year
 * of issue, unpaid, book) and pass them to vypis_faktur, which runs the assembled query with bound
 * values and prints each row as FIELD=value pairs. The other issued-invoice commands find the
 * invoice by its CFA argument through id_faktury, then produce a QR payment text, a saved copy, an
 * ISDOC file or a PDF. faktura_prijata_import reads a supplier's e-invoice, reports differences on
 * the error stream and saves the invoice. Commands that need the accounting year read
 * fir_ucetni_rok as of the newest date.
 */
#include "cli/prikazy_faktury.h"

#include "cli/prikaz.h"
#include "db/chyba_db.h"
#include "db/hodnoty.h"
#include "db/transakce.h"
#include "core/soubory.h"
#include "invoicing/faktury_prijate.h"
#include "invoicing/faktury_vydane.h"
#include "invoicing/isdoc.h"
#include "invoicing/isdoc_import.h"
#include "invoicing/tisky_faktur.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Used both as the argument name of the invoice number and as the first column name of the issued
// list.
const QString cfa = QStringLiteral("CFA");

// The list of invoices of the query: "FIELD=value; ..." with the columns named, the first of
// them the number an invoice is known by.
int vypis_faktur(Volani& volani, const QString& select, const QList<Podminka>& podminky, const QString& razeni,
                 const QStringList& cisla)
{
    // sestav_prikaz joins the select, the conditions and the ordering. Its values are bound
    // positionally with addBindValue, so they must come in the order of the ? marks.
    const SqlPrikaz prikaz = sestav_prikaz(select, podminky, razeni);
    QSqlDatabase& db = volani.spojeni().db();
    // Kept alive across exec and the whole read loop, until the function returns.
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    dotaz.prepare(prikaz.text);
    for (const QVariant& h : prikaz.hodnoty)
        dotaz.addBindValue(h);
    if (!dotaz.exec())
        return volani.selhani(chyba_db(dotaz.lastError()).text);
    while (dotaz.next()) {
        QStringList pole;
        // The identifying columns come first, in the given order, such as DOKLAD then CFA for
        // received invoices; the fixed columns follow.
        for (const QString& sloupec : cisla)
            pole << sloupec + QLatin1Char('=') + dotaz.value(sloupec).toString();
        // VS goes through toLongLong, so a NULL variable symbol prints as 0; D_VY prints as
        // d.M.yyyy.
        pole << QStringLiteral("VS=") + QString::number(dotaz.value(QStringLiteral("VS")).toLongLong())
             << QStringLiteral("D_VY=") + dotaz.value(QStringLiteral("D_VY")).toDate().toString(QStringLiteral("d.M.yyyy"))
             << QStringLiteral("ADR_NAZEV=") + dotaz.value(QStringLiteral("ADR_NAZEV")).toString()
             << QStringLiteral("CELKEM=") + castka(dotaz.value(QStringLiteral("CELKEM")).toDouble())
             << QStringLiteral("ZBYVA_UHRADIT=") + castka(dotaz.value(QStringLiteral("ZBYVA_UHRADIT")).toDouble());
        volani.vystup << pole.join(QStringLiteral("; ")) << "\n";
    }
    return 0;
}

// The invoices issued (D_VY) in the year of --rok, when it is given.
QList<Podminka> podminky_roku(const Volani& volani)
{
    if (!volani.argumenty.ma(QStringLiteral("--rok")))
        return {};
    const int rok = volani.argumenty.cislo(QStringLiteral("--rok"));
    // --rok binds the first and last day of that year, and BETWEEN includes both ends.
    return {Podminka{QStringLiteral("F.D_VY BETWEEN ? AND ?"), {QDate(rok, 1, 1), QDate(rok, 12, 31)}}};
}

// The invoice the command names, or the message that it does not exist.
Vysledek<FakturaVydana> faktura(Volani& volani)
{
    ZKUS_PRIRAD(const int id, id_faktury(volani.spojeni().db(), volani.argumenty.text(cfa)));
    return nacti_fakturu(volani.spojeni().db(), id);
}

} // namespace

int faktura_seznam(Volani& volani)
{
    QList<Podminka> podminky = podminky_roku(volani);
    if (volani.argumenty.ma(QStringLiteral("--neuhrazene")))
        podminky << Podminka{QStringLiteral("F.ZBYVA_UHRADIT > 0"), {}};
    return vypis_faktur(volani, select_faktur(), podminky, QStringLiteral("ORDER BY F.CFA"), {cfa});
}

int faktura_qr(Volani& volani)
{
    const auto f = faktura(volani);
    if (!f)
        return volani.selhani(f.chyba());
    // Only the text step can fail here; its message is passed to selhani.
    const auto text = text_qr_platby(qr_platba_faktury(*f));
    if (!text)
        return volani.selhani(text.chyba());
    volani.vystup << *text << "\n";
    return 0;
}

int faktura_kopie(Volani& volani)
{
    QSqlDatabase& db = volani.spojeni().db();
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto rok = precti_hodnotu(db, *definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
    if (!rok)
        return volani.selhani(rok.chyba());
    const auto id = id_faktury(db, volani.argumenty.text(cfa));
    if (!id)
        return volani.selhani(id.chyba());
    // The copy is made for the accounting year and for --datum, defaulting to today; the new
    // copy's CFA is printed.
    const auto kopie = uloz_kopii_faktury(db, *definice, *id, rok->text.toInt(),
                                          volani.argumenty.datum(QStringLiteral("--datum"), QDate::currentDate()));
    if (!kopie)
        return volani.selhani(kopie.chyba());
    volani.hotovo(kopie->cfa);
    return 0;
}

int faktura_isdoc(Volani& volani)
{
    QSqlDatabase& db = volani.spojeni().db();
    const auto id = id_faktury(db, volani.argumenty.text(cfa));
    if (!id)
        return volani.selhani(id.chyba());
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    // --puvodni fills the first member of the options; the second is left default.
    const auto xml = isdoc_ulozene_faktury(db, *definice, *id, {volani.argumenty.text(QStringLiteral("--puvodni")), {}});
    if (!xml)
        return volani.selhani(xml.chyba());
    const QString soubor = volani.argumenty.text(QStringLiteral("--out"));
    if (const Stav ulozeno = uloz_soubor(soubor, *xml); !ulozeno)
        return volani.selhani(ulozeno.chyba());
    volani.hotovo(QStringLiteral("Uloženo: ") + soubor);
    return 0;
}

int faktura_pdf(Volani& volani)
{
    QSqlDatabase& db = volani.spojeni().db();
    const auto id = id_faktury(db, volani.argumenty.text(cfa));
    if (!id)
        return volani.selhani(id.chyba());
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto nastaveni = nastaveni_tisku_faktur(db, *definice, Prostredi::vychozi().slozka_sablon());
    if (!nastaveni)
        return volani.selhani(nastaveni.chyba());
    const QString soubor = volani.argumenty.text(QStringLiteral("--out"));
    if (const Stav ulozeno = uloz_pdf_faktury(db, *nastaveni, *id, soubor); !ulozeno)
        return volani.selhani(ulozeno.chyba());
    volani.hotovo(QStringLiteral("Uloženo: ") + soubor);
    return 0;
}

int faktura_prijata_seznam(Volani& volani)
{
    QList<Podminka> podminky = podminky_roku(volani);
    if (volani.argumenty.ma(QStringLiteral("--kniha")))
        podminky << Podminka{QStringLiteral("F.KNIHA = ?"), {volani.argumenty.cislo(QStringLiteral("--kniha"))}};
    return vypis_faktur(volani, select_faktur_prijatych(), podminky, QStringLiteral("ORDER BY F.DOKLAD"),
                        {QStringLiteral("DOKLAD"), cfa});
}

int faktura_prijata_import(Volani& volani)
{
    QSqlDatabase& db = volani.spojeni().db();
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    const auto rok = precti_hodnotu(db, *definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
    if (!rok)
        return volani.selhani(rok.chyba());
    // Book 1 unless --kniha is given. --datum, defaulting to today, is the receipt date used for
    // both preparing and saving.
    const int kniha = volani.argumenty.ma(QStringLiteral("--kniha")) ? volani.argumenty.cislo(QStringLiteral("--kniha")) : 1;
    const QDate prijato = volani.argumenty.datum(QStringLiteral("--datum"), QDate::currentDate());
    const auto pravidla = nacti_pravidla_importu(db, *definice);
    if (!pravidla)
        return volani.selhani(pravidla.chyba());
    auto import = priprav_import_isdoc(*pravidla, volani.argumenty.text(QStringLiteral("E-FAKTURA")), kniha, prijato);
    if (!import)
        return volani.selhani(import.chyba());
    // Without a window to ask in, what differs is told and the invoice is saved as computed.
    for (const QString& radek : rozdily_souctu(*import) + import->upozorneni)
        volani.chyby << radek << "\n";
    // The import is saved even after differences were reported; on success only its document
    // number is printed.
    const auto id = uloz_import_isdoc(db, *import, rok->text.toInt(), prijato);
    if (!id)
        return volani.selhani(id.chyba());
    volani.hotovo(import->faktura.doklad);
    return 0;
}
