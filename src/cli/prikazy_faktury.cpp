#include "cli/prikazy_faktury.h"

#include "cli/prikaz.h"
#include "db/chyba_db.h"
#include "db/hodnoty.h"
#include "db/transakce.h"
#include "core/soubory.h"
#include "invoicing/faktury_vydane.h"
#include "invoicing/isdoc.h"
#include "invoicing/tisky_faktur.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString cfa = QStringLiteral("CFA");

QString castka(double hodnota)
{
    return QString::number(hodnota, 'f', 2);
}

QString radek_faktury(const QString& cislo, qint64 vs, const QDate& vystaveno, const QString& odberatel, double celkem,
                      double zbyva)
{
    return QStringLiteral("CFA=%1; VS=%2; D_VY=%3; ADR_NAZEV=%4; CELKEM=%5; ZBYVA_UHRADIT=%6")
        .arg(cislo, QString::number(vs), vystaveno.toString(QStringLiteral("d.M.yyyy")), odberatel, castka(celkem),
             castka(zbyva));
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
    QList<Podminka> podminky;
    if (volani.argumenty.ma(QStringLiteral("--rok"))) {
        const int rok = volani.argumenty.cislo(QStringLiteral("--rok"));
        podminky << Podminka{QStringLiteral("F.D_VY BETWEEN ? AND ?"), {QDate(rok, 1, 1), QDate(rok, 12, 31)}};
    }
    if (volani.argumenty.ma(QStringLiteral("--neuhrazene")))
        podminky << Podminka{QStringLiteral("F.ZBYVA_UHRADIT > 0"), {}};
    const SqlPrikaz prikaz = sestav_prikaz(select_faktur(), podminky, QStringLiteral("ORDER BY F.CFA"));
    QSqlDatabase& db = volani.spojeni().db();
    SpolecneCteni cteni(db);
    QSqlQuery dotaz(db);
    dotaz.prepare(prikaz.text);
    for (const QVariant& h : prikaz.hodnoty)
        dotaz.addBindValue(h);
    if (!dotaz.exec())
        return volani.selhani(chyba_db(dotaz.lastError()).text);
    while (dotaz.next())
        volani.vystup << radek_faktury(dotaz.value(QStringLiteral("CFA")).toString(),
                                       dotaz.value(QStringLiteral("VS")).toLongLong(),
                                       dotaz.value(QStringLiteral("D_VY")).toDate(),
                                       dotaz.value(QStringLiteral("ADR_NAZEV")).toString(),
                                       dotaz.value(QStringLiteral("CELKEM")).toDouble(),
                                       dotaz.value(QStringLiteral("ZBYVA_UHRADIT")).toDouble())
                      << "\n";
    return 0;
}

int faktura_qr(Volani& volani)
{
    const auto f = faktura(volani);
    if (!f)
        return volani.selhani(f.chyba());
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
