/*
 * A list window for invoice-like documents built on AgendaForm. Under the grid, tabs show the
 * current row's items, its payments and a settings panel, and a rich-text recapitulation of sums
 * by rate sits beside them. Each row change reloads the document through nacti and refills these
 * parts. A dialog adds a payment and refreshes the grid. An Info tool window shows the partner's
 * address-book texts. PopisSeznamuFaktur decides whether the payments tab and the rounding row
 * appear and supplies the item type names.
 */
#include "invoicing/seznam_faktur.h"

#include "core/cisla.h"
#include "db/tdm.h"
#include "invoicing/uhrady_faktur.h"
#include "office/adresar.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/okna.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString procenta_sazby(double sazba)
{
    return text_sazby(sazba) + QLatin1Char('%');
}

// The table starts with zero rows until napln fills it. It is read-only and selects whole rows.
QTableWidget* tabulka(QWidget* rodic, const char* nazev, const QStringList& sloupce)
{
    auto* m = new QTableWidget(0, int(sloupce.size()), rodic);
    m->setObjectName(QString::fromLatin1(nazev));
    m->setHorizontalHeaderLabels(sloupce);
    m->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m->setSelectionBehavior(QAbstractItemView::SelectRows);
    m->verticalHeader()->hide();
    return m;
}

// Rows of texts; the columns holding amounts (by their index) are aligned right.
void napln(QTableWidget* m, const QList<QStringList>& radky, const QList<int>& castky = {})
{
    // An empty list removes every row. setItem replaces, and Qt deletes, any item already at a
    // cell.
    m->setRowCount(int(radky.size()));
    for (int r = 0; r < radky.size(); ++r)
        for (int s = 0; s < radky[r].size(); ++s) {
            auto* bunka = new QTableWidgetItem(radky[r][s]);
            // The indexes are column numbers: with {1}, only the second column is aligned right.
            if (castky.contains(s))
                bunka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m->setItem(r, s, bunka);
        }
}

} // namespace

SeznamFaktur::SeznamFaktur(PopisAgendy popis, PopisSeznamuFaktur seznam, QWidget* rodic)
    : AgendaForm(std::move(popis), rodic), seznam_(std::move(seznam))
{
    // Overdue is red whether paid or not; an unpaid rest is red too.
    model()->nastav_barvu([](const ModelAgendy& m, int radek, const QString& pole) {
        if (pole == QLatin1String("D_SP") && m.hodnota(radek, pole).toDate() < QDate::currentDate())
            return QColor(Qt::red);
        if (pole == QLatin1String("ZBYVA_UHRADIT") && m.hodnota(radek, pole).toDouble() > 0)
            return QColor(Qt::red);
        return QColor();
    });
    // Tabs are added in order: items, payments (when the kind has them), then settings.
    pcZalozky = new QTabWidget(this);
    pcZalozky->setObjectName(QStringLiteral("pcZalozky"));
    grPolozky = tabulka(this, "grPolozky",
                       {QStringLiteral("Název"), QStringLiteral("Množství"), QStringLiteral("Jedn. cena"), QStringLiteral("Sazba"),
                        QStringLiteral("Základ"), QStringLiteral("DPH"), QStringLiteral("Včetně"), QStringLiteral("Kód"),
                        QStringLiteral("Sleva"), QStringLiteral("Typ položky")});
    grPolozky->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    pcZalozky->addTab(grPolozky, QStringLiteral("     Položky     "));
    grUhrady = tabulka(this, "grUhrady", {QStringLiteral("Datum"), QStringLiteral("Úhrada"), QStringLiteral("Zdroj")});
    acPridatUhradu = vytvor_akci(this, QStringLiteral("acPridatUhradu"), QStringLiteral("Přidat úhradu"),
                                 QStringLiteral("Zapsat úhradu faktury, která nepřišla výpisem ani pokladnou"));
    connect(acPridatUhradu, &QAction::triggered, this, &SeznamFaktur::pridej_uhradu);
    auto* uhrady = new QWidget(this);
    auto* vrstva = new QVBoxLayout(uhrady);
    vrstva->addWidget(grUhrady);
    vrstva->addWidget(tlacitko_akce(acPridatUhradu, uhrady, QSize(160, 28)), 0, Qt::AlignLeft);
    // A kind without payments (the cash desk) shows no empty tab for them.
    if (seznam_.doklad->uhrady.isEmpty())
        acPridatUhradu->setVisible(false);
    else
        pcZalozky->addTab(uhrady, QStringLiteral("     Úhrady     "));
    pnNastaveni = new QWidget(this);
    pnNastaveni->setObjectName(QStringLiteral("pnNastaveni"));
    // The settings controls are added to this form later, by prepinac_hodnoty, volba_hodnoty and
    // text_hodnoty.
    nastaveni_ = new QFormLayout(pnNastaveni);
    pcZalozky->addTab(pnNastaveni, QStringLiteral("     Nastavení     "));
    lbSoucty = new QLabel(this);
    lbSoucty->setObjectName(QStringLiteral("lbSoucty"));
    // Needed for the HTML table that zmena_faktury writes.
    lbSoucty->setTextFormat(Qt::RichText);
    auto* spodek = new QWidget(this);
    auto* radek = new QHBoxLayout(spodek);
    radek->setContentsMargins(0, 0, 0, 0);
    // The tabs take all spare width, and the sums label keeps its own width.
    radek->addWidget(pcZalozky, 1);
    radek->addWidget(lbSoucty);
    pridej_pod_mrizku(spodek);
    // Must run before the connect below, because zmena_faktury uses acInfo and fmInfo.
    vytvor_info();
    connect(this, &AgendaForm::radek_zmenen, this, &SeznamFaktur::zmena_faktury);
}

