/*
 * Filter definitions for the issued-invoice, received-invoice and cash-document lists, all built
 * from one plain constructor. Helpers add search fields, dated ranges switched on by a check box,
 * and choice lists whose entries map to SQL conditions. The three public functions put these
 * together in the order the lists show them. The payment choice is offered only for the two
 * invoice lists.
 */
#include "invoicing/filtry_faktur.h"

#include "core/pole_detailu.h"

namespace {

using D = FiltrAgendy::Druh;

// The plain filter every other builder starts from. The name and column are taken as Latin-1 and
// the caption as UTF-8, so Czech captions such as "Úhrada" survive.
FiltrAgendy filtr(const char* nazev, const char* popisek, D druh, const char* sloupec)
{
    FiltrAgendy f;
    f.nazev = QString::fromLatin1(nazev);
    f.popisek = QString::fromUtf8(popisek);
    f.druh = druh;
    f.sloupec = QString::fromLatin1(sloupec);
    return f;
}

// A search field: Enter edits the invoice found.
FiltrAgendy hledani(const char* nazev, const char* popisek, const char* sloupec, QStringList dalsi = {})
{
    // Matches text anywhere in the column. The further columns in dalsi are offered to the same
    // typed text.
    FiltrAgendy f = filtr(nazev, popisek, D::Obsahuje, sloupec);
    f.dalsi_sloupce = std::move(dalsi);
    f.hledani = true;
    return f;
}

// A check box and the range it turns on.
QList<FiltrAgendy> obdobi(const char* nazev, const char* popisek, const char* sloupec, const QDate& od, const QDate& do_)
{
    // The check box has no column of its own. It only switches the two dates on or off.
    FiltrAgendy zapnuto = filtr(nazev, popisek, D::Zaskrtnuti, "");
    // The range ends take the check box's name plus "Od" and "Do". For example, "scDVy" gives
    // "scDVyOd" and "scDVyDo", so each name stays unique while both ends filter the same column.
    FiltrAgendy zacatek = filtr((QByteArray(nazev) + "Od").constData(), "", D::Od, sloupec);
    FiltrAgendy konec = filtr((QByteArray(nazev) + "Do").constData(), "", D::Do, sloupec);
    // Defaults are written in the date format the detail fields use, so the dates can be read back
    // from the field.
    zacatek.vychozi = od.toString(QString::fromLatin1(format_data_pole));
    konec.vychozi = do_.toString(QString::fromLatin1(format_data_pole));
    for (FiltrAgendy* f : {&zacatek, &konec}) {
        f->datum = true;
        // Both ends depend on the check box by its name, so unchecking it turns off the whole
        // range.
        f->zavisi_na = zapnuto.nazev;
    }
    return {zapnuto, zacatek, konec};
}

// Entries and conditions are paired by index, so both lists must have the same length.
FiltrAgendy volba(const char* nazev, const char* popisek, const QStringList& polozky, const QStringList& podminky)
{
    FiltrAgendy f = filtr(nazev, popisek, D::Volba, "");
    f.polozky = polozky;
    f.podminky = podminky;
    // The first entry is the default. In uhrazene and zauctovane its condition is empty, which
    // means no condition.
    f.vychozi = polozky.constFirst();
    return f;
}

FiltrAgendy uhrazene()
{
    // "Uhrazené" takes ZBYVA_UHRADIT<=0, so overpaid invoices count as paid too.
    return volba("scfUhrazene", "Úhrada", {QStringLiteral("Všechny"), QStringLiteral("Uhrazené"), QStringLiteral("Neuhrazené")},
                 {QString(), QStringLiteral("ZBYVA_UHRADIT<=0"), QStringLiteral("ZBYVA_UHRADIT>0")});
}

FiltrAgendy zauctovane()
{
    // Invoices with UCT_DOKLAD NULL count as unposted. -1 marks invoices that should not be
    // posted, which "Nezaúčtované" therefore leaves out.
    return volba("scfZauctovane", "Zaúčtování",
                 {QStringLiteral("Všechny"), QStringLiteral("Zaúčtované"), QStringLiteral("Nezaúčtované"),
                  QStringLiteral("Neúčtovat")},
                 {QString(), QStringLiteral("UCT_DOKLAD>0"), QStringLiteral("(UCT_DOKLAD=0 OR UCT_DOKLAD IS NULL)"),
                  QStringLiteral("UCT_DOKLAD=-1")});
}

} // namespace

