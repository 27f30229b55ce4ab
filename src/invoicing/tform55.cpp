#include "invoicing/tform55.h"

#include "accounting/uctovani_dokladu.h"
#include "core/cisla.h"
#include "core/soubory.h"
#include "db/tdm.h"
#include "invoicing/faktury_vydane.h"
#include "invoicing/isdoc.h"
#include "invoicing/tisky_faktur.h"
#include "invoicing/tform56.h"
#include "invoicing/uhrady_faktur.h"
#include "invoicing/tisky_faktur_vydanych.h"
#include "invoicing/zauctovani_faktury.h"
#include "office/adresar.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/export_mrizky.h"
#include "ui/okna.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString procenta_sazby(double sazba)
{
    return text_sazby(sazba) + QLatin1Char('%');
}

// New, copy or edit: the dialog filled as the tag asks, the number drawn for a new one and
// given back when it is not saved.
std::optional<int> otevri_fakturu(AgendaForm& agenda, int tag)
{
    const auto nastaveni = nacti_nastaveni_faktur(dm().dbData(), dm().tbGetDefHodnotu);
    if (!ukaz_chybu(&agenda, nastaveni.chyba()))
        return std::nullopt;
    FakturaVydana faktura;
    CisloRady cislo;
    if (tag == DetailDialog::Opravit) {
        const auto nactena = nacti_fakturu(dm().dbData(), agenda.aktualni_id());
        if (!ukaz_chybu(&agenda, nactena.chyba()))
            return std::nullopt;
        faktura = *nactena;
    } else {
        std::optional<FakturaVydana> zdroj;
        if (tag == DetailDialog::Kopirovat) {
            const auto nactena = nacti_fakturu(dm().dbData(), agenda.aktualni_id());
            if (!ukaz_chybu(&agenda, nactena.chyba()))
                return std::nullopt;
            zdroj = *nactena;
        }
        const auto vydane = dm().dalsi_cislo(popis_faktury_vydane.rada);
        if (!ukaz_chybu(&agenda, vydane.chyba()))
            return std::nullopt;
        cislo = *vydane;
        if (!cislo.nalezena)
            ukaz_chybu(&agenda, QStringLiteral("Nenašel jsem číselnou řadu ") + popis_faktury_vydane.rada);
        faktura = zdroj ? kopie_faktury(*zdroj, *nastaveni, pracovni_datum(), cislo.text)
                        : nova_faktura(*nastaveni, pracovni_datum(), cislo.text);
    }
    TForm56 dialog(*nastaveni, &agenda);
    dialog.nastav(faktura);
    dialog.ulozit = [tag](FakturaVydana& f) -> Stav {
        ZKUS(uloz_fakturu(dm().dbData(), f));
        // The account of a new invoice is the one the next invoice offers.
        if (tag != DetailDialog::Opravit) {
            ZKUS(dm().zapis_hodnotu(QStringLiteral("fv_banka_ucet"), {}, f.ban_ucet));
            ZKUS(dm().zapis_hodnotu(QStringLiteral("fv_banka_kod"), {}, f.ban_kod));
        }
        return hotovo();
    };
    if (dialog.exec() != QDialog::Accepted) {
        if (cislo.nalezena)
            ukaz_chybu(&agenda, dm().vrat_cislo(popis_faktury_vydane.rada, cislo.cislo).chyba());
        return std::nullopt;
    }
    const int id = dialog.faktura().id;
    // The archive copy follows every save; the invoice is saved whether or not it can be made.
    if (const auto archivovat = dm().hodnota_bool(QStringLiteral("fv_archivovat")); archivovat && *archivovat) {
        if (const auto archiv = archivuj_fakturu_firmy(id); !archiv)
            ukaz_chybu(&agenda, QStringLiteral("Faktura je uložena, ale její PDF kopii se nepodařilo archivovat.\n")
                                      + archiv.chyba());
    }
    return id;
}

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
    m->setRowCount(int(radky.size()));
    for (int r = 0; r < radky.size(); ++r)
        for (int s = 0; s < radky[r].size(); ++s) {
            auto* bunka = new QTableWidgetItem(radky[r][s]);
            if (castky.contains(s))
                bunka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m->setItem(r, s, bunka);
        }
}


} // namespace