void SeznamFaktur::nastav_uctovani(DruhDokladu druh, UctovaniVSeznamu::Navrh navrh, bool tlacitka)
{
    auto* uctovani = new UctovaniVSeznamu(*this, druh, std::move(navrh), tlacitka);
    acPridatZauctovani = uctovani->acPridatZauctovani;
    acSmazatZauctovani = uctovani->acSmazatZauctovani;
    acKnihaUcetniDenik = uctovani->acKnihaUcetniDenik;
}

// A company value is read only when Tdm exists and a database is open; otherwise the box starts
// unchecked. The value is set before the toggled signal is connected, so loading it writes nothing
// back. Each toggle writes "1" or "0" at once and shows any write error.
QCheckBox* SeznamFaktur::prepinac_hodnoty(const char* nazev, const QString& popisek, const char* hodnota)
{
    auto* prepinac = new QCheckBox(popisek, pnNastaveni);
    prepinac->setObjectName(QString::fromLatin1(nazev));
    const QString jmeno = QString::fromLatin1(hodnota);
    if (Tdm::instance() && dm().databaze_otevrena())
        prepinac->setChecked(dm().hodnota_bool(jmeno).nebo(false));
    connect(prepinac, &QCheckBox::toggled, this, [this, jmeno](bool ano) {
        ukaz_chybu(this, dm().zapis_hodnotu(jmeno, {}, ano ? QStringLiteral("1") : QStringLiteral("0")).chyba());
    });
    nastaveni_->addRow(QString(), prepinac);
    return prepinac;
}

// The stored value is the item's index, so the order of polozky is its meaning. A missing value
// selects index 0. Items and the initial index are set before the signal is connected, so neither
// triggers a write.
QComboBox* SeznamFaktur::volba_hodnoty(const char* nazev, const QString& popisek, const char* hodnota,
                                      const QStringList& polozky)
{
    auto* volba = new QComboBox(pnNastaveni);
    volba->setObjectName(QString::fromLatin1(nazev));
    volba->addItems(polozky);
    const QString jmeno = QString::fromLatin1(hodnota);
    if (Tdm::instance() && dm().databaze_otevrena())
        volba->setCurrentIndex(dm().hodnota_int(jmeno).nebo(0));
    connect(volba, &QComboBox::currentIndexChanged, this, [this, jmeno](int index) {
        ukaz_chybu(this, dm().zapis_hodnotu(jmeno, {}, QString::number(index)).chyba());
    });
    nastaveni_->addRow(popisek, volba);
    return volba;
}