QList<FiltrAgendy> filtry_faktur(const QDate& od, const QDate& do_)
{
    // Starts with, on the number cast to text: "2" finds customers 2, 21 and 200 but not 12.
    FiltrAgendy cislo = filtr("scfAdresyCislo", "#", D::Zacina, "CAST(A.CISLO AS VARCHAR(11))");
    cislo.cislo = true;
    cislo.napoveda = QStringLiteral("Číslo odběratele v adresáři");
    // The caption promises the variable symbol too, which is usually the number's digits.
    FiltrAgendy faktura = hledani("scfCfa", "# faktury nebo VS", "CFA", {QStringLiteral("CAST(F.VS AS VARCHAR(20))")});
    // Only these characters can be typed into the invoice search field.
    faktura.znaky = QStringLiteral("[0-9A-Za-z/-]");

    // The customer name search also looks in ADR_ICO, so one field finds a customer by name or by
    // company number.
    QList<FiltrAgendy> filtry{cislo, hledani("scFiltrAdrNazev", "Odběratel, IČO", "ADR_NAZEV", {QStringLiteral("ADR_ICO")}),
                              hledani("scFiltrInterniPoznamka", "Interní poznámka", "INTERNI_POZNAMKA"), faktura};
    // Both date ranges start from the same od .. do_ and can be switched on separately.
    filtry << obdobi("scDVy", "Vystaveno", "D_VY", od, do_) << obdobi("scDPl", "Plnění", "D_PL", od, do_);
    filtry << uhrazene() << zauctovane();
    return filtry;
}

QList<FiltrAgendy> filtry_faktur_prijatych(const QDate& od, const QDate& do_)
{
    // Equal, not contains: book 1 does not also match books 10 or 11.
    FiltrAgendy kniha = filtr("scfKniha", "Kniha", D::Rovno, "KNIHA");
    kniha.cislo = true;
    kniha.vychozi = QStringLiteral("0");
    // The book filter is fixed, and "0" is its default.
    kniha.pevny = true;
    kniha.napoveda = QStringLiteral("Číslo knihy přijatých faktur, 0 všechny knihy");
    // Contains, not starts with: "2" finds suppliers 2, 12 and 20.
    FiltrAgendy cislo = filtr("scfAdresyCislo", "#", D::Obsahuje, "CAST(A.CISLO AS VARCHAR(11))");
    cislo.cislo = true;
    cislo.napoveda = QStringLiteral("Číslo dodavatele v adresáři");

    // The order here is the received list's own: book, payment, supplier name, supplier number,
    // note, and the search over our document number, VS and the supplier's number.
    QList<FiltrAgendy> filtry{kniha, uhrazene(),
                              hledani("scFiltrAdrNazev", "Dodavatel, IČO", "ADR_NAZEV", {QStringLiteral("ADR_ICO")}), cislo,
                              hledani("scFiltrInterniPoznamka", "Poznámka, předmět", "INTERNI_POZNAMKA",
                                      {QStringLiteral("F.POZNAMKA")}),
                              hledani("scfDoklad", "Doklad, # faktury, VS", "DOKLAD",
                                      {QStringLiteral("CAST(F.VS AS VARCHAR(20))"), QStringLiteral("CFA")})};
    filtry << obdobi("scDVy", "Přijetí dokladu", "D_VY", od, do_) << obdobi("scDPl", "Plnění", "D_PL", od, do_);
    filtry << zauctovane();
    return filtry;
}

QList<FiltrAgendy> filtry_pokladny(const QDate& od, const QDate& do_)
{
    // Starts with, as for issued invoices; only the received list searches partner numbers with
    // contains.
    FiltrAgendy cislo = filtr("scfAdresyCislo", "#", D::Zacina, "CAST(A.CISLO AS VARCHAR(11))");
    cislo.cislo = true;
    cislo.napoveda = QStringLiteral("Číslo partnera v adresáři");
    // The address book has a note of its own: the document's is named with its table.
    QList<FiltrAgendy> filtry{cislo, hledani("scFiltrAdrNazev", "Odběratel, IČO", "P.ADR_NAZEV", {QStringLiteral("P.ADR_ICO")}),
                              hledani("scfPoznamka", "Interní poznámka", "P.POZNAMKA"),
                              hledani("scfEvidCislo", "Evidenční číslo", "P.CISLO")};
    // The columns carry the P. prefix of the cash table, so these filters only work in a query
    // that uses that alias.
    filtry << obdobi("scDVy", "Vystaveno", "P.D_VY", od, do_) << obdobi("scDPl", "Plnění", "P.D_PL", od, do_);
    // No payment choice here: cash documents have no amount left to pay.
    filtry << zauctovane();
    return filtry;
}