PopisAgendy faktury_vydane_agenda()
{
    using F = FormatSloupce;
    PopisAgendy p;
    p.trida = QStringLiteral("TForm55");
    p.titulek = QStringLiteral("Faktury vydané");
    p.tabulka = QStringLiteral("FAV");
    p.select = select_faktur().replace(
        QStringLiteral(" AS ZAKLAD_PDP"),
        QStringLiteral(" AS ZAKLAD_PDP, CASE WHEN F.UCT_DOKLAD = -1 THEN 'Neúčtovat' WHEN COALESCE(F.UCT_DOKLAD, 0) = 0 "
                       "THEN '---' ELSE CAST(F.UCT_DOKLAD AS VARCHAR(11)) END AS UCT_DOKLAD_SLOVY"));
    p.razeni_volby = {{QStringLiteral("Číslo >"), razeni_faktur(0)}, {QStringLiteral("Celkem >"), razeni_faktur(1)}};
    p.razeni = razeni_faktur(0);
    p.hodnota_razeni = QStringLiteral("fv_trideni");
    p.sloupce = {sloupec_agendy("CFA", "Číslo faktury", 110),
                 sloupec_agendy("VS", "Variabilní", 90, F::Cislo),
                 sloupec_agendy("CELKEM", "Celkem", 100, F::Castka),
                 sloupec_agendy("ZBYVA_UHRADIT", "Zbývá uhradit", 100, F::Castka),
                 sloupec_agendy("ZAKLAD_PDP", "PDP základ", 90, F::Castka),
                 sloupec_agendy("D_VY", "Vystaveno", 80, F::Datum),
                 sloupec_agendy("D_PL", "Plnění", 80, F::Datum),
                 sloupec_agendy("D_SP", "Splatno", 80, F::Datum),
                 sloupec_agendy("UCT_DOKLAD_SLOVY", "Účetní doklad", 90),
                 sloupec_agendy("ADR_NAZEV", "Firma", 250),
                 sloupec_agendy("CISLO", "#", 50, F::Cislo),
                 sloupec_agendy("ADR_ICO", "IČO", 80)};
    const QDate dnes = pracovni_datum();
    p.filtry = filtry_faktur(QDate(dnes.year(), 1, 1), dnes);
    p.pocet_z = pocet_faktur_z();
    p.kopirovat = true;
    p.skupina_vystupu = QStringLiteral("fv_tisky");
    p.pole_vystupu = {QStringLiteral("CFA"), QStringLiteral("ADR_NAZEV")};
    p.otazka_smazani = QStringLiteral("Smazat fakturu?");
    p.doklad = otevri_fakturu;
    p.smazat = [](int id) { return smaz_fakturu(dm().dbData(), id); };
    return p;
}

