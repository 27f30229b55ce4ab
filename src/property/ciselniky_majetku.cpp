/*
 * Declares the property agendas as PopisAgendy values and provides the dialog helpers they share.
 * The rooms, persons and groups codebooks all come from one builder, ciselnik. It pairs a
 * number-and-name grid with DialogCiselniku. Under that grid it adds a list of DHIM items whose
 * given column holds the current row's number. The disposed register and the posting prescription
 * are declared column by column, and their dialogs reuse cele_pole, pole_castky, cislo_pole and
 * pocitej_celkem. Validation calls the check functions declared in property/ddm.h. A non-number
 * typed into a field arrives there as -1, so it fails their range checks.
 */
#include "property/ciselniky_majetku.h"

#include "core/cisla.h"
#include "core/zaokrouhleni.h"
#include "db/tdm.h"
#include "property/ddm.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/nahled.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <cstring>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QHeaderView>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;
using F = FiltrAgendy::Druh;
using S = FormatSloupce;

// A row of a codebook: a new or copied one takes the number after the highest, so the user
// only names it.
class DialogCiselniku : public DetailDialog {
public:
    // The dialog has two fields. The first is the number, limited to cislic digits. The second is
    // the name column, captioned "Jméno" only when that column is JMENO (the persons codebook) and
    // "Název" otherwise.
    DialogCiselniku(const QString& trida, const QString& titulek, const QString& tabulka, const char* sloupec_nazvu,
                    int cislic, QWidget* rodic)
        : DetailDialog(trida, titulek,
                       {ciselne_pole("CISLO", "scCislo", "Číslo", cislic, P::Nula),
                        pole_detailu(sloupec_nazvu, "scNazev", std::strcmp(sloupec_nazvu, "JMENO") == 0 ? "Jméno" : "Název",
                                     D::Text, 25)},
                       [tabulka](const DetailDialog& d, QStringList& blokujici, QStringList&) {
                           // When editing, the number the record was loaded with is passed, so
                           // kontrola_ciselniku skips the duplicate test while that number stays
                           // unchanged. A new or copied row passes no number and is always tested.
                           const std::optional<int> puvodni =
                               d.Tag == Opravit ? std::optional<int>(d.puvodni().value(QStringLiteral("CISLO")).toInt())
                                                : std::nullopt;
                           const auto zpravy = kontrola_ciselniku(dm().dbData(), tabulka, d.text(QStringLiteral("scNazev")),
                                                                  cislo_pole(d, "scCislo"), puvodni);
                           // A failed database check is added to the blocking messages as well, so
                           // the row cannot be saved when the duplicate test could not run.
                           blokujici << (zpravy ? *zpravy : QStringList{zpravy.chyba()});
                       },
                       rodic),
          tabulka_(tabulka)
    {
    }

protected:
    void showEvent(QShowEvent* udalost) override
    {
        // The number is filled once per dialog and only for a new or copied row, so showing the
        // dialog again keeps what the user has typed. Example: a highest CISLO of 7 puts 8 into
        // the field, over a copied row's number. If the highest number cannot be read, the field
        // keeps its value.
        if (Tag != Opravit && !cislo_dano_) {
            cislo_dano_ = true;
            if (const auto cislo = dalsi_cislo_ciselniku(dm().dbData(), tabulka_)) {
                QVariantMap zaznam = hodnoty();
                zaznam.insert(QStringLiteral("CISLO"), *cislo);
                nastav(zaznam);
            }
        }
        DetailDialog::showEvent(udalost);
    }

private:
    // The codebook's table, queried for the next number and for duplicates.
    QString tabulka_;
    bool cislo_dano_ = false;
};