// The text is written when editing finishes (Enter or focus loss), not on every keystroke.
QLineEdit* SeznamFaktur::text_hodnoty(const char* nazev, const QString& popisek, const char* hodnota)
{
    auto* pole = new QLineEdit(pnNastaveni);
    pole->setObjectName(QString::fromLatin1(nazev));
    const QString jmeno = QString::fromLatin1(hodnota);
    if (Tdm::instance() && dm().databaze_otevrena())
        pole->setText(dm().hodnota_text(jmeno).nebo(QString()));
    connect(pole, &QLineEdit::editingFinished, this, [this, jmeno, pole] {
        ukaz_chybu(this, dm().zapis_hodnotu(jmeno, {}, pole->text()).chyba());
    });
    nastaveni_->addRow(popisek, pole);
    return pole;
}

// An id of 0 or less means no current row: the actions are disabled and the tables and sums are
// cleared. The Info window is refreshed first so it follows even then. A load error is shown
// escaped in the sums label.
void SeznamFaktur::zmena_faktury(int id)
{
    acPridatUhradu->setEnabled(id > 0);
    acInfo->setEnabled(id > 0);
    obnov_info();
    if (id <= 0) {
        napln(grPolozky, {});
        napln(grUhrady, {});
        lbSoucty->clear();
        return;
    }
    const auto f = nacti(id);
    if (!f) {
        lbSoucty->setText(f.chyba().toHtmlEscaped());
        return;
    }
    QList<QStringList> polozky;
    for (const PolozkaDokladu& p : f->polozky)
        polozky << QStringList{p.nazev, format_cislo(p.mnozstvi), format_castka(p.jedn_cena), procenta_sazby(p.sazbadph),
                               format_castka(p.zaklad), format_castka(p.dph), format_castka(p.vcetne), p.kod,
                               format_castka(p.sleva), seznam_.typy_polozek.value(p.typ)};
    // Columns 1–6 and 8 hold amounts. An item type missing from typy_polozek shows as empty text.
    napln(grPolozky, polozky, {1, 2, 3, 4, 5, 6, 8});
    QList<QStringList> uhrady;
    for (const UhradaDokladu& u : f->uhrady)
        uhrady << QStringList{u.datum.toString(QStringLiteral("d.M.yyyy")), format_castka(u.uhrada), u.tab};
    napln(grUhrady, uhrady, {1});
    const TRekapitulace& r = f->soucty.rekapitulace;
    QString html = QStringLiteral("<table cellspacing=4><tr><th></th><th>Základ</th><th>DPH</th><th>Včetně</th></tr>");
    // Row 0 is the zero rate, rows 1–3 are the document's three rates and row 4 is the sum, so the
    // recapitulation arrays are read at indexes 0..4.
    const QStringList sazby{QStringLiteral("0%"), procenta_sazby(f->sazby.s1), procenta_sazby(f->sazby.s2), procenta_sazby(f->sazby.s3),
                            QStringLiteral("∑")};
    for (int i = 0; i < 5; ++i)
        html += QStringLiteral("<tr><td>%1</td><td align=right>%2</td><td align=right>%3</td><td align=right>%4</td></tr>")
                    .arg(sazby[i], format_castka(r.zaklad[i]), format_castka(r.dph[i]), format_castka(r.vcetne[i]));
    if (seznam_.zaokrouhleni)
        html += QStringLiteral("<tr><td colspan=3>Zaokrouhlení</td><td align=right>%1</td></tr>")
                    .arg(format_castka(f->soucty.zaokrouhleni));
    html += QStringLiteral("<tr><td colspan=3><b>Celkem</b></td><td align=right><b>%1</b></td></tr></table>")
                .arg(format_castka(f->soucty.celkem));
    lbSoucty->setText(html);
}