TForm55::TForm55(QWidget* rodic) : AgendaForm(faktury_vydane_agenda(), rodic)
{
    // Overdue is red whether paid or not; an unpaid rest is red too.
    model()->nastav_barvu([](const ModelAgendy& m, int radek, const QString& pole) {
        if (pole == QLatin1String("D_SP") && m.hodnota(radek, pole).toDate() < QDate::currentDate())
            return QColor(Qt::red);
        if (pole == QLatin1String("ZBYVA_UHRADIT") && m.hodnota(radek, pole).toDouble() > 0)
            return QColor(Qt::red);
        return QColor();
    });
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
    connect(acPridatUhradu, &QAction::triggered, this, &TForm55::pridej_uhradu);
    auto* uhrady = new QWidget(this);
    auto* vrstva = new QVBoxLayout(uhrady);
    vrstva->addWidget(grUhrady);
    vrstva->addWidget(tlacitko_akce(acPridatUhradu, uhrady, QSize(160, 28)), 0, Qt::AlignLeft);
    pcZalozky->addTab(uhrady, QStringLiteral("     Úhrady     "));
    lbSoucty = new QLabel(this);
    lbSoucty->setObjectName(QStringLiteral("lbSoucty"));
    lbSoucty->setTextFormat(Qt::RichText);
    auto* spodek = new QWidget(this);
    auto* radek = new QHBoxLayout(spodek);
    radek->setContentsMargins(0, 0, 0, 0);
    radek->addWidget(pcZalozky, 1);
    radek->addWidget(lbSoucty);
    pridej_pod_mrizku(spodek);
    vytvor_nastaveni();
    vytvor_info();
    acExportIsdoc = vytvor_akci(this, QStringLiteral("acExportIsdoc"), QStringLiteral("Export ISDOC"),
                                QStringLiteral("Uložit fakturu jako elektronickou fakturu ISDOC pro odběratele"));
    connect(acExportIsdoc, &QAction::triggered, this, &TForm55::export_isdoc);
    pridej_tlacitko(acExportIsdoc);
    acPridatZauctovani = vytvor_akci(this, QStringLiteral("acPridatZauctovani"), QStringLiteral("Nové zaúčtování"),
                                     QStringLiteral("Navrhne zaúčtování faktury do účetního deníku"));
    connect(acPridatZauctovani, &QAction::triggered, this, [this] {
        const int id = aktualni_id();
        if (id <= 0)
            return;
        const auto navrh = navrh_ulozene_faktury(dm().dbData(), dm().tbGetDefHodnotu, DruhDokladu::FakturaVydana, id);
        if (ukaz_chybu(this, navrh.chyba())
            && nove_zauctovani(this, DruhDokladu::FakturaVydana, id, navrh->radky, navrh->mesic, navrh->doklad))
            obnov_mrizku(id);
    });
    acSmazatZauctovani = vytvor_akci(this, QStringLiteral("acSmazatZauctovani"), QStringLiteral("Odúčtovat"),
                                     QStringLiteral("Odstraní zaúčtování faktury z účetního deníku"));
    acKnihaUcetniDenik = vytvor_akci(this, QStringLiteral("acKnihaUcetniDenik"), QStringLiteral("Ukázat zaúčtování"),
                                     QStringLiteral("Ukáže záznamy účetního deníku této faktury"));
    connect(acSmazatZauctovani, &QAction::triggered, this, [this] {
        const int id = aktualni_id();
        if (id > 0 && odauctovat(this, DruhDokladu::FakturaVydana, id))
            obnov_mrizku(id);
    });
    connect(acKnihaUcetniDenik, &QAction::triggered, this, [this] {
        if (aktualni_id() > 0)
            ukaz_zauctovani(this, DruhDokladu::FakturaVydana, aktualni_id());
    });
    // The posting buttons are offered where the settings turn posting on.
    if (Tdm::instance() && dm().cti_nastaveni(QStringLiteral("Temp"), QStringLiteral("uctovani"), false))
        for (QAction* a : {acPridatZauctovani, acSmazatZauctovani, acKnihaUcetniDenik})
            pridej_tlacitko(a);
    connect(this, &AgendaForm::radek_zmenen, this, &TForm55::zmena_faktury);
    // A posted invoice is refused before the question.
    disconnect(acSmazat, &QAction::triggered, this, nullptr);
    connect(acSmazat, &QAction::triggered, this, [this] {
        if (aktualni_zaznam().value(QStringLiteral("UCT_DOKLAD")).toInt() > 0) {
            ukaz_chybu(this, QStringLiteral("Doklad je již zaúčtování - nelze editovat."));
            return;
        }
        smaz_zaznam(popis().otazka_smazani);
    });
}

void TForm55::zmena_faktury(int id)
{
    acPridatUhradu->setEnabled(id > 0);
    acExportIsdoc->setEnabled(id > 0);
    acInfo->setEnabled(id > 0);
    const int zauctovano = aktualni_zaznam().value(QStringLiteral("UCT_DOKLAD")).toInt();
    acPridatZauctovani->setEnabled(id > 0 && zauctovano == 0);
    acSmazatZauctovani->setEnabled(id > 0 && zauctovano > 0);
    acKnihaUcetniDenik->setEnabled(id > 0);
    obnov_info();
    if (id <= 0) {
        napln(grPolozky, {});
        napln(grUhrady, {});
        lbSoucty->clear();
        return;
    }
    const auto f = nacti_fakturu(dm().dbData(), id);
    if (!f) {
        lbSoucty->setText(f.chyba().toHtmlEscaped());
        return;
    }
    const QStringList typy{QString(), QStringLiteral("PDP"), QStringLiteral("Záloha")};
    QList<QStringList> polozky;
    for (const PolozkaDokladu& p : f->polozky)
        polozky << QStringList{p.nazev, format_cislo(p.mnozstvi), format_castka(p.jedn_cena), procenta_sazby(p.sazbadph),
                               format_castka(p.zaklad), format_castka(p.dph), format_castka(p.vcetne), p.kod,
                               format_castka(p.sleva), typy.value(p.typ)};
    napln(grPolozky, polozky, {1, 2, 3, 4, 5, 6, 8});
    QList<QStringList> uhrady;
    for (const UhradaDokladu& u : f->uhrady)
        uhrady << QStringList{u.datum.toString(QStringLiteral("d.M.yyyy")), format_castka(u.uhrada), u.tab};
    napln(grUhrady, uhrady, {1});
    const TRekapitulace& r = f->soucty.rekapitulace;
    QString html = QStringLiteral("<table cellspacing=4><tr><th></th><th>Základ</th><th>DPH</th><th>Včetně</th></tr>");
    const QStringList sazby{QStringLiteral("0%"), procenta_sazby(f->sazby.s1), procenta_sazby(f->sazby.s2), procenta_sazby(f->sazby.s3),
                            QStringLiteral("∑")};
    for (int i = 0; i < 5; ++i)
        html += QStringLiteral("<tr><td>%1</td><td align=right>%2</td><td align=right>%3</td><td align=right>%4</td></tr>")
                    .arg(sazby[i], format_castka(r.zaklad[i]), format_castka(r.dph[i]), format_castka(r.vcetne[i]));
    html += QStringLiteral("<tr><td colspan=3>Zaokrouhlení</td><td align=right>%1</td></tr>"
                           "<tr><td colspan=3><b>Celkem</b></td><td align=right><b>%2</b></td></tr></table>")
                .arg(format_castka(f->soucty.zaokrouhleni), format_castka(f->soucty.celkem));
    lbSoucty->setText(html);
}

