/*
 * Runs the property-share agenda. The main grid lists the entitled persons of MP_OSOBY with their
 * entitlement, drawn and remaining sums. Beside it a second model, podily_, lists the selected
 * person's drawings, with its own add, edit and delete actions and a filter by year and month.
 * Editing that filter rebuilds the persons' SELECT through select_osob, shows or hides the
 * remaining column and reloads the grid. A change of person runs nacti_podily, which reloads the
 * drawings and refreshes the label, the action states and the summary text below the grid. tform84
 * and tform75 build the person and drawing cards, and saving a drawing refreshes the person's row
 * because its sums follow the drawings. The printouts have their own menu, and an import dialog
 * takes drawings from a ledger folder stored in the settings.
 */
#include "office/tform83.h"

#include "core/cisla.h"
#include "db/hodnoty.h"
#include "db/tdm.h"
#include "legacy/denik_t7.h"
#include "legacy/slozka_dat.h"
#include "report/sestava.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/nahled.h"
#include "ui/okna.h"
#include "ui/tfdotaz.h"

#include <QAction>
#include <QCursor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using S = FormatSloupce;

namespace {

// The index counts from 0 in majetkove_podily's column list (CISLO, ADRESA1, KOD, C_NAR, C_CER,
// C_ZBY), so it must change if that list changes.
const int sloupec_zbyva = 5; // "Zbývá" among the person grid's columns

// The text is trimmed, so " 12 " gives 12; an empty or non-numeric text gives nullopt, which
// leaves that part of the drawing filter unset.
std::optional<int> cislo_pole(const QLineEdit* pole)
{
    bool ok = false;
    const int n = pole->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Copies one model row into a map keyed by field name. NULLs become an invalid QVariant, so they
// stay distinct from 0 or "".
QVariantMap radek_modelu(const ModelAgendy& model, int radek)
{
    QVariantMap hodnoty;
    const QSqlRecord zaznam = model.record(radek);
    for (int i = 0; i < zaznam.count(); ++i)
        hodnoty.insert(zaznam.fieldName(i), zaznam.isNull(i) ? QVariant() : zaznam.value(i));
    return hodnoty;
}

} // namespace

// The codes "0", "1", … run parallel to druhy_osob, so KOD stores the index of the chosen kind;
// with three kinds the values are 0, 1 and 2, and a new person gets the first kind. The card has
// no validation.
DetailDialog* tform84(QWidget* rodic)
{
    QStringList kody;
    for (int i = 0; i < druhy_osob().size(); ++i)
        kody << QString::number(i);
    PoleDetailu kod = pole_detailu("KOD", "scKod", "Kód", PoleDetailu::Druh::Volba);
    kod.polozky = druhy_osob();
    kod.hodnoty = kody;
    kod.vychozi = QStringLiteral("0");
    // Money fields have two decimals, treat an empty field as zero and show "0,00" with a decimal
    // comma by default.
    const auto castka = [](const char* sloupec, const char* nazev, const char* popisek) {
        PoleDetailu p = pole_detailu(sloupec, nazev, popisek, PoleDetailu::Druh::Desetinne, 11);
        p.desetinnych = 2;
        p.prazdne = PoleDetailu::Prazdne::Nula;
        p.vychozi = QStringLiteral("0,00");
        return p;
    };
    auto* dialog = new DetailDialog(
        QStringLiteral("TForm84"), QStringLiteral("Oprávněná osoba"),
        {ciselne_pole("CISLO", "scCislo", "Číslo", 9, PoleDetailu::Prazdne::Nula),
         pole_detailu("ADRESA1", "scAdresa1", "Adresa", PoleDetailu::Druh::Text, 30),
         pole_detailu("ADRESA2", "scAdresa2", "", PoleDetailu::Druh::Text, 30),
         pole_detailu("ADRESA3", "scAdresa3", "", PoleDetailu::Druh::Text, 30),
         pole_detailu("ADRESA4", "scAdresa4", "", PoleDetailu::Druh::Text, 30),
         pole_detailu("RODNE", "scRodne", "Rodné číslo", PoleDetailu::Druh::Text, 13),
         nadpis("lbZakladni", "Základní"), castka("ZAK_VLA", "scZakVla", "Vlastní"), castka("ZAK_PRE", "scZakPre", "Převedený"),
         nadpis("lbTransformacni", "Transformační"), castka("TRA_VLA", "scTraVla", "Vlastní"),
         castka("TRA_PRE", "scTraPre", "Převedený"),
         pole_detailu("POZNAMKA", "scPoznamka", "Poznámka", PoleDetailu::Druh::Memo, 2000), kod,
         pole_detailu("ZNACKY", "scZnacky", "Rozlišovací značky", PoleDetailu::Druh::Text, 200,
                      "Osoby se značkou jsou barevně odlišeny.")},
        {}, rodic);
    dialog->pole_pri_oprave = QStringLiteral("scAdresa1");
    return dialog;
}

// TYP 0 is base and 1 is transformation; the drawing grid's Typ column shows "Transformační" only
// for 1. Only an empty Popis blocks saving.
DetailDialog* tform75(QWidget* rodic)
{
    PoleDetailu typ = pole_detailu("TYP", "scTyp", "Typ splaceného podílu", PoleDetailu::Druh::Volba);
    typ.polozky = {QStringLiteral("Základní"), QStringLiteral("Transformační")};
    typ.hodnoty = {QStringLiteral("0"), QStringLiteral("1")};
    typ.vychozi = QStringLiteral("0");
    PoleDetailu kc = pole_detailu("KC", "scKc", "Částka", PoleDetailu::Druh::Desetinne, 11);
    kc.desetinnych = 2;
    kc.prazdne = PoleDetailu::Prazdne::Nula;
    kc.vychozi = QStringLiteral("0,00");
    auto* dialog = new DetailDialog(
        QStringLiteral("TForm75"), QStringLiteral("Záznam čerpání majetkového podílu"),
        {pole_detailu("DATUM", "scDatum", "Datum", PoleDetailu::Druh::Datum),
         ciselne_pole("DOKLAD", "scDoklad", "Dokladem", 9, PoleDetailu::Prazdne::Nula, "0"), kc,
         pole_detailu("POPIS", "scPopis", "Popis", PoleDetailu::Druh::Text, 100), typ,
         nadpis("lbObdobi", "Zúčtováno v období"), ciselne_pole("MES_ZUCT", "scMesZuct", "Měsíc", 2, PoleDetailu::Prazdne::Nula),
         ciselne_pole("ROK_ZUCT", "scRokZuct", "Rok", 4, PoleDetailu::Prazdne::Nula)},
        [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            if (d.text(QStringLiteral("scPopis")).trimmed().isEmpty())
                blokujici << QStringLiteral("Popis musí být vyplněn.");
        },
        rodic);
    dialog->pole_pri_oprave = QStringLiteral("scKc");
    return dialog;
}

PopisAgendy majetkove_podily()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm83");
    p.titulek = QStringLiteral("Majetkové podíly");
    p.tabulka = QStringLiteral("MP_OSOBY");
    // The base SELECT takes an empty drawing filter; zmena_cerpani later replaces it with one
    // built from the filter fields.
    p.select = select_osob({}).text;
    p.razeni = razeni_osob(TrideniOsob::Cislo);
    p.sloupce = {sloupec_agendy("CISLO", "Číslo", 60, S::Cislo),  sloupec_agendy("ADRESA1", "Oprávněná osoba", 200),
                 sloupec_agendy("KOD", "Kód", 40, S::Cislo),      sloupec_agendy("C_NAR", "Nárok", 100, S::Castka),
                 sloupec_agendy("C_CER", "Čerpáno", 100, S::Castka), sloupec_agendy("C_ZBY", "Zbývá", 100, S::Castka)};
    // Entry 0, "all persons", has an empty condition, and entry i≥1 gives "KOD = i-1". filtr_osob
    // undoes the same shift, so choice 2 gives kod 1.
    QStringList kody = {QStringLiteral("* Všechny oprávněné osoby")};
    QStringList podminky = {QString()};
    for (int i = 0; i < druhy_osob().size(); ++i) {
        kody << druhy_osob()[i];
        podminky << QStringLiteral("KOD = %1").arg(i);
    }
    p.filtry = {ciselny_filtr("scCisloOd", "Číslo od-do", FiltrAgendy::Druh::Od, "CISLO"),
                ciselny_filtr("scCisloDo", "", FiltrAgendy::Druh::Do, "CISLO"),
                filtr_agendy("scOsoba", "Oprávněná osoba", FiltrAgendy::Druh::Obsahuje, "ADRESA1"),
                volba_filtru("scKod", "Kód", kody, podminky),
                zaskrtavaci_filtr("cbZnacka", "Má značku", QStringLiteral("CHAR_LENGTH(TRIM(ZNACKY)) > 0"))};
    p.razeni_volby = {{QStringLiteral("Číslo"), razeni_osob(TrideniOsob::Cislo)},
                      {QStringLiteral("Osoba"), razeni_osob(TrideniOsob::Osoba)}};
    p.hodnota_razeni = QStringLiteral("ka_mp_osoby_trideni");
    // The cast assumes the agenda it is given is a TForm83; it creates or edits a person through
    // otevri_osobu.
    p.doklad = [](AgendaForm& agenda, int tag) { return static_cast<TForm83&>(agenda).otevri_osobu(tag); };
    // Deleting a person goes through smaz_osobu on the data database.
    p.smazat = [](int id) { return smaz_osobu(dm().dbData(), id); };
    return p;
}