// Nothing happens without a current row or when loading fails; the load error is shown.
void SeznamFaktur::pridej_uhradu()
{
    const int id = aktualni_id();
    const auto f = nacti(id);
    if (id <= 0 || !ukaz_chybu(this, f.chyba()))
        return;
    PoleDetailu datum = pole_detailu("DATUM", "scDatum", "Datum", PoleDetailu::Druh::Datum);
    PoleDetailu castka = pole_detailu("UHRADA", "scUhrada", "Úhrada", PoleDetailu::Druh::Desetinne, 8);
    castka.desetinnych = 2;
    // The loaded document is copied into the validator, which checks the typed date against it and
    // against today.
    const Faktura faktura = *f;
    DetailDialog dialog(QStringLiteral("TForm88"), seznam_.titulek_uhrady, {datum, castka},
                        [faktura](const DetailDialog& d, QStringList& blokujici, QStringList& varovani) {
                            validuj_uhradu(faktura, datum_pole(d.text(QStringLiteral("scDatum"))), QDate::currentDate(),
                                           blokujici, varovani);
                        },
                        this);
    // The date defaults to the one last used in this window, otherwise the working date. The
    // amount defaults to what remains to pay.
    dialog.nastav({{QStringLiteral("DATUM"), datum_uhrady_.isValid() ? datum_uhrady_ : pracovni_datum()},
                   {QStringLiteral("UHRADA"), faktura.zbyva_uhradit}});
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QVariantMap hodnoty = dialog.hodnoty();
    // Remembered so the next payment starts from the same date.
    datum_uhrady_ = hodnoty.value(QStringLiteral("DATUM")).toDate();
    // The global function is named explicitly because this member has the same name. The grid is
    // refreshed only when ukaz_chybu reports no error.
    if (ukaz_chybu(this, ::pridej_uhradu(dm().dbData(), *seznam_.doklad, id, datum_uhrady_,
                                         hodnoty.value(QStringLiteral("UHRADA")).toDouble())
                               .chyba()))
        obnov_mrizku(id);
}

void SeznamFaktur::vytvor_info()
{
    acInfo = vytvor_akci(this, QStringLiteral("acInfo"), QStringLiteral("Info"),
                         QStringLiteral("Ukáže nebo skryje úkoly, události a poznámku %1 z adresáře").arg(seznam_.partner));
    acInfo->setCheckable(true);
    pridej_tlacitko(acInfo);
    // A separate tool window, shown and hidden by the checkable acInfo. Its three memos are
    // read-only.
    fmInfo = new QWidget(this, Qt::Tool);
    fmInfo->setObjectName(QStringLiteral("fmInfo"));
    auto* vrstva = new QFormLayout(fmInfo);
    for (const auto& [nazev, popisek] : {std::pair{"scUkoly", "Úkoly"}, std::pair{"scUdalosti", "Události"},
                                         std::pair{"scPoznamka", "Poznámka"}}) {
        auto* memo = new QPlainTextEdit(fmInfo);
        memo->setObjectName(QString::fromLatin1(nazev));
        memo->setReadOnly(true);
        vrstva->addRow(QString::fromUtf8(popisek), memo);
    }
    fmInfo->resize(420, 480);
    connect(acInfo, &QAction::toggled, this, [this](bool zapnuto) {
        fmInfo->setVisible(zapnuto);
        obnov_info();
    });
}

// Does nothing while hidden, so row changes do not read the address book. Without a partner,
// nothing is queried, the title is bez_partnera and the memos are empty. When reading fails, each
// memo shows the error text.
void SeznamFaktur::obnov_info()
{
    if (!fmInfo->isVisible())
        return;
    const int id_adr = aktualni_zaznam().value(QStringLiteral("ID_ADR")).toInt();
    const auto texty = id_adr > 0 ? texty_adresy(dm().dbData(), id_adr) : Vysledek<QVariantMap>(QVariantMap{});
    const QVariantMap t = texty.nebo({});
    fmInfo->setWindowTitle(id_adr > 0 ? t.value(QStringLiteral("FIRMA")).toString() : seznam_.bez_partnera);
    for (const auto& [nazev, sloupec] : {std::pair{"scUkoly", "UKOLY"}, std::pair{"scUdalosti", "UDALOSTI"},
                                         std::pair{"scPoznamka", "POZNAMKA"}})
        fmInfo->findChild<QPlainTextEdit*>(QString::fromLatin1(nazev))
            ->setPlainText(texty ? t.value(QString::fromLatin1(sloupec)).toString() : texty.chyba());
}