// The items of small property that refer to the codebook's current row, under its grid.
void polozky_pod_mrizkou(AgendaForm& agenda, const char* sloupec_polozky)
{
    // A read-only grid of DHIM rows. Its query names the column sloupec_polozky, and every caller
    // here passes that as a literal.
    auto* mrizka = new QTableView(&agenda);
    mrizka->setObjectName(QStringLiteral("grPolozky"));
    mrizka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mrizka->setSelectionBehavior(QAbstractItemView::SelectRows);
    mrizka->verticalHeader()->hide();
    mrizka->horizontalHeader()->setStretchLastSection(true);
    auto* model = new ModelAgendy(mrizka);
    model->nastav_sloupce({sloupec_agendy("CISLO", "Číslo", 110), sloupec_agendy("NAZEV", "Název", 200),
                           sloupec_agendy("KUSY", "Kusů", 60, S::Cislo), sloupec_agendy("CENA", "Cena/kus", 90, S::Castka),
                           sloupec_agendy("CELKEM", "Celkem", 100, S::Castka),
                           sloupec_agendy("STRED", "Středisko", 70, S::Stredisko)});
    mrizka->setModel(model);
    agenda.pridej_pod_mrizku(mrizka);
    const QString sql = QStringLiteral("SELECT * FROM DHIM WHERE %1 = ? ORDER BY CISLO").arg(QString::fromLatin1(sloupec_polozky));
    // Re-queried on each change of the codebook's current row. An id of 0 or less binds -1, which
    // matches only items whose column holds -1. The grid is the connection's context, so the
    // connection ends when the grid is destroyed.
    QObject::connect(&agenda, &AgendaForm::radek_zmenen, mrizka, [&agenda, model, sql](int id) {
        QSqlQuery dotaz(dm().dbData());
        dotaz.prepare(sql);
        dotaz.addBindValue(id > 0 ? agenda.aktualni_zaznam().value(QStringLiteral("CISLO")) : QVariant(-1));
        dotaz.exec();
        model->setQuery(std::move(dotaz));
    });
}

// The const char* arguments are captured by the detail and doplnit lambdas and used after this
// call returns, so they must outlive the description. Every caller in this file passes string
// literals.
PopisAgendy ciselnik(const char* trida, const char* titulek, const char* tabulka, const char* sloupec_nazvu,
                     const char* popisek_nazvu, const char* trida_detailu, const char* titulek_detailu, int cislic,
                     const char* sloupec_polozky)
{
    PopisAgendy p;
    p.trida = QString::fromLatin1(trida);
    p.titulek = QString::fromUtf8(titulek);
    p.tabulka = QString::fromLatin1(tabulka);
    p.select = QStringLiteral("SELECT * FROM ") + p.tabulka;
    p.razeni = QStringLiteral("ORDER BY CISLO");
    p.sloupce = {sloupec_agendy("CISLO", "Číslo", 70, S::Cislo), sloupec_agendy(sloupec_nazvu, popisek_nazvu, 250)};
    p.filtry = {ciselny_filtr("scCisloFiltr", "Číslo", F::Rovno, "CISLO"),
                filtr_agendy("scNazevFiltr", popisek_nazvu, F::Obsahuje, sloupec_nazvu)};
    // A copy is not opened as Opravit, so DialogCiselniku gives it the next free number when it is
    // shown.
    p.kopirovat = true;
    p.detail = [=](QWidget* rodic) {
        return new DialogCiselniku(QString::fromLatin1(trida_detailu), QString::fromUtf8(titulek_detailu),
                                   QString::fromLatin1(tabulka), sloupec_nazvu, cislic, rodic);
    };
    p.doplnit = [sloupec_polozky](AgendaForm& agenda) { polozky_pod_mrizkou(agenda, sloupec_polozky); };
    return p;
}

} // namespace

// An integer field that stores 0 when left empty and shows "0" on a new record.
PoleDetailu cele_pole(const char* sloupec, const char* nazev, const char* popisek, int cislic)
{
    return ciselne_pole(sloupec, nazev, popisek, cislic, P::Nula, "0");
}

PoleDetailu pole_castky(const char* sloupec, const char* nazev, const char* popisek, int cislic)
{
    // Two decimals, empty stored as zero, and the default written with a decimal comma as the user
    // types it.
    PoleDetailu p = pole_detailu(sloupec, nazev, popisek, D::Desetinne, cislic);
    p.desetinnych = 2;
    p.prazdne = P::Nula;
    p.vychozi = QStringLiteral("0,00");
    return p;
}

// The dialog must hold line edits named scKusy, scCena and scCelkem, because the casts are not
// checked. The total is recomputed only when pieces or price change, so a record opened for
// editing shows its stored total until one of them is edited.
void pocitej_celkem(DetailDialog& dialog)
{
    auto* kusy = qobject_cast<QLineEdit*>(dialog.pole(QStringLiteral("scKusy")));
    auto* cena = qobject_cast<QLineEdit*>(dialog.pole(QStringLiteral("scCena")));
    auto* celkem = qobject_cast<QLineEdit*>(dialog.pole(QStringLiteral("scCelkem")));
    celkem->setReadOnly(true);
    celkem->setFocusPolicy(Qt::NoFocus);
    const auto spocitej = [kusy, cena, celkem] {
        // The product is rounded to haléře before printing. Example: 3 pieces at "12,50" give
        // 37.5, and the field shows "37,50".
        const double soucin = zaokrouhli_na_halere(cislo_z_cislic(kusy->text()) * text_na_float(cena->text()));
        celkem->setText(desetinna_carka(QString::number(soucin, 'f', 2)));
    };
    QObject::connect(kusy, &QLineEdit::textChanged, celkem, spocitej);
    QObject::connect(cena, &QLineEdit::textChanged, celkem, spocitej);
}