void TForm55::pridej_uhradu()
{
    const int id = aktualni_id();
    const auto f = nacti_fakturu(dm().dbData(), id);
    if (id <= 0 || !ukaz_chybu(this, f.chyba()))
        return;
    PoleDetailu datum = pole_detailu("DATUM", "scDatum", "Datum", PoleDetailu::Druh::Datum);
    PoleDetailu castka = pole_detailu("UHRADA", "scUhrada", "Úhrada", PoleDetailu::Druh::Desetinne, 8);
    castka.desetinnych = 2;
    const FakturaVydana faktura = *f;
    DetailDialog dialog(QStringLiteral("TForm88"), QStringLiteral("Úhrada faktury vydané"), {datum, castka},
                        [faktura](const DetailDialog& d, QStringList& blokujici, QStringList& varovani) {
                            validuj_uhradu(faktura, datum_pole(d.text(QStringLiteral("scDatum"))), QDate::currentDate(),
                                           blokujici, varovani);
                        },
                        this);
    dialog.nastav({{QStringLiteral("DATUM"), datum_uhrady_.isValid() ? datum_uhrady_ : pracovni_datum()},
                   {QStringLiteral("UHRADA"), faktura.zbyva_uhradit}});
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QVariantMap hodnoty = dialog.hodnoty();
    datum_uhrady_ = hodnoty.value(QStringLiteral("DATUM")).toDate();
    if (ukaz_chybu(this, ::pridej_uhradu(dm().dbData(), popis_faktury_vydane, id, datum_uhrady_, hodnoty.value(QStringLiteral("UHRADA")).toDouble())
                               .chyba()))
        obnov_mrizku(id);
}

void TForm55::export_isdoc()
{
    const auto xml = isdoc_ulozene_faktury(dm().dbData(), dm().tbGetDefHodnotu, aktualni_id());
    if (!ukaz_chybu(this, xml.chyba()))
        return;
    const QVariantMap radek = aktualni_zaznam();
    const QString nazev = nazev_archivu_faktury(radek.value(QStringLiteral("CFA")).toString(),
                                                radek.value(QStringLiteral("ADR_NAZEV")).toString());
    const QString soubor = soubor_k_ulozeni(this, nazev.chopped(4) + QStringLiteral(".isdoc"),
                                            QStringLiteral("E-faktura ISDOC (*.isdoc)"));
    if (!soubor.isEmpty() && ukaz_chybu(this, uloz_soubor(soubor, *xml).chyba()))
        dm().zapis_log(objectName(), QStringLiteral("Export ISDOC: ") + soubor);
}