TForm83::TForm83(QWidget* rodic) : AgendaForm(majetkove_podily(), rodic)
{
    mrizka()->setObjectName(QStringLiteral("grOsoby"));
    acKopirovat->setVisible(false);
    // These are the base form's own actions under a second name; they are renamed here, not
    // copied.
    acPridatOsoba = acPridat;
    acOpravitOsoba = acOpravit;
    acSmazatOsoba = acSmazat;
    acOsobyObnovit = acObnovit;
    acVseOsoby = acVse;
    acPridatOsoba->setObjectName(QStringLiteral("acPridatOsoba"));
    acOpravitOsoba->setObjectName(QStringLiteral("acOpravitOsoba"));
    acSmazatOsoba->setObjectName(QStringLiteral("acSmazatOsoba"));
    acOsobyObnovit->setObjectName(QStringLiteral("acOsobyObnovit"));
    acOsobyObnovit->setText(QStringLiteral("Obnovit zobrazení osob"));
    acVseOsoby->setObjectName(QStringLiteral("acVseOsoby"));
    // A person with a mark stands out in blue.
    model()->nastav_barvu([](const ModelAgendy& m, int radek, const QString&) {
        return m.hodnota(radek, QStringLiteral("ZNACKY")).toString().trimmed().isEmpty() ? QColor() : QColor(Qt::blue);
    });

    acPridatPodil = vytvor_akci(this, QStringLiteral("acPridatPodil"), QStringLiteral("Přidat"), QStringLiteral("Přidat čerpání podílu"));
    acOpravitPodil = vytvor_akci(this, QStringLiteral("acOpravitPodil"), QStringLiteral("Opravit"), QStringLiteral("Opravit čerpání podílu"));
    acSmazatPodil = vytvor_akci(this, QStringLiteral("acSmazatPodil"), QStringLiteral("Smazat"), QStringLiteral("Smazat čerpání podílu"));
    acPodilyObnovit = vytvor_akci(this, QStringLiteral("acPodilyObnovit"), QStringLiteral("Obnovit zobrazení podílů"));
    acVsePodily = vytvor_akci(this, QStringLiteral("acVsePodily"), QStringLiteral("Vše"), QStringLiteral("Zrušit filtr čerpání"));
    acTiskPrehledMP = vytvor_akci(this, QStringLiteral("acTiskPrehledMP"), QStringLiteral("Přehled čerpaných majetkových podílů"));
    acTiskSoupisOsob = vytvor_akci(this, QStringLiteral("acTiskSoupisOsob"), QStringLiteral("Soupis oprávněných osob"));
    acTiskRekapitulace = vytvor_akci(this, QStringLiteral("acTiskRekapitulace"), QStringLiteral("Rekapitulace"));
    acImport = vytvor_akci(this, QStringLiteral("acImport"), QStringLiteral("Import"),
                           QStringLiteral("Převzít čerpání podílů z účetního denik_nastavenu předchozí verze"));
    connect(acPridatPodil, &QAction::triggered, this, [this] { otevri_podil(DetailDialog::Pridat); });
    connect(acOpravitPodil, &QAction::triggered, this, [this] { otevri_podil(DetailDialog::Opravit); });
    connect(acSmazatPodil, &QAction::triggered, this, &TForm83::smaz_podil);
    connect(acPodilyObnovit, &QAction::triggered, this, [this] { nacti_podily(); });
    connect(acTiskPrehledMP, &QAction::triggered, this, [this] { tisk(TiskPodilu::Prehled); });
    connect(acTiskSoupisOsob, &QAction::triggered, this, [this] { tisk(TiskPodilu::SoupisOsob); });
    connect(acTiskRekapitulace, &QAction::triggered, this, [this] { tisk(TiskPodilu::Rekapitulace); });
    connect(acImport, &QAction::triggered, this, &TForm83::import_z_deniku);

    // The outputs are a menu of their own, not the output chooser's group.
    acVystupy->disconnect(this);
    acVystupy->setVisible(true);
    auto* vystupy = new QMenu(this);
    vystupy->addActions({acTiskPrehledMP, acTiskSoupisOsob, acTiskRekapitulace});
    connect(acVystupy, &QAction::triggered, this, [vystupy] { vystupy->popup(QCursor::pos()); });
    pridej_tlacitko(acImport);

    auto* pravy = new QWidget(this);
    auto* vrstva = new QVBoxLayout(pravy);
    vrstva->setContentsMargins(0, 0, 0, 0);
    lbOsoba = new QLabel(pravy);
    lbOsoba->setObjectName(QStringLiteral("lbOsoba"));
    vrstva->addWidget(lbOsoba);
    auto* filtr = new QHBoxLayout;
    const auto pole = [&](const char* nazev, const char* popisek, int cislic) {
        auto* edit = new QLineEdit(pravy);
        edit->setObjectName(QString::fromLatin1(nazev));
        edit->setMaxLength(cislic);
        // The two-digit field accepts 0–12 as the month and the four-digit fields accept 0–9999 as
        // years. Every text change reruns zmena_cerpani.
        edit->setValidator(new QIntValidator(0, cislic == 2 ? 12 : 9999, edit));
        edit->setMaximumWidth(60);
        auto* lb = new QLabel(QString::fromUtf8(popisek), pravy);
        lb->setBuddy(edit);
        filtr->addWidget(lb);
        filtr->addWidget(edit);
        connect(edit, &QLineEdit::textChanged, this, &TForm83::zmena_cerpani);
        return edit;
    };
    scKeKonciRoku = pole("scKeKonciRoku", "Ke konci roku", 4);
    scRok = pole("scRok", "Rok", 4);
    scMesic = pole("scMesic", "Mesic", 2);
    filtr->addWidget(tlacitko_akce(acVsePodily, pravy, QSize(60, 24)));
    filtr->addStretch();
    vrstva->addLayout(filtr);
    connect(acVsePodily, &QAction::triggered, this, [this] {
        for (QLineEdit* e : {scKeKonciRoku, scRok, scMesic})
            e->blockSignals(true), e->clear(), e->blockSignals(false);
        zmena_cerpani();
    });

    podily_ = new ModelAgendy(this);
    podily_->nastav_sloupce({sloupec_agendy("DATUM", "Datum", 90, S::Datum), sloupec_agendy("POPIS", "Popis", 200),
                             sloupec_agendy("KC", "Dílčí čerpání", 100, S::Castka), sloupec_agendy("DOKLAD", "Doklad", 70, S::Cislo),
                             sloupec_agendy("MES_ZUCT", "Měs", 40, S::Cislo), sloupec_agendy("ROK_ZUCT", "Rok", 50, S::Cislo),
                             {QString(), QStringLiteral("Typ"), 100, S::Text, false, [](const ModelAgendy& m, int r) {
                                  return m.hodnota(r, QStringLiteral("TYP")).toInt() == 1 ? QStringLiteral("Transformační")
                                                                                          : QStringLiteral("Základní");
                              }}});
    grPodily = new QTableView(pravy);
    grPodily->setObjectName(QStringLiteral("grPodily"));
    grPodily->setModel(podily_);
    grPodily->setSelectionBehavior(QAbstractItemView::SelectRows);
    grPodily->setSelectionMode(QAbstractItemView::SingleSelection);
    grPodily->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grPodily->verticalHeader()->hide();
    grPodily->horizontalHeader()->setStretchLastSection(true);
    // A double click on a drawing acts like Opravit.
    connect(grPodily, &QTableView::doubleClicked, acOpravitPodil, &QAction::trigger);
    vrstva->addWidget(grPodily, 1);
    auto* tlacitka = new QHBoxLayout;
    for (QAction* a : {acPridatPodil, acOpravitPodil, acSmazatPodil, acPodilyObnovit})
        tlacitka->addWidget(tlacitko_akce(a, pravy, QSize(90, 28)));
    tlacitka->addStretch();
    vrstva->addLayout(tlacitka);
    pridej_vedle_mrizky(pravy, 0.5);

    scSouhrn = new QPlainTextEdit(this);
    scSouhrn->setObjectName(QStringLiteral("scSouhrn"));
    scSouhrn->setReadOnly(true);
    scSouhrn->setMaximumHeight(120);
    // A monospace font keeps the padded columns of ukaz_souhrn lined up.
    QFont pismo(QStringLiteral("Monospace"));
    pismo.setStyleHint(QFont::TypeWriter);
    scSouhrn->setFont(pismo);
    pridej_pod_mrizku(scSouhrn);

    // Each change of person reloads that person's drawings.
    connect(this, &AgendaForm::radek_zmenen, this, [this](int) { nacti_podily(); });
    // Import is enabled only with an open database and a non-blank ledger-folder setting. nebo({})
    // turns a failed read into an empty text, so a failed read disables it too.
    const bool denik_nastaven = Tdm::instance() && dm().databaze_otevrena()
                       && !dm().hodnota_text(QStringLiteral("fir_dir_dat_tarvel7"), nejnovejsi_datum()).nebo({}).trimmed().isEmpty();
    acImport->setEnabled(denik_nastaven);
    nacti_podily();
}

