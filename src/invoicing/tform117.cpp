/*
 * Builds the stock movements browse over POHYBY with eleven sort choices and an edit-only detail.
 * The Opravit tag goes to oprav_pohyb, which opens TForm118 from vytvor_tform118 and saves only
 * the dialog's editable values through uloz_upravu_pohybu. The card's name, period, quantity and
 * prices appear in that dialog only as label text. A "Stav skladu" button added on opening shows
 * TFStavSkladu, which previews the stock balance at a chosen date for one material group or for
 * all of them.
 */
#include "invoicing/tform117.h"

#include "core/cisla.h"
#include "db/tdm.h"
#include "invoicing/sklad.h"
#include "invoicing/tform113.h"
#include "report/sestava.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/nahled.h"
#include "ui/okna.h"
#include "ui/pole_data.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;
using F = FiltrAgendy::Druh;
using S = FormatSloupce;

// Pairs a caption with its sort clause. For example, ("Nomenklatura - Datum", "NOMENKLATURA,
// DATUM") gives "ORDER BY NOMENKLATURA, DATUM". The caption is decoded as UTF-8 because it carries
// Czech letters; the column list is plain Latin-1.
RazeniAgendy razeni(const char* titulek, const char* sloupce)
{
    return {QString::fromUtf8(titulek), QStringLiteral("ORDER BY ") + QString::fromLatin1(sloupce)};
}

// The card's data the dialog shows and never writes: caption and the row's column.
struct UdajKarty {
    // objectName of the heading field that vytvor_tform118 creates for this entry and later finds
    // again by this name.
    const char* nazev;
    const char* popisek;
    // Key into the movement's row map whose value follows the caption.
    const char* sloupec;
    // True makes text_udaje format the value with format_castka instead of as a plain number or
    // text.
    bool castka;
};

// One table drives both steps in vytvor_tform118: creating the nine headings at the top of the
// dialog, in this order, and writing "caption: value" into them once the dialog has been filled.
constexpr UdajKarty udaje_karty[] = {
    {"lbNazev", "Název", "NAZEV", false},          {"lbObdobi", "Účetní měsíc", "UCETNI_OBDOBI", false},
    {"lbSklad", "Sklad", "SKLAD", false},          {"lbMatSk", "Mat. skupina", "MAT_SK", false},
    {"lbNomenklatura", "Nomenklatura", "NOMENKLATURA", false}, {"lbMj", "MJ", "MJ", false},
    {"lbMnozstvi", "Množství", "MNOZSTVI", false}, {"lbCena", "Skladová cena", "CENA", true},
    {"lbCelkem", "Cena celkem", "CELKEM_KC", true},
};

// A null value shows nothing after the caption. Amounts go through format_castka. Any other double
// goes through text_cisla with -1 and true. Everything else is shown as its string with
// surrounding spaces trimmed.
QString text_udaje(const UdajKarty& u, const QVariant& hodnota)
{
    if (hodnota.isNull())
        return {};
    if (u.castka)
        return format_castka(hodnota.toDouble());
    if (hodnota.typeId() == QMetaType::Double)
        return text_cisla(hodnota.toDouble(), -1, true);
    return hodnota.toString().trimmed();
}

// Acts only for the Opravit tag with a current row whose id is above 0; any other tag, or no row,
// gives nullopt without opening anything. It returns the id only after a successful save. A cancel
// gives nullopt, and a failed save gives nullopt after a warning.
std::optional<int> oprav_pohyb(AgendaForm& agenda, int tag)
{
    const int id = agenda.aktualni_id();
    if (tag != DetailDialog::Opravit || id <= 0)
        return std::nullopt;
    // If the rules cannot be read, default rules are used instead, so the dialog still opens; only
    // the indication captions then come from the defaults.
    const PravidlaSkladu pravidla = pravidla_skladu_firmy().nebo({});
    // The dialog has the agenda as its parent, but the unique_ptr deletes it when this function
    // returns on any path.
    std::unique_ptr<DetailDialog> dialog(vytvor_tform118(agenda.aktualni_zaznam(), pravidla, &agenda));
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    // Only the dialog's field values are saved; the card data shown in the headings is never part
    // of them.
    if (const Stav ulozeno = uloz_upravu_pohybu(dm().dbData(), id, dialog->hodnoty()); !ulozeno) {
        QMessageBox::warning(&agenda, QStringLiteral("Tarvel"), ulozeno.chyba());
        return std::nullopt;
    }
    return id;
}

} // namespace

