/*
 * Describes the journal agenda over table UCTOVANO and its record dialog TForm77. pole_zapisu
 * builds the dialog's field list, and tform77 pairs that list with the blocking checks of
 * validuj_zapis_deniku. zapis opens the dialog for a new, copied or edited record and writes it
 * with vloz_zaznam or oprav_zaznam, returning the record's id or nothing. pridej_soucty adds a
 * panel under the grid whose debit and credit totals are requeried after every model reset.
 * ucetni_denik ties the columns, ordering, filter, template and these two hooks into one
 * PopisAgendy.
 */
#include "accounting/tform86.h"

#include "core/kalendar.h"
#include "accounting/zapis_deniku.h"
#include "core/cisla.h"
#include "core/sql_prikaz.h"
#include "db/chyba_db.h"
#include "db/tdm.h"
#include "db/zaznam.h"
#include "ui/detail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;
using F = FiltrAgendy::Druh;

// Fields marked this way carry an empty label in pole_zapisu; the label of the field before them
// names both, as in "PSČ, Obec".
PoleDetailu vedle(PoleDetailu pole)
{
    pole.vedle = true;
    return pole;
}

// Dates are optional by default; only ZUCTOVANO passes false.
PoleDetailu datum(const char* sloupec, const char* nazev, const char* popisek, bool volitelne = true)
{
    PoleDetailu pole = pole_detailu(sloupec, nazev, popisek, D::Datum);
    pole.volitelne = volitelne;
    return pole;
}

PoleDetailu castka(const char* sloupec, const char* nazev, const char* popisek)
{
    // Amounts are width 11 with two decimals, and an empty field counts as zero.
    PoleDetailu pole = pole_detailu(sloupec, nazev, popisek, D::Desetinne, 11);
    pole.desetinnych = 2;
    pole.prazdne = P::Nula;
    return pole;
}

QList<PoleDetailu> pole_zapisu()
{
    PoleDetailu mesic = pole_detailu("MESIC", "scMesic", "Účetní měsíc", D::Volba);
    // Value "0" gets the label "stav k 1.1.", and values 1–12 get the month names. The loop
    // appends a value for every m but a label only from m = 1, so both lists end with 13 aligned
    // entries.
    mesic.polozky << QStringLiteral("stav k 1.1.");
    for (int m = 0; m <= 12; ++m) {
        if (m > 0)
            mesic.polozky << nazev_mesice(m);
        mesic.hodnoty << QString::number(m);
    }
    PoleDetailu sekce = pole_detailu("KH_SEKCE", "scSekce", "Kontrolní hlášení – sekce", D::Volba);
    sekce.polozky = {QString(), QStringLiteral("A.1."), QStringLiteral("A.2."), QStringLiteral("A.3."),
                     QStringLiteral("A.4."), QStringLiteral("A.5."), QStringLiteral("B.1."), QStringLiteral("B.2."),
                     QStringLiteral("B.3.")};
    // The stored value is the section code itself, the same text that is shown.
    sekce.hodnoty = sekce.polozky;
    QList<PoleDetailu> pole{mesic,
                            ciselne_pole("ROK", "scRok", "Účetní rok", 4, P::Nula),
                            ciselne_pole("DAVKA", "scDavka", "Dávka", 6, P::Nula),
                            datum("ZUCTOVANO", "scZuctovani", "Zúčtování", false),
                            datum("VYSTAVENO", "scVystaveni", "Vystavení"),
                            datum("SPLATNO", "scSplatnost", "Splatnost"),
                            datum("PLNENI", "scDuzp", "DUZP"),
                            datum("PRIJATO", "scPrijeti", "Přijetí dokladu"),
                            ciselne_pole("DOKLAD", "scDoklad", "Doklad interní", 10, P::Nula),
                            pole_detailu("DOKLAD_DPH", "scDokladDph", "Doklad DPH", D::Text, 60),
                            pole_detailu("NAZEV1", "scNazev1", "Název", D::Text, 50),
                            pole_detailu("NAZEV2", "scNazev2", "", D::Text, 50),
                            pole_detailu("ULICE", "scUlice", "Ulice", D::Text, 50),
                            pole_detailu("PSC", "scPsc", "PSČ, Obec", D::Text, 5),
                            vedle(pole_detailu("OBEC", "scObec", "", D::Text, 50)),
                            pole_detailu("ICO", "scIco", "IČO, DIČ", D::Text, 8),
                            vedle(pole_detailu("DIC", "scDic", "", D::Text, 12)),
                            pole_detailu("BANKA_UCET", "scUcet", "Účet, Banka", D::Text, 20),
                            vedle(pole_detailu("BANKA_KOD", "scBanka", "", D::Text, 4))};
    // Builds three VAT groups, S1/Z1/D1/K1 through S3/Z3/D3/K3. Each group's rate field carries
    // the group label, and its base, tax and code sit beside it.
    for (int i = 1; i <= 3; ++i) {
        const QByteArray s = "S" + QByteArray::number(i), z = "Z" + QByteArray::number(i), d = "D" + QByteArray::number(i),
                         k = "K" + QByteArray::number(i);
        const QByteArray ns = "scSazba" + QByteArray::number(i), nz = "scZaklad" + QByteArray::number(i),
                         nd = "scDan" + QByteArray::number(i), nk = "scKod" + QByteArray::number(i);
        PoleDetailu sazba = pole_detailu(s.constData(), ns.constData(), "Sazba %, Základ, Daň, Kód", D::Desetinne, 2);
        // A rate has width 2 with one decimal.
        sazba.desetinnych = 1;
        sazba.prazdne = P::Nula;
        pole << sazba << vedle(castka(z.constData(), nz.constData(), "")) << vedle(castka(d.constData(), nd.constData(), ""))
             << vedle(ciselne_pole(k.constData(), nk.constData(), "", 3, P::Nula));
    }
    pole << sekce << ciselne_pole("KH_PREDMET", "scPredmet", "Předmět plnění", 3, P::Nula)
         << ciselne_pole("KH_REZIM", "scRezim", "Režim plnění", 1, P::Nula)
         << pole_detailu("KH_POMER", "scPomer", "Použit poměr", D::Zaskrtavatko)
         << pole_detailu("KH_44ZDPH", "sc44Zdph", "§ 44 ZDPH", D::Zaskrtavatko) << castka("KC_MD", "scKcMd", "Kč MD")
         << vedle(castka("KC_DAL", "scKcDal", "Kč DAL")) << ciselne_pole("SU", "scSu", "SU, AU", 3, P::Nula)
         << vedle(ciselne_pole("AU", "scAu", "", 3, P::Nula)) << ciselne_pole("ST", "scSt", "Stř., Výkon", 2, P::Nula)
         << vedle(ciselne_pole("VYKON", "scVykon", "", 3, P::Nula)) << pole_detailu("TEXT", "scText", "Text", D::Text, 100)
         << pole_detailu("CFA", "scFaktura", "Faktura", D::Text, 60)
         << ciselne_pole("KALK_JED", "scKalkJed", "Kalk. jedn.", 6, P::Nula);
    for (const auto& [sloupec, nazev, popisek] :
         {std::tuple{"NJ1", "scNj1", "NJ 1, NJ 2"}, std::tuple{"NJ2", "scNj2", ""}}) {
        PoleDetailu nj = pole_detailu(sloupec, nazev, popisek, D::Desetinne, 12);
        nj.desetinnych = 3;
        nj.prazdne = P::Nula;
        pole << (QByteArray(sloupec) == "NJ2" ? vedle(nj) : nj);
    }
    return pole;
}