// Reads the filter panel by position: 0 number from, 1 number to, 2 person, 3 kind, 4 mark, the
// same order as p.filtry. The order is Osoba exactly when the current command ends with the person
// ordering.
FiltrOsob TForm83::filtr_osob() const
{
    FiltrOsob f;
    const StavFiltru stav = pnFiltr->stav();
    const auto cislo = [&](int i) {
        bool ok = false;
        const int n = stav.hodnoty.value(i).text.trimmed().toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    };
    f.cislo_od = cislo(0);
    f.cislo_do = cislo(1);
    f.osoba = stav.hodnoty.value(2).text;
    if (const int volba = stav.hodnoty.value(3).volba; volba > 0)
        f.kod = volba - 1;
    f.ma_znacku = stav.hodnoty.value(4).zaskrtnuto;
    f.trideni = prikaz().text.endsWith(razeni_osob(TrideniOsob::Osoba)) ? TrideniOsob::Osoba : TrideniOsob::Cislo;
    return f;
}

FiltrCerpani TForm83::filtr_cerpani() const
{
    // Each of the three fields is empty or a number; an empty field leaves that part unset.
    return {cislo_pole(scKeKonciRoku), cislo_pole(scRok), cislo_pole(scMesic)};
}

void TForm83::zmena_cerpani()
{
    const FiltrCerpani f = filtr_cerpani();
    // The persons' SELECT is built from the drawing filter, so the sums in the grid follow the
    // chosen year and month.
    const SqlPrikaz select = select_osob(f);
    nastav_select(select.text, select.hodnoty);
    // When zbyva_viditelne is false, the Zbývá column is hidden and the two printouts that need it
    // are disabled.
    const bool zbyva = zbyva_viditelne(f);
    mrizka()->setColumnHidden(sloupec_zbyva, !zbyva);
    acTiskSoupisOsob->setEnabled(zbyva);
    acTiskRekapitulace->setEnabled(zbyva);
    // Vše is enabled only while at least one of the three fields holds a number.
    acVsePodily->setEnabled(f.ke_konci_roku || f.rok || f.mesic);
    obnov_mrizku();
}