// The fields come in a fixed order: the headings, then the editable movement fields, then the sale
// price and VAT percent as decimals with empty stored as null, then IND_1 to IND_4. The dialog has
// no validation callback.
DetailDialog* vytvor_tform118(const QVariantMap& pohyb, const PravidlaSkladu& pravidla, QWidget* rodic)
{
    QList<PoleDetailu> pole;
    for (const UdajKarty& u : udaje_karty)
        pole << nadpis(u.nazev, "");
    pole << pole_detailu("DATUM", "scDatum", "Datum", D::Datum) << ciselne_pole("DOKLAD", "scDoklad", "Doklad", 8, P::Null)
         << ciselne_pole("POHYB", "scPohyb", "Pohyb", 2, P::Null)
         << kod_s_nulami(ciselne_pole("STREDISKO", "scStredisko", "Středisko", 2, P::Null))
         << ciselne_pole("VYKON", "scVykon", "Výkon", 3, P::Null)
         << pole_detailu("DOD_LIST", "scDodList", "Dodací list", D::Text, 12)
         << pole_detailu("TEXT", "scText", "Text", D::Text, 30)
         << ciselne_pole("ODBERATEL", "scOdberatel", "Odběratel", 5, P::Null)
         << ciselne_pole("ODB_MISTO", "scOdbMisto", "Odběrné místo", 3, P::Null)
         << pole_detailu("ADR1", "scAdr1", "Odběratel název", D::Text, 30)
         << pole_detailu("ADR2", "scAdr2", "Kontakt", D::Text, 30) << pole_detailu("ADR3", "scAdr3", "Ulice", D::Text, 30)
         << pole_detailu("ADR4", "scAdr4", "PSČ a obec", D::Text, 30);
    PoleDetailu prodejni = pole_detailu("PRODEJNI_CENA_BEZ_DPH", "scProdejniBezDph", "Prodejní bez DPH", D::Desetinne, 9);
    prodejni.prazdne = P::Null;
    PoleDetailu dph = pole_detailu("PROCENTO_DPH", "scProcentoDph", "% DPH", D::Desetinne, 3);
    dph.prazdne = P::Null;
    pole << prodejni << dph;
    for (int i = 1; i <= 4; ++i) {
        // Built blank, then named per index. For example, i = 3 gives column IND_3, object name
        // scInd3, and a caption from popisek_indikace(pravidla, 3).
        PoleDetailu indikace = ciselne_pole("", "", "", 6, P::Null);
        indikace.sloupec = QStringLiteral("IND_%1").arg(i);
        indikace.nazev = QStringLiteral("scInd%1").arg(i);
        indikace.popisek = popisek_indikace(pravidla, i);
        pole << indikace;
    }
    auto* dialog = new DetailDialog(QStringLiteral("TForm118"), QStringLiteral("Pohyb"), pole, {}, rodic);
    // The same Opravit tag that oprav_pohyb requires before it opens the dialog.
    dialog->Tag = DetailDialog::Opravit;
    dialog->nastav(pohyb);
    // Entries whose field is not found, or is not a QLabel, are skipped, because qobject_cast
    // returns null for both.
    for (const UdajKarty& u : udaje_karty)
        if (auto* popisek = qobject_cast<QLabel*>(dialog->pole(QString::fromLatin1(u.nazev))))
            popisek->setText(QString::fromUtf8(u.popisek) + QStringLiteral(": ")
                             + text_udaje(u, pohyb.value(QString::fromLatin1(u.sloupec))));
    return dialog;
}