void pridej_tisk(AgendaForm& agenda, const char* sablona, const char* vychozi_nadpis)
{
    auto* scSumarni = new QCheckBox(QStringLiteral("Sumární sestava"), agenda.pnHlavicka);
    scSumarni->setObjectName(QStringLiteral("scSumarni"));
    auto* scNadpis = new QLineEdit(agenda.pnHlavicka);
    scNadpis->setObjectName(QStringLiteral("scNadpis"));
    scNadpis->setPlaceholderText(QStringLiteral("Nadpis sestavy"));
    scNadpis->setToolTip(QStringLiteral("Nadpis sestavy"));
    // The header panel's layout must be a QHBoxLayout, because the cast is not checked.
    auto* radek = qobject_cast<QHBoxLayout*>(agenda.pnHlavicka->layout());
    radek->addWidget(scSumarni);
    radek->addWidget(scNadpis);
    auto* acTisk = vytvor_akci(&agenda, QStringLiteral("acTisk"), QStringLiteral("Tisk"),
                               QStringLiteral("Tisk zobrazeného seznamu"), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    agenda.pridej_tlacitko(acTisk, agenda.acZpet);
    const QString nazev = QString::fromLatin1(sablona), vychozi = QString::fromUtf8(vychozi_nadpis);
    QObject::connect(acTisk, &QAction::triggered, &agenda, [&agenda, scSumarni, scNadpis, nazev, vychozi] {
        // The query and its bound values are taken at the click, so the print follows the filters
        // and order shown at that moment.
        const SqlPrikaz prikaz = agenda.prikaz();
        // The order box may be absent; then "trideni" is passed as an empty string.
        auto* trideni = agenda.findChild<QComboBox*>(QStringLiteral("scTrideni"));
        const Stav vysledek = nahled_sestavy(nazev, [&]() -> Vysledek<Sestava> {
            auto sestava = sestava_seznamu(dm().dbData(), dm().slozka_sablon, nazev, prikaz.text, prikaz.hodnoty,
                                           agenda.popis_filtru(), dm().ucetni_rok);
            if (!sestava)
                return sestava;
            sestava->nastav_promennou(QStringLiteral("sumarni"), scSumarni->isChecked() ? QStringLiteral("1") : QString());
            sestava->nastav_promennou(QStringLiteral("omezeni"), agenda.popis_filtru());
            const QString nadpis = scNadpis->text().trimmed();
            // A title left empty or made only of spaces falls back to vychozi_nadpis.
            sestava->nastav_promennou(QStringLiteral("nadpis"), nadpis.isEmpty() ? vychozi : nadpis);
            sestava->nastav_promennou(QStringLiteral("trideni"), trideni ? trideni->currentText() : QString());
            return sestava;
        }, &agenda);
        // An error from building the report or from the preview is only shown as a warning.
        if (!vysledek)
            QMessageBox::warning(&agenda, QStringLiteral("Tarvel"), vysledek.chyba());
    });
}

// Example: " 42 " gives 42, while "", "abc" or "4,5" give -1. A typed -1 cannot be told from a
// non-number, and every caller in this file treats any value below 1 as missing.
int cislo_pole(const DetailDialog& dialog, const char* pole)
{
    bool ok = false;
    const int cislo = dialog.text(QString::fromLatin1(pole)).trimmed().toInt(&ok);
    return ok ? cislo : -1;
}

void pridej_vyber(DetailDialog& dialog, const char* pole, PopisAgendy (*ciselnik)(), const char* sloupec)
{
    auto* tlacitko = new QToolButton(&dialog);
    // The button's name drops the field name's first two characters. Example: "scStred" gives
    // "btVyberStred".
    tlacitko->setObjectName(QStringLiteral("btVyber") + QString::fromLatin1(pole).mid(2));
    tlacitko->setText(QStringLiteral("..."));
    tlacitko->setToolTip(QStringLiteral("Vybrat z číselníku"));
    auto* radek = qobject_cast<QLineEdit*>(dialog.pole(QString::fromLatin1(pole)));
    // A fresh codebook description is built on each click. If no row is picked, the field keeps
    // its text.
    QObject::connect(tlacitko, &QToolButton::clicked, &dialog, [&dialog, radek, ciselnik, sloupec] {
        if (const auto vybrany = AgendaForm::vyber(ciselnik(), &dialog))
            radek->setText(vybrany->value(QString::fromLatin1(sloupec)).toString());
    });
    dialog.pridej_vedle(QString::fromLatin1(pole), tlacitko);
}

void nastav_popisek(DetailDialog& dialog, const QString& pole, const QString& text)
{
    QWidget* ovladac = dialog.pole(pole);
    // Every label whose buddy is the field gets the new text.
    for (QLabel* popisek : dialog.findChildren<QLabel*>())
        if (popisek->buddy() == ovladac)
            popisek->setText(text);
}

PopisAgendy mistnosti()
{
    // Room numbers have up to six digits. Items refer to a room through DHIM's MISTNOST column.
    // This is the only codebook here with a print template.
    PopisAgendy p = ciselnik("TForm49", "Místnosti", "MISTNOST", "NAZEV", "Název", "TForm50", "Místnost", 6, "MISTNOST");
    p.sablona = QStringLiteral("ma_seznam_mistnosti");
    return p;
}

PopisAgendy osoby()
{
    // The name column is JMENO, so the dialog captions it "Jméno". Numbers have up to four digits,
    // and items refer to a person through OSOBA.
    return ciselnik("TForm51", "Osoby", "OSOBY", "JMENO", "Jméno", "TForm52", "Osoba", 4, "OSOBA");
}

PopisAgendy skupiny_ddm()
{
    return ciselnik("TForm53", "Skupiny DDM", "MA_SKUPINY", "NAZEV", "Název", "TForm54", "Skupina DDM", 6, "SKUPINA");
}

PopisAgendy vyrazeny_ddm()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm58");
    p.titulek = QStringLiteral("Vyřazený drobný dlouhodobý majetek");
    p.tabulka = QStringLiteral("DHIM_VYR");
    p.select = QStringLiteral("SELECT * FROM DHIM_VYR");
    // Ordered by month of disposal. This register is declared directly, so it has no item grid
    // under it and no next-number filling.
    p.razeni = QStringLiteral("ORDER BY MES_VYR");
    p.sloupce = {sloupec_agendy("STRED", "Středisko", 70, S::Stredisko), sloupec_agendy("MISTNOST", "Místnost", 70, S::Cislo),
                 sloupec_agendy("OSOBA", "Osoba", 60, S::Cislo),        sloupec_agendy("SKUPINA", "Skupina", 60, S::Cislo),
                 sloupec_agendy("CISLO", "Číslo", 110),                  sloupec_agendy("NAZEV", "Název", 200),
                 sloupec_agendy("KUSY", "Kusů", 60, S::Cislo),           sloupec_agendy("CENA", "Cena/kus", 90, S::Castka),
                 sloupec_agendy("CELKEM", "Celkem", 100, S::Castka),     sloupec_agendy("DOKLAD", "Doklad", 70, S::Cislo),
                 sloupec_agendy("TEXT", "Text", 160),                    sloupec_agendy("MES_VYR", "Měs. vyř.", 60, S::Cislo),
                 sloupec_agendy("KLICE", "Rozlišovací klíče", 200)};
    p.filtry = {ciselny_filtr("scStredFiltr", "Středisko", F::Rovno, "STRED"),
                ciselny_filtr("scMistnostFiltr", "Místnost", F::Rovno, "MISTNOST"),
                filtr_agendy("scNazevFiltr", "Název", F::Obsahuje, "NAZEV")};
    p.sablona = QStringLiteral("ma_ddm_vyr_polozkovy_soupis");
    p.detail = [](QWidget* rodic) {
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            // A disposed row edited here has no stock to compare with. Only pieces of at least 1,
            // a month in 1-12 and a document number of at least 1 are required.
            blokujici << kontrola_vyrazeneho(cislo_pole(d, "scKusy"), cislo_pole(d, "scMesVyr"), cislo_pole(d, "scDoklad"));
        };
        auto* dialog = new DetailDialog(
            QStringLiteral("TForm59"), QStringLiteral("Vyřazený DDM"),
            {kod_s_nulami(cele_pole("STRED", "scStred", "Středisko", 2)), cele_pole("MISTNOST", "scMistnost", "Místnost", 6),
             cele_pole("OSOBA", "scOsoba", "Odpovědná osoba", 6), cele_pole("SKUPINA", "scSkupina", "Skupina", 6),
             pole_detailu("CISLO", "scCislo", "Číslo DDM", D::Text, 20), pole_detailu("NAZEV", "scNazev", "Název", D::Text, 30),
             cele_pole("KUSY", "scKusy", "Počet kusů", 8), pole_castky("CENA", "scCena", "Cena za kus", 10),
             pole_castky("CELKEM", "scCelkem", "Celkem Kč", 12), cele_pole("DOKLAD", "scDoklad", "Číslo dokladu", 8),
             pole_detailu("TEXT", "scText", "Text", D::Text, 30), cele_pole("MES_VYR", "scMesVyr", "Měsíc vyřazení", 2),
             pole_detailu("KLICE", "scKlice", "Rozlišovací klíče", D::Text, 100)},
            validace, rodic);
        // The fields scKusy, scCena and scCelkem are declared above as line edits, which
        // pocitej_celkem requires.
        pocitej_celkem(*dialog);
        return dialog;
    };
    return p;
}