int TForm83::id_podilu() const
{
    // The ID of the drawing in the current row; the callers take only a value above 0 as a
    // drawing.
    return podily_->hodnota(grPodily->currentIndex().row(), QStringLiteral("ID")).toInt();
}

void TForm83::nacti_podily(std::optional<int> id)
{
    const int osoba = aktualni_id();
    const QVariantMap radek = osoba > 0 ? aktualni_zaznam() : QVariantMap();
    // The label joins ADRESA1, ADRESA2 and ZNACKY with three spaces and trims the ends, so missing
    // parts leave no leading or trailing gap.
    lbOsoba->setText(osoba > 0 ? QStringLiteral("%1   %2   %3")
                                     .arg(radek.value(QStringLiteral("ADRESA1")).toString().trimmed(),
                                          radek.value(QStringLiteral("ADRESA2")).toString().trimmed(),
                                          radek.value(QStringLiteral("ZNACKY")).toString().trimmed())
                                     .trimmed()
                               : QString());
    // Without a person or an open database the list is emptied, not queried.
    if (osoba <= 0 || !Tdm::instance() || !dm().databaze_otevrena()) {
        podily_->clear();
    } else {
        const SqlPrikaz sql = prikaz_cerpani(osoba, filtr_cerpani());
        QSqlQuery q(dm().dbData());
        q.prepare(sql.text);
        // The values are bound by position in the order prikaz_cerpani lists them.
        for (const QVariant& h : sql.hodnoty)
            q.addBindValue(h);
        if (q.exec())
            podily_->setQuery(std::move(q));
        else
            ukaz_chybu(this, q.lastError().text());
        // Every row is fetched so that najdi_id and rowCount see the whole list.
        while (podily_->canFetchMore())
            podily_->fetchMore();
    }
    // With an id, the found row is selected; qMax(0, r) falls back to the first row when najdi_id
    // gives a negative row. Without an id the first row is selected.
    const int r = id ? podily_->najdi_id(*id) : 0;
    if (podily_->rowCount() > 0)
        grPodily->setCurrentIndex(podily_->index(qMax(0, r), 0));
    acPridatPodil->setEnabled(osoba > 0);
    acOpravitPodil->setEnabled(id_podilu() > 0);
    acSmazatPodil->setEnabled(id_podilu() > 0);
    // A person with any drawing, filtered out or not, is kept.
    acSmazatOsoba->setEnabled(osoba > 0 && Tdm::instance() && !ma_cerpani(dm().dbData(), osoba).nebo(true));
    ukaz_souhrn();
}