PopisAgendy prohlizeni_pohybu()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm117");
    p.titulek = QStringLiteral("Prohlížení pohybů");
    p.tabulka = QStringLiteral("POHYBY");
    p.select = QStringLiteral("SELECT * FROM POHYBY");
    // The first choice, ID DESC, lists the newest rows first and is also the default sort set
    // below.
    p.razeni_volby = {
        razeni("NETŘÍDĚNO", "ID DESC"),
        razeni("Účetní období - Sklad - Nomenklatura - Pohyb - Výkon", "UCETNI_OBDOBI, SKLAD, NOMENKLATURA, POHYB, VYKON"),
        razeni("Účetní období - Nomenklatura - Pohyb - Výkon", "UCETNI_OBDOBI, NOMENKLATURA, POHYB, VYKON"),
        razeni("Sklad - Nomenklatura - Účetní období - Pohyb - Výkon", "SKLAD, NOMENKLATURA, UCETNI_OBDOBI, POHYB, VYKON"),
        razeni("Nomenklatura - Pohyb - Účetní období", "NOMENKLATURA, POHYB, UCETNI_OBDOBI"),
        razeni("Nomenklatura - Účetní období - Pohyb", "NOMENKLATURA, UCETNI_OBDOBI, POHYB"),
        razeni("Výkon - Účetní období - Nomenklatura - Sklad", "VYKON, UCETNI_OBDOBI, NOMENKLATURA, SKLAD"),
        razeni("Nomenklatura - Datum", "NOMENKLATURA, DATUM"),
        razeni("Odběratel - Účetní období - Nomenklatura - Pohyb", "ODBERATEL, UCETNI_OBDOBI, NOMENKLATURA, POHYB"),
        razeni("Účetní období - Materiálová skupina - Pohyb", "UCETNI_OBDOBI, MAT_SK, POHYB"),
        razeni("Materiálová skupina - Pohyb - Nomenklatura", "MAT_SK, POHYB, NOMENKLATURA"),
    };
    p.razeni = p.razeni_volby.first().razeni;
    p.sloupce = {
        sloupec_agendy("UCETNI_OBDOBI", "Úč. obd.", 60, S::Cislo), sloupec_agendy("POHYB", "Pohyb", 50, S::Cislo),
        sloupec_agendy("DATUM", "Datum", 80, S::Datum), sloupec_agendy("SKLAD", "Sklad", 50, S::Cislo),
        sloupec_agendy("MAT_SK", "Mat. sk.", 60, S::Cislo), sloupec_agendy("NOMENKLATURA", "Nomenklatura", 110),
        sloupec_agendy("NAZEV", "Název", 200), sloupec_agendy("MJ", "MJ", 50), sloupec_agendy("DOKLAD", "Doklad", 70, S::Cislo),
        sloupec_agendy("MNOZSTVI", "Množství", 80, S::Cislo), sloupec_agendy("CENA", "Cena", 90, S::Castka),
        sloupec_agendy("CELKEM_KC", "Cena celkem", 100, S::Castka),
        sloupec_agendy("STREDISKO", "Středisko", 70, S::Stredisko), sloupec_agendy("VYKON", "Výkon", 50, S::Cislo),
        sloupec_agendy("TEXT", "Text", 200), sloupec_agendy("STAV_MNO", "Stav množ.", 80, S::Cislo),
        sloupec_agendy("STAV_KC", "Stav Kč", 100, S::Castka), sloupec_agendy("IND_1", "Indikace 1", 70, S::Cislo),
        sloupec_agendy("IND_2", "Indikace 2", 70, S::Cislo), sloupec_agendy("IND_3", "Indikace 3", 70, S::Cislo),
        sloupec_agendy("IND_4", "Indikace 4", 70, S::Cislo), sloupec_agendy("DOD_LIST", "Dod. list", 100),
        sloupec_agendy("ODBERATEL", "Odběratel", 70, S::Cislo), sloupec_agendy("ODB_MISTO", "Odb. místo", 70, S::Cislo),
        sloupec_agendy("ADR1", "Odběratel název", 200), sloupec_agendy("ADR2", "Kontakt", 150),
        sloupec_agendy("ADR3", "Ulice", 150), sloupec_agendy("ADR4", "PSČ a obec", 150),
        sloupec_agendy("PRODEJNI_CENA_BEZ_DPH", "Prod. cena bez", 100, S::Castka),
        sloupec_agendy("PROCENTO_DPH", "% DPH", 60, S::Cislo), sloupec_agendy("CIS_FA", "Číslo faktury", 100),
        sloupec_agendy("POLOZKA_UCETNICTVI", "Položka úč.", 80, S::Cislo),
    };
    p.filtry = {ciselny_filtr("scSklad", "Sklad", F::Rovno, "SKLAD"), ciselny_filtr("scMatSk", "Mat. skupina", F::Rovno, "MAT_SK"),
                filtr_agendy("scNomenklatura", "Nomenklatura", F::Obsahuje, "NOMENKLATURA"),
                filtr_agendy("scNazev", "Název", F::Obsahuje, "NAZEV")};
    // Goes together with oprav_pohyb, which ignores every tag except Opravit.
    p.jen_oprava = true;
    p.doklad = oprav_pohyb;
    p.doplnit = [](AgendaForm& agenda) {
        QAction* stav = vytvor_akci(&agenda, QStringLiteral("acStavSkladu"), QStringLiteral("Stav skladu"),
                                    QStringLiteral("Množství a hodnota skladových karet k datu"));
        agenda.pridej_tlacitko(stav);
        // The lambda captures the agenda by reference. This holds because the agenda is also the
        // connection's context object, so Qt drops the connection when the agenda is destroyed.
        QObject::connect(stav, &QAction::triggered, &agenda, [&agenda] {
            TFStavSkladu dialog(&agenda);
            dialog.exec();
        });
    };
    return p;
}