void TForm55::vytvor_nastaveni()
{
    // The agenda's values: read when it is made, written as soon as one changes.
    pnNastaveni = new QWidget(this);
    pnNastaveni->setObjectName(QStringLiteral("pnNastaveni"));
    auto* formular = new QFormLayout(pnNastaveni);
    auto* splatnost = new QSpinBox(pnNastaveni);
    splatnost->setObjectName(QStringLiteral("scFvSplatnostDni"));
    splatnost->setRange(0, 9999);
    auto* zaokrouhlit = new QComboBox(pnNastaveni);
    zaokrouhlit->setObjectName(QStringLiteral("scFvZaokrouhlitCelkem"));
    zaokrouhlit->addItems(rezimy_zaokrouhleni());
    auto* vystavil = new QLineEdit(pnNastaveni);
    vystavil->setObjectName(QStringLiteral("scFvVystavil"));
    auto* polozkove = new QCheckBox(QStringLiteral("Účtovat každou položku zvlášť"), pnNastaveni);
    polozkove->setObjectName(QStringLiteral("scUctovatPolozkove"));
    auto* archivovat = new QCheckBox(QStringLiteral("Automaticky archivovat PDF kopii dokladu"), pnNastaveni);
    archivovat->setObjectName(QStringLiteral("scArchivovat"));
    formular->addRow(QStringLiteral("Splatnost dní"), splatnost);
    formular->addRow(QStringLiteral("Částky celkem zaokrouhlovat"), zaokrouhlit);
    formular->addRow(QStringLiteral("Vystavil"), vystavil);
    formular->addRow(QString(), polozkove);
    formular->addRow(QString(), archivovat);
    if (Tdm::instance() && dm().databaze_otevrena()) {
        splatnost->setValue(dm().hodnota_int(QStringLiteral("fv_splatnost_dni")).nebo(14));
        zaokrouhlit->setCurrentIndex(dm().hodnota_int(QStringLiteral("fv_zaokrouhlit_celkem")).nebo(0));
        vystavil->setText(dm().hodnota_text(QStringLiteral("fv_vystavil")).nebo(QString()));
        polozkove->setChecked(dm().hodnota_bool(QStringLiteral("fv_uctovat_polozkove")).nebo(false));
        archivovat->setChecked(dm().hodnota_bool(QStringLiteral("fv_archivovat")).nebo(false));
    }
    const auto zapis = [this](const char* nazev, const QString& text) {
        ukaz_chybu(this, dm().zapis_hodnotu(QString::fromLatin1(nazev), {}, text).chyba());
    };
    connect(splatnost, &QSpinBox::valueChanged, this, [zapis](int dni) { zapis("fv_splatnost_dni", QString::number(dni)); });
    connect(zaokrouhlit, &QComboBox::currentIndexChanged, this,
            [zapis](int rezim) { zapis("fv_zaokrouhlit_celkem", QString::number(rezim)); });
    connect(vystavil, &QLineEdit::editingFinished, this, [zapis, vystavil] { zapis("fv_vystavil", vystavil->text()); });
    connect(polozkove, &QCheckBox::toggled, this,
            [zapis](bool ano) { zapis("fv_uctovat_polozkove", ano ? QStringLiteral("1") : QStringLiteral("0")); });
    connect(archivovat, &QCheckBox::toggled, this,
            [zapis](bool ano) { zapis("fv_archivovat", ano ? QStringLiteral("1") : QStringLiteral("0")); });
    pcZalozky->addTab(pnNastaveni, QStringLiteral("     Nastavení     "));
}

void TForm55::vytvor_info()
{
    acInfo = vytvor_akci(this, QStringLiteral("acInfo"), QStringLiteral("Info"),
                         QStringLiteral("Ukáže nebo skryje úkoly, události a poznámku odběratele z adresáře"));
    acInfo->setCheckable(true);
    pridej_tlacitko(acInfo);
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

void TForm55::obnov_info()
{
    if (!fmInfo->isVisible())
        return;
    const int id_adr = aktualni_zaznam().value(QStringLiteral("ID_ADR")).toInt();
    const auto texty = id_adr > 0 ? texty_adresy(dm().dbData(), id_adr) : Vysledek<QVariantMap>(QVariantMap{});
    const QVariantMap t = texty.nebo({});
    fmInfo->setWindowTitle(id_adr > 0 ? t.value(QStringLiteral("FIRMA")).toString()
                                      : QStringLiteral("Odběratel není z adresáře"));
    for (const auto& [nazev, sloupec] : {std::pair{"scUkoly", "UKOLY"}, std::pair{"scUdalosti", "UDALOSTI"},
                                         std::pair{"scPoznamka", "POZNAMKA"}})
        fmInfo->findChild<QPlainTextEdit*>(QString::fromLatin1(nazev))
            ->setPlainText(texty ? t.value(QString::fromLatin1(sloupec)).toString() : texty.chyba());
}