void TForm83::ukaz_souhrn()
{
    const QVariantMap r = aktualni_id() > 0 ? aktualni_zaznam() : QVariantMap();
    // Each amount is formatted and right-justified to 16 characters. Labels are padded to 14, so a
    // line is 14 + 16 + 16 characters: the base column, then the transformation column.
    const auto k = [&](const char* pole) { return format_castka(r.value(QString::fromLatin1(pole)).toDouble()).rightJustified(16); };
    QStringList radky = {QStringLiteral("%1%2%3").arg(QString().leftJustified(14), QStringLiteral("Základní").rightJustified(16),
                                                      QStringLiteral("Transform.").rightJustified(16)),
                         QStringLiteral("Vlastní").leftJustified(14) + k("ZAK_VLA") + k("TRA_VLA"),
                         QStringLiteral("+ Převedený").leftJustified(14) + k("ZAK_PRE") + k("TRA_PRE"),
                         QStringLiteral("= Nárok").leftJustified(14) + k("C_ZAK_NAR") + k("C_TRA_NAR"),
                         QStringLiteral("- Čerpáno").leftJustified(14) + k("C_ZAK_CER") + k("C_TRA_CER")};
    // The Zbývá line appears under the same condition as the grid's Zbývá column.
    if (zbyva_viditelne(filtr_cerpani()))
        radky << QStringLiteral("= Zbývá").leftJustified(14) + k("C_ZAK_ZBY") + k("C_TRA_ZBY");
    scSouhrn->setPlainText(radky.join(QLatin1Char('\n')));
}