TFStavSkladu::TFStavSkladu(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("FStavSkladu"));
    setWindowTitle(QStringLiteral("Stav skladu"));
    scDatum = new PoleData(this);
    scDatum->setObjectName(QStringLiteral("scDatum"));
    // The balance date starts at the working date. An invalid date is refused in sestava() before
    // anything is read.
    scDatum->setDate(pracovni_datum());
    // At most 32767; an empty field means all material groups, as the tooltip tells the user.
    scSkupina = pole_meze(this, QStringLiteral("scSkupina"), 32767);
    scSkupina->setToolTip(QStringLiteral("Prázdné: všechny materiálové skupiny"));
    auto* pole = new QFormLayout;
    pole->addRow(QStringLiteral("Stav k datu"), scDatum);
    pole->addRow(QStringLiteral("Materiálová skupina"), scSkupina);

    acNahled = vytvor_akci(this, QStringLiteral("acNahled"), QStringLiteral("Náhled"),
                           QStringLiteral("Stav skladových karet k datu s možností tisku"));
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    connect(acNahled, &QAction::triggered, this, [this] {
        // The preview gets a callable instead of a finished report. A failure from sestava(), such
        // as an invalid date or unreadable rules, comes back as the preview's error, and
        // ukaz_chybu shows it.
        ukaz_chybu(this, nahled_sestavy(QStringLiteral("za_stav_skladu"), [this] { return sestava(); }, this).chyba());
    });
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(tlacitko_akce(acNahled, this, QSize(140, 32)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(140, 32)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(pole);
    rozlozeni->addLayout(tlacitka);
}

Vysledek<Sestava> TFStavSkladu::sestava() const
{
    const QDate datum = scDatum->date();
    if (!datum.isValid())
        return Chyba{QStringLiteral("Zadejte platné datum.")};
    // Unreadable rules end the report with their error. Otherwise their vydej_zacina is passed on
    // together with the accounting year and the templates folder.
    ZKUS_PRIRAD(const PravidlaSkladu pravidla, pravidla_skladu_firmy());
    return sestava_stavu_skladu(dm().dbData(), dm().slozka_sablon, dm().ucetni_rok, pravidla.vydej_zacina, datum,
                                mez_pole(scSkupina));
}