std::optional<int> zapis(AgendaForm& agenda, int tag)
{
    // The unique_ptr deletes the dialog on every return path, including the early ones.
    std::unique_ptr<DetailDialog> dialog(tform77(&agenda));
    dialog->Tag = tag;
    // Every tag other than Opravit saves as a new record. Only Pridat starts from defaults; any
    // other such tag starts from the current record and inserts it as a copy.
    const bool novy = tag != DetailDialog::Opravit;
    if (tag == DetailDialog::Pridat) {
        // Defaults come from novy_zapis_deniku for today's date. If it fails, a warning is shown
        // and no dialog opens.
        const auto vychozi = novy_zapis_deniku(dm().dbData(), dm().tbGetDefHodnotu, QDate::currentDate());
        if (!vychozi) {
            QMessageBox::warning(&agenda, QStringLiteral("Tarvel"), vychozi.chyba());
            return std::nullopt;
        }
        dialog->nastav(*vychozi);
    } else {
        dialog->nastav(agenda.aktualni_zaznam());
    }
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    // The values to store are derived from the dialog values, whether the record is new, and the
    // current time.
    const QVariantMap hodnoty = k_ulozeni_zapisu(dialog->hodnoty(), novy, QDateTime::currentDateTime());
    const int id = agenda.aktualni_id();
    if (!novy) {
        // An edit rewrites row id of UCTOVANO and returns the same id. A failure warns and returns
        // nothing.
        if (const Stav opraveno = oprav_zaznam(dm().dbData(), QStringLiteral("UCTOVANO"), id, hodnoty); !opraveno) {
            QMessageBox::warning(&agenda, QStringLiteral("Tarvel"), opraveno.chyba());
            return std::nullopt;
        }
        return id;
    }
    // An insert returns the new row's id. A failure warns and returns nothing.
    const auto nove = vloz_zaznam(dm().dbData(), QStringLiteral("UCTOVANO"), hodnoty);
    if (!nove) {
        QMessageBox::warning(&agenda, QStringLiteral("Tarvel"), nove.chyba());
        return std::nullopt;
    }
    return *nove;
}