// Returns the saved person's ID, or nullopt when there is no row to edit, the number cannot be
// read, the card is cancelled, or saving fails.
std::optional<int> TForm83::otevri_osobu(int tag)
{
    const int id = tag == DetailDialog::Opravit ? aktualni_id() : 0;
    if (tag == DetailDialog::Opravit && id <= 0)
        return std::nullopt;
    std::unique_ptr<DetailDialog> dialog(tform84(this));
    dialog->Tag = tag;
    if (id > 0) {
        dialog->nastav(aktualni_zaznam());
    } else {
        // The next free number goes into scCislo after nastav_vychozi, so it replaces the card's
        // default of 0.
        const auto cislo = dalsi_cislo_osoby(dm().dbData());
        if (!ukaz_chybu(this, cislo.chyba()))
            return std::nullopt;
        dialog->nastav_vychozi();
        if (auto* pole = qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scCislo"))))
            pole->setText(QString::number(*cislo));
    }
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    // id is 0 for a new person and the row's ID for an edited one.
    const auto ulozeno = uloz_osobu(dm().dbData(), id, dialog->hodnoty());
    if (!ukaz_chybu(this, ulozeno.chyba()))
        return std::nullopt;
    return *ulozeno;
}

void TForm83::otevri_podil(int tag)
{
    const int osoba = aktualni_id();
    const int id = tag == DetailDialog::Opravit ? id_podilu() : 0;
    // A drawing always belongs to a person; editing also needs a selected drawing.
    if (osoba <= 0 || (tag == DetailDialog::Opravit && id <= 0))
        return;
    std::unique_ptr<DetailDialog> dialog(tform75(this));
    dialog->Tag = tag;
    if (id > 0) {
        dialog->nastav(radek_modelu(*podily_, grPodily->currentIndex().row()));
    } else {
        dialog->nastav_vychozi();
        // A new drawing is booked to the month and year of the working date, e.g. a working date
        // in March gives month 3 and that date's year.
        const QDate den = pracovni_datum();
        qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scMesZuct")))->setText(QString::number(den.month()));
        qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scRokZuct")))->setText(QString::number(den.year()));
        dialog->pole(QStringLiteral("scKc"))->setFocus();
    }
    if (dialog->exec() != QDialog::Accepted)
        return;
    const auto ulozeno = uloz_cerpani(dm().dbData(), id, osoba, dialog->hodnoty());
    if (!ukaz_chybu(this, ulozeno.chyba()))
        return;
    // The person's sums change with the drawing.
    obnov_mrizku(osoba);
    // The list is reloaded with the saved drawing selected.
    nacti_podily(*ulozeno);
    grPodily->setFocus();
}

void TForm83::smaz_podil()
{
    const int id = id_podilu();
    // Nothing happens without a selected drawing or without the user's confirmation.
    if (id <= 0 || !dotaz(QStringLiteral("Mám smazat záznam?"), this))
        return;
    // The person's row is refreshed only after a successful delete, but the drawings are reloaded
    // in both cases.
    if (ukaz_chybu(this, smaz_cerpani(dm().dbData(), id).chyba()))
        obnov_mrizku(aktualni_id());
    nacti_podily();
}

void TForm83::tisk(TiskPodilu druh)
{
    const int id = aktualni_id();
    const FiltrOsob osoby = filtr_osob();
    const FiltrCerpani cerpani = filtr_cerpani();
    // The report is built in the lambda handed to nahled_sestavy, from the filters read before the
    // preview; afterwards the form jumps back to the person that was current.
    ukaz_chybu(this, nahled_sestavy(sablona_tisku(druh), [&] {
                         return sestava_podilu(dm().dbData(), dm().slozka_sablon, dm().ucetni_rok, druh, osoby, cerpani);
                     }, this).chyba());
    skoc_na_zaznam(id);
}

void TForm83::import_z_deniku()
{
    const auto nastavena = dm().hodnota_text(QStringLiteral("fir_dir_dat_tarvel7"), nejnovejsi_datum());
    // Stops when reading the folder setting fails, or when the folder cannot be resolved from it.
    if (!ukaz_chybu(this, nastavena.chyba()))
        return;
    const auto slozka = slozka_dat(*nastavena, jednotky_z_nastaveni(dm().soubor_nastaveni()));
    if (!ukaz_chybu(this, slozka.chyba()))
        return;

    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("Form101"));
    dialog.setWindowTitle(QStringLiteral("Import majetkových podílů z Tarvel 7"));
    auto* formular = new QFormLayout(&dialog);
    ParametryPrevzeti p;
    // The year is fixed to the accounting year and only shown as a label; the other parameters
    // start from ParametryPrevzeti's defaults.
    p.rok = dm().ucetni_rok;
    const auto pole = [&](const char* nazev, const char* popisek, int hodnota, int nejvys) {
        auto* e = new QLineEdit(QString::number(hodnota), &dialog);
        e->setObjectName(QString::fromLatin1(nazev));
        e->setValidator(new QIntValidator(0, nejvys, e));
        formular->addRow(QString::fromUtf8(popisek), e);
        return e;
    };
    auto* su = pole("scSu", "SU", p.su, 999);
    auto* au_od = pole("scAuOd", "AU od", p.au_od, 999);
    auto* au_do = pole("scAuDo", "AU do", p.au_do, 999);
    auto* mes_od = pole("scMesicOd", "Měsíc od", p.mesic_od, 12);
    auto* mes_do = pole("scMesicDo", "Měsíc do", p.mesic_do, 12);
    auto* rok = new QLabel(QString::number(p.rok), &dialog);
    formular->addRow(QStringLiteral("Rok"), rok);
    auto* chyby = new QLabel(&dialog);
    chyby->setObjectName(QStringLiteral("lbChyby"));
    formular->addRow(chyby);
    // Stays null until akce_ulozit_zpet returns, so validuj checks it before enabling or
    // disabling.
    QAction* importuj = nullptr;
    const auto parametry = [&] {
        // Starts from p so that the year is kept, then takes the five fields; an empty field
        // becomes 0 through toInt.
        ParametryPrevzeti dotaz = p;
        dotaz.su = su->text().toInt();
        dotaz.au_od = au_od->text().toInt();
        dotaz.au_do = au_do->text().toInt();
        dotaz.mesic_od = mes_od->text().toInt();
        dotaz.mesic_do = mes_do->text().toInt();
        return dotaz;
    };
    const auto validuj = [&] {
        // An empty message from chyba_parametru means the parameters pass; any text disables
        // Importuj and is shown under the fields.
        const QString chyba = chyba_parametru(parametry());
        chyby->setText(chyba);
        if (importuj)
            importuj->setEnabled(chyba.isEmpty());
    };
    const auto akce = akce_ulozit_zpet(&dialog, validuj);
    importuj = akce.first;
    QAction* zpet = akce.second;
    importuj->setText(QStringLiteral("Importuj"));
    for (QLineEdit* e : {su, au_od, au_do, mes_od, mes_do})
        connect(e, &QLineEdit::textChanged, &dialog, validuj);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(tlacitko_akce(importuj, &dialog, QSize(100, 28)));
    tlacitka->addWidget(tlacitko_akce(zpet, &dialog, QSize(100, 28)));
    formular->addRow(tlacitka);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The parameters are read from the fields once more after acceptance and kept in p.
    p = parametry();
    const auto vysledek = prevezmi_cerpani(dm().dbData(), DenikT7(*slozka), p);
    if (!ukaz_chybu(this, vysledek.chyba()))
        return;
    // After a successful import the result message is shown, then the persons' row and the
    // drawings are refreshed.
    QMessageBox::information(this, windowTitle(), vysledek->zprava());
    obnov_mrizku(aktualni_id());
    nacti_podily();
}