PopisAgendy predpis_him()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm125");
    p.titulek = QStringLiteral("Účetní předpis HIM");
    p.tabulka = QStringLiteral("PRED_HIM");
    // HODNOTA_SLOVY turns the stored 0/1 into the words the dialog's choice shows.
    p.select = QStringLiteral("SELECT p.*, CASE UCTOVAT_HODNOTU WHEN 1 THEN 'Zůstatkovou' ELSE 'Pořizovací' END "
                              "AS HODNOTA_SLOVY FROM PRED_HIM p");
    p.razeni = QStringLiteral("ORDER BY KOD");
    p.sloupce = {sloupec_agendy("KOD", "Kód", 50, S::Cislo),      sloupec_agendy("MD_SU", "MD SU", 55, S::Ucet),
                 sloupec_agendy("MD_AU", "MD AU", 55, S::Ucet),    sloupec_agendy("MD_ST", "MD střed.", 65, S::Cislo),
                 sloupec_agendy("MD_VY", "MD výkon", 65, S::Cislo), sloupec_agendy("DAL_SU", "DAL SU", 55, S::Ucet),
                 sloupec_agendy("DAL_AU", "DAL AU", 55, S::Ucet),  sloupec_agendy("DAL_ST", "DAL střed.", 65, S::Cislo),
                 sloupec_agendy("DAL_VY", "DAL výkon", 65, S::Cislo),
                 sloupec_agendy("HODNOTA_SLOVY", "Účtovat hodnotu", 110)};
    // One filter value is matched against MD_SU and, through dalsi_sloupce, against DAL_SU as
    // well, as its caption says.
    FiltrAgendy ucet = ciselny_filtr("scUcetFiltr", "Účet SU (MD nebo DAL)", F::Rovno, "MD_SU");
    ucet.dalsi_sloupce = {QStringLiteral("DAL_SU")};
    p.filtry = {ciselny_filtr("scKodFiltr", "Kód", F::Rovno, "KOD"), ucet};
    p.sablona = QStringLiteral("ma_pred_him");
    p.detail = [](QWidget* rodic) {
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            // This also rejects a non-number, which cislo_pole returns as -1.
            if (cislo_pole(d, "scKod") < 1)
                blokujici << QStringLiteral("Zadejte kód.");
        };
        PoleDetailu hodnota = pole_detailu("UCTOVAT_HODNOTU", "scUctovatHodnotu",
                                           "Pro zúčtování zařazovaných nebo vyřazovaných položek účtovat hodnotu", D::Volba);
        // The items and values pair by position: "Pořizovací" stores "0" and "Zůstatkovou" stores
        // "1". This matches the CASE in the list's select.
        hodnota.polozky = {QStringLiteral("Pořizovací"), QStringLiteral("Zůstatkovou")};
        hodnota.hodnoty = {QStringLiteral("0"), QStringLiteral("1")};
        hodnota.vychozi = QStringLiteral("0");
        return new DetailDialog(
            QStringLiteral("TForm126"), QStringLiteral("Účetní předpis HIM"),
            {cele_pole("KOD", "scKod", "Kód", 3), kod_s_nulami(cele_pole("MD_SU", "scMdSu", "MD SU", 3)),
             kod_s_nulami(cele_pole("MD_AU", "scMdAu", "MD AU", 3)), cele_pole("MD_ST", "scMdSt", "MD Střed.", 2),
             cele_pole("MD_VY", "scMdVy", "MD Výkon", 3), kod_s_nulami(cele_pole("DAL_SU", "scDalSu", "DAL SU", 3)),
             kod_s_nulami(cele_pole("DAL_AU", "scDalAu", "DAL AU", 3)), cele_pole("DAL_ST", "scDalSt", "DAL Střed.", 2),
             cele_pole("DAL_VY", "scDalVy", "DAL Výkon", 3), hodnota,
             nadpis("lbPoznamka", "Zadáte-li ve středisku nebo výkonu -1, dosadí se hodnoty z karty majetku.")},
            validace, rodic);
    };
    return p;
}