// "Kč MD" and "Kč DAL" of the lines the filter lets through, summed by the database whenever
// the list is read again.
void pridej_soucty(AgendaForm& agenda)
{
    auto* soucty = new QWidget(&agenda);
    soucty->setObjectName(QStringLiteral("pnSoucty"));
    auto* radek = new QHBoxLayout(soucty);
    auto* md = new QLabel(soucty);
    md->setObjectName(QStringLiteral("lbSoucetMd"));
    auto* dal = new QLabel(soucty);
    dal->setObjectName(QStringLiteral("lbSoucetDal"));
    radek->addWidget(md);
    radek->addWidget(dal);
    radek->addStretch();
    agenda.pridej_pod_mrizku(soucty);
    // The panel is the connection's context, so the connection ends with it. The lambda holds
    // agenda by reference, and agenda owns the panel.
    QObject::connect(agenda.model(), &QAbstractItemModel::modelReset, soucty, [&agenda, md, dal] {
        // Without an open database, the labels keep whatever they showed before.
        if (!Tdm::instance() || !dm().databaze_otevrena())
            return;
        // agenda.podminky() supplies the list's current conditions, so the totals cover exactly
        // the lines the filter lets through. COALESCE makes an empty result read 0 instead of
        // NULL.
        const SqlPrikaz prikaz = sestav_prikaz(
            QStringLiteral("SELECT COALESCE(SUM(KC_MD), 0), COALESCE(SUM(KC_DAL), 0) FROM UCTOVANO"), agenda.podminky(), {});
        QSqlQuery dotaz(dm().dbData());
        dotaz.prepare(prikaz.text);
        // Values are bound positionally, in the order sestav_prikaz produced them.
        for (const QVariant& h : prikaz.hodnoty)
            dotaz.addBindValue(h);
        if (!dotaz.exec() || !dotaz.next()) {
            // The error text replaces the debit label, and the credit label keeps its previous
            // text.
            md->setText(chyba_db(dotaz.lastError()).text);
            return;
        }
        md->setText(QStringLiteral("Kč MD: ") + format_castka(dotaz.value(0).toDouble()));
        dal->setText(QStringLiteral("Kč DAL: ") + format_castka(dotaz.value(1).toDouble()));
    });
}

} // namespace

DetailDialog* tform77(QWidget* rodic)
{
    const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
        // Fields are read by the object names given in pole_zapisu. Year and SU go through toInt,
        // so an empty field reaches the check as 0.
        validuj_zapis_deniku(text_na_float(d.text(QStringLiteral("scKcMd"))),
                             text_na_float(d.text(QStringLiteral("scKcDal"))), d.text(QStringLiteral("scRok")).toInt(),
                             d.text(QStringLiteral("scSu")).toInt(), blokujici);
    };
    return new DetailDialog(QStringLiteral("TForm77"), QStringLiteral("Záznam účetního deníku"), pole_zapisu(), validace,
                            rodic);
}

PopisAgendy ucetni_denik()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm86");
    p.titulek = QStringLiteral("Účetní deník");
    p.tabulka = QStringLiteral("UCTOVANO");
    p.select = QStringLiteral("SELECT * FROM UCTOVANO");
    // The newest document number comes first, and lines within one document follow ID.
    p.razeni = QStringLiteral("ORDER BY DOKLAD DESC, ID");
    p.sloupce = {sloupec_agendy("MESIC", "Měsíc", 50, FormatSloupce::Cislo),
                 sloupec_agendy("ROK", "Rok", 50, FormatSloupce::Cislo),
                 sloupec_agendy("DAVKA", "Dávka", 60, FormatSloupce::Cislo),
                 sloupec_agendy("DOKLAD", "Doklad", 70, FormatSloupce::Cislo),
                 sloupec_agendy("ZUCTOVANO", "Zúčtováno", 85),
                 sloupec_agendy("SU", "SU", 45, FormatSloupce::Cislo),
                 sloupec_agendy("AU", "AU", 45, FormatSloupce::Cislo),
                 sloupec_agendy("ST", "Stř.", 40, FormatSloupce::Cislo),
                 sloupec_agendy("VYKON", "Výkon", 50, FormatSloupce::Cislo),
                 sloupec_agendy("KC_MD", "Kč MD", 95, FormatSloupce::Castka),
                 sloupec_agendy("KC_DAL", "Kč DAL", 95, FormatSloupce::Castka),
                 sloupec_agendy("TEXT", "Text", 220),
                 sloupec_agendy("DOKLAD_DPH", "Doklad DPH", 100),
                 sloupec_agendy("KH_SEKCE", "KH", 45),
                 sloupec_agendy("PUVOD", "Původ", 60)};
    // The single filter matches DOKLAD by its "Obsahuje" kind, entered in a field named scDoklad.
    p.filtry = {filtr_agendy("scDoklad", "Doklad", F::Obsahuje, "DOKLAD")};
    p.sablona = QStringLiteral("uc_denik");
    p.kopirovat = true;
    // zapis writes add, copy and edit, and pridej_soucty adds the totals panel to the agenda.
    p.doklad = zapis;
    p.doplnit = pridej_soucty;
    return p;
}
