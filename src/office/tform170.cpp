/*
 * The "Česká pošta" agenda over table SLOZENKY. ceska_posta describes its query, filters, sort
 * choices and the callbacks that open and delete an order. TForm170 adds the columns, a hidden
 * rates panel and the batch handling. The batch filter scDavka drives much of the form: adding and
 * outputs are enabled only for a positive batch, new orders are pre-filled with it, and it is
 * saved as posta_davka on closing and restored at construction. Postage rates are cached per day
 * in sazby_, and the cache is cleared when rates are saved. tform171 builds the order dialog, and
 * slozenka_z_dialogu reads an order back out of it.
 */
#include "office/tform170.h"

#include "core/cisla.h"
#include "db/hodnoty.h"
#include "db/tdm.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/okna.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>

using S = FormatSloupce;

namespace {

// The same name is used for the list filter and for the dialog field, and both are looked up by
// it.
const QString filtr_davky = QStringLiteral("scDavka");

// A null DATUM converts to a null QDate.
QDate datum_radku(const ModelAgendy& m, int radek)
{
    return m.hodnota(radek, QStringLiteral("DATUM")).toDate();
}

} // namespace

DetailDialog* tform171(QWidget* rodic)
{
    // The condition's stored value is its index as text, with 0 as the default.
    PoleDetailu podminka = pole_detailu("PODMINKA", "scPodminka", "Výplatní podmínky", PoleDetailu::Druh::Volba);
    podminka.polozky = vyplatni_podminky();
    podminka.hodnoty = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    podminka.vychozi = QStringLiteral("0");
    // An amount with two decimals; an empty entry counts as zero.
    PoleDetailu kcs = pole_detailu("KCS", "scKcs", "Částka", PoleDetailu::Druh::Desetinne, 7);
    kcs.desetinnych = 2;
    kcs.prazdne = PoleDetailu::Prazdne::Nula;
    kcs.vychozi = QStringLiteral("0");
    PoleDetailu datum = pole_detailu("DATUM", "scDatum", "Výplata dne", PoleDetailu::Druh::Datum);
    PoleDetailu dodejka = pole_detailu("DODEJKA", "cbDodejka", "Dodejka", PoleDetailu::Druh::Zaskrtavatko);
    dodejka.vychozi = QStringLiteral("0");
    auto* dialog = new DetailDialog(
        QStringLiteral("TForm171"), QStringLiteral("Složenka"),
        {ciselne_pole("DAVKA", "scDavka", "Dávka", 9, PoleDetailu::Prazdne::Nula),
         pole_detailu("ADRESAT", "scAdresat", "Adresát", PoleDetailu::Druh::Text, 40),
         pole_detailu("ULICE", "scUlice", "Ulice", PoleDetailu::Druh::Text, 40),
         pole_detailu("CAST_OBCE", "scCastObce", "Část obce", PoleDetailu::Druh::Text, 40),
         pole_detailu("OBEC", "scObec", "Obec", PoleDetailu::Druh::Text, 40),
         pole_detailu("DOMOVNI_CISLO", "scDomovniCislo", "Domovní číslo", PoleDetailu::Druh::Text, 8),
         pole_detailu("PSC", "scPsc", "PSČ", PoleDetailu::Druh::Text, 5), kcs,
         pole_detailu("SPECIFIKACE", "scSpecifikace", "Specifikace", PoleDetailu::Druh::Text, 15,
                      "Povolené hodnoty:\n- rodné číslo\n- datum narození ve tvaru DD.MM.RRRR\n- rok narození ve tvaru RRRR"),
         pole_detailu("ZPRAVA", "scZprava", "Zpráva", PoleDetailu::Druh::Text, 60), podminka, datum, dodejka},
        [](const DetailDialog& d, QStringList& blokujici, QStringList& varovani) {
            // Problems found by chyby_slozenky block saving. The postage goes into the separate
            // warnings.
            const Slozenka s = slozenka_z_dialogu(d);
            blokujici << chyby_slozenky(s);
            // Without an open database only the blocking checks run, and no postage line is added.
            if (!Tdm::instance() || !dm().databaze_otevrena())
                return;
            // The fee shown with the order, and said to be missing rather than shown as 0.
            const auto sazby = nacti_sazby(dm().dbData(), dm().tbGetDefHodnotu, den_sazeb(s, QDate::currentDate()));
            if (!sazby) {
                varovani << sazby.chyba();
                return;
            }
            // When the postage cannot be computed, p.text() names what is missing in the settings
            // and is used in the message.
            const Postovne p = postovne(s.kcs, s.podminka, s.dodejka, *sazby);
            varovani << (p.znamo() ? QStringLiteral("Poštovné: %1 Kč").arg(p.text())
                                   : QStringLiteral("Poštovné nelze spočítat, v nastavení %1.").arg(p.text()));
        },
        rodic);
    dialog->oddel_varovani();
    auto* seznam = qobject_cast<QComboBox*>(dialog->pole(QStringLiteral("scPodminka")));
    // The date field is shown only for the conditions terminovana accepts.
    const auto ukaz_datum = [dialog](int podminka) { dialog->ukaz_pole(QStringLiteral("scDatum"), terminovana(podminka)); };
    QObject::connect(seznam, &QComboBox::currentIndexChanged, dialog, [dialog, ukaz_datum](int podminka) {
        ukaz_datum(podminka);
        // Switching to such a condition while the date is empty fills in today's date in the form
        // d.M.yyyy, with no leading zeros.
        if (terminovana(podminka))
            if (auto* datum = qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scDatum"))); datum && datum->text().isEmpty())
                datum->setText(QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
    });
    // Sets the date field's visibility to match condition 0, the default. otevri_slozenku sets it
    // again for the record actually loaded.
    ukaz_datum(0);
    return dialog;
}

Slozenka slozenka_z_dialogu(const DetailDialog& dialog)
{
    const QHash<QString, QString> t = dialog.texty();
    Slozenka s;
    s.davka = t.value(QStringLiteral("DAVKA")).toInt();
    s.adresat = t.value(QStringLiteral("ADRESAT"));
    s.ulice = t.value(QStringLiteral("ULICE"));
    s.cast_obce = t.value(QStringLiteral("CAST_OBCE"));
    s.obec = t.value(QStringLiteral("OBEC"));
    s.domovni_cislo = t.value(QStringLiteral("DOMOVNI_CISLO"));
    s.psc = t.value(QStringLiteral("PSC"));
    s.kcs = text_na_float(desetinna_carka(t.value(QStringLiteral("KCS"))));
    s.specifikace = t.value(QStringLiteral("SPECIFIKACE"));
    s.zprava = t.value(QStringLiteral("ZPRAVA"));
    s.podminka = t.value(QStringLiteral("PODMINKA")).toInt();
    // The date is kept only for a term condition, so a date left in the hidden field has no
    // effect.
    s.datum = terminovana(s.podminka) ? datum_pole(t.value(QStringLiteral("DATUM"))) : QDate();
    // A ticked box reads as "1"; any other text means no delivery note.
    s.dodejka = t.value(QStringLiteral("DODEJKA")) == QLatin1String("1");
    return s;
}

PopisAgendy ceska_posta()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm170");
    p.titulek = QStringLiteral("Česká pošta");
    p.tabulka = QStringLiteral("SLOZENKY");
    p.select = QStringLiteral("SELECT * FROM SLOZENKY");
    // Filters DAVKA for equality, starting from "0".
    FiltrAgendy davka = ciselny_filtr("scDavka", "Dávka", FiltrAgendy::Druh::Rovno, "DAVKA", "0");
    davka.napoveda = QStringLiteral("Číslo dávky; 0 jsou všechny dávky.");
    davka.pevny = true;
    p.filtry = {davka, filtr_agendy("scAdresat", "Adresát", FiltrAgendy::Druh::Obsahuje, "ADRESAT"),
                ciselny_filtr("scCastkaOd", "Částka od-do", FiltrAgendy::Druh::Od, "KCS"),
                ciselny_filtr("scCastkaDo", "", FiltrAgendy::Druh::Do, "KCS")};
    // Sort titles and clauses are paired by index, and index 0 is the default sort.
    for (int i = 0; i < trideni_slozenek().size(); ++i)
        p.razeni_volby << RazeniAgendy{trideni_slozenek()[i], razeni_slozenek(i)};
    p.razeni = razeni_slozenek(0);
    // The cast relies on the agenda being a TForm170.
    p.doklad = [](AgendaForm& agenda, int tag) { return static_cast<TForm170&>(agenda).otevri_slozenku(tag); };
    p.smazat = [](int id) { return smaz_slozenku(dm().dbData(), id); };
    p.skupina_vystupu = QStringLiteral("ceska_posta_tisky");
    p.pole_vystupu = {QStringLiteral("ADRESAT"), QStringLiteral("DAVKA")};
    return p;
}

TForm170::TForm170(QWidget* rodic) : AgendaForm(ceska_posta(), rodic)
{
    mrizka()->setObjectName(QStringLiteral("grSlozenky"));
    acKopirovat->setVisible(false);
    // The Poštovné column is computed for each row through postovne_radku, and Podmínka shows the
    // condition's title for the stored index.
    model()->nastav_sloupce(
        {sloupec_agendy("ADRESAT", "Adresát", 180), sloupec_agendy("KCS", "Částka", 90, S::Castka),
         vypocteny_sloupec("Poštovné", 90, [this](const ModelAgendy&, int radek) { return postovne_radku(radek).text(); }),
         vypocteny_sloupec("Podmínka", 150,
                           [](const ModelAgendy& m, int radek) {
                               return vyplatni_podminky().value(m.hodnota(radek, QStringLiteral("PODMINKA")).toInt());
                           }),
         sloupec_agendy("DATUM", "Datum", 80, S::Datum), sloupec_agendy("DODEJKA", "Dodejka", 60, S::AnoNe),
         sloupec_agendy("ULICE", "Ulice", 140), sloupec_agendy("CAST_OBCE", "Část obce", 120), sloupec_agendy("OBEC", "Obec", 120),
         sloupec_agendy("DOMOVNI_CISLO", "Domovní číslo", 80), sloupec_agendy("PSC", "PSČ", 60),
         sloupec_agendy("SPECIFIKACE", "Specifikace", 100), sloupec_agendy("ZPRAVA", "Zpráva", 200)});

    acNastaveni = vytvor_akci(this, QStringLiteral("acNastaveni"), QStringLiteral("Nastavení"), QStringLiteral("Sazby poštovného"));
    acUlozitNastaveni = vytvor_akci(this, QStringLiteral("acUlozitNastaveni"), QStringLiteral("Uložit nastavení"),
                                    QStringLiteral("Uložit sazby poštovného"), {QKeySequence(Qt::Key_F2)});

    pnNastaveni = new QWidget(this);
    pnNastaveni->setObjectName(QStringLiteral("pnNastaveni"));
    auto* mrizka_sazeb = new QGridLayout(pnNastaveni);
    mrizka_sazeb->addWidget(new QLabel(QStringLiteral("Sazby poštovného"), pnNastaveni), 0, 0, 1, 5);
    const auto sazba = [&](const char* nazev, const char* popisek, int sloupec) {
        auto* e = new QLineEdit(pnNastaveni);
        e->setObjectName(QString::fromLatin1(nazev));
        // Allows up to seven digits or spaces, then optionally a comma or dot and up to two
        // decimals. For example "1 250,50" passes and "12,345" is refused.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,7}([,.][0-9]{0,2})?")), e));
        mrizka_sazeb->addWidget(new QLabel(QString::fromUtf8(popisek), pnNastaveni), 1, sloupec);
        mrizka_sazeb->addWidget(e, 2, sloupec);
        // Any typed edit enables saving. ukaz_sazby disables it again, and its setText calls do
        // not emit textEdited.
        connect(e, &QLineEdit::textEdited, this, [this] { acUlozitNastaveni->setEnabled(true); });
        return e;
    };
    scSazba5 = sazba("scSazba5", "Do 5 000 Kč", 0);
    scSazba50 = sazba("scSazba50", "Do 50 000 Kč", 1);
    scSazba10 = sazba("scSazba10", "Každých další 10 000 Kč", 2);
    scSazbaVr = sazba("scSazbaVr", "Do vlastních rukou", 3);
    scSazbaTv = sazba("scSazbaTv", "Termínovaná výplata", 4);
    mrizka_sazeb->addWidget(tlacitko_akce(acUlozitNastaveni, pnNastaveni, QSize(140, 28)), 2, 5);
    pnNastaveni->hide();
    pridej_pod_mrizku(pnNastaveni);
    pridej_tlacitko(acNastaveni);
    connect(acNastaveni, &QAction::triggered, this, [this] { pnNastaveni->setVisible(!pnNastaveni->isVisible()); });
    connect(acUlozitNastaveni, &QAction::triggered, this, &TForm170::uloz_sazby_formulare);

    // The stored batch and the rates are read only when a database is open.
    if (Tdm::instance() && dm().databaze_otevrena()) {
        // A stored batch of 0 or less leaves the filter at its default.
        if (const int ulozena = dm().hodnota_int(QStringLiteral("posta_davka")).nebo(0); ulozena > 0)
            filtr(filtr_davky)->setText(QString::number(ulozena));
        ukaz_sazby();
    }
    // Adding and outputs need a positive batch. This is checked again on every row change and
    // filter edit, and once when construction ends.
    const auto stav_davky = [this] {
        acPridat->setEnabled(davka() > 0);
        acVystupy->setEnabled(davka() > 0);
    };
    connect(this, &AgendaForm::radek_zmenen, this, stav_davky);
    connect(filtr(filtr_davky), &QLineEdit::textChanged, this, stav_davky);
    connect(this, &AgendaForm::zavreno, this, [this] {
        if (Tdm::instance() && dm().databaze_otevrena())
            (void)dm().zapis_hodnotu_int(QStringLiteral("posta_davka"), {}, davka()); // only the batch last shown
    });
    stav_davky();
}

int TForm170::davka() const
{
    // Empty or non-numeric text gives 0, which disables adding.
    return filtr(filtr_davky)->text().trimmed().toInt();
}

Postovne TForm170::postovne_radku(int radek)
{
    // Only the fields the postage needs are filled; the rest keep their defaults.
    Slozenka s;
    s.kcs = model()->hodnota(radek, QStringLiteral("KCS")).toDouble();
    s.podminka = model()->hodnota(radek, QStringLiteral("PODMINKA")).toInt();
    s.dodejka = model()->hodnota(radek, QStringLiteral("DODEJKA")).toBool();
    s.datum = datum_radku(*model(), radek);
    // The rates are loaded once per day and then cached. A failed load caches empty rates, and
    // they are not tried again until sazby_ is cleared. Without a database nothing is cached, and
    // value() gives default rates.
    const QDate den = den_sazeb(s, QDate::currentDate());
    if (!sazby_.contains(den) && Tdm::instance() && dm().databaze_otevrena())
        sazby_.insert(den, nacti_sazby(dm().dbData(), dm().tbGetDefHodnotu, den).nebo({}));
    return postovne(s.kcs, s.podminka, s.dodejka, sazby_.value(den));
}

void TForm170::ukaz_sazby()
{
    // The panel shows the rates of nejnovejsi_datum, or empty rates if loading fails.
    const SazbyPostovneho s = nacti_sazby(dm().dbData(), dm().tbGetDefHodnotu, nejnovejsi_datum()).nebo({});
    scSazba5->setText(format_castka(s.do_5));
    scSazba50->setText(format_castka(s.do_50));
    scSazba10->setText(format_castka(s.za_10));
    scSazbaVr->setText(format_castka(s.vr));
    scSazbaTv->setText(format_castka(s.tv));
    acUlozitNastaveni->setEnabled(false);
}

void TForm170::uloz_sazby_formulare()
{
    // The rate fields are parsed the same way as the order amount.
    const auto cislo = [](const QLineEdit* e) { return text_na_float(desetinna_carka(e->text())); };
    const SazbyPostovneho s{cislo(scSazba5), cislo(scSazba50), cislo(scSazba10), cislo(scSazbaVr), cislo(scSazbaTv)};
    // When ukaz_chybu returns false, the method stops here: the cache is not cleared and the
    // edited texts remain in the panel.
    if (!ukaz_chybu(this, uloz_sazby(dm().dbData(), dm().tbGetDefHodnotu, s).chyba()))
        return;
    // The cache is cleared so that postovne_radku reloads the rates, and obnov_mrizku redraws the
    // Poštovné column with them.
    sazby_.clear();
    ukaz_sazby();
    obnov_mrizku();
}

std::optional<int> TForm170::otevri_slozenku(int tag)
{
    // Opravit edits the current row; any other tag creates a new order with id 0.
    const int id = tag == DetailDialog::Opravit ? aktualni_id() : 0;
    // Editing with no current row does nothing.
    if (tag == DetailDialog::Opravit && id <= 0)
        return std::nullopt;
    // A new order needs a positive batch.
    if (tag != DetailDialog::Opravit && davka() <= 0)
        return std::nullopt;
    // The unique_ptr owns the dialog tform171 created and deletes it on every return path.
    std::unique_ptr<DetailDialog> dialog(tform171(this));
    dialog->Tag = tag;
    if (id > 0) {
        QVariantMap radek = aktualni_zaznam();
        // KCS is formatted as text with format_cislo before it fills the text field.
        radek.insert(QStringLiteral("KCS"), format_cislo(radek.value(QStringLiteral("KCS")).toDouble()));
        dialog->nastav(radek);
    } else {
        dialog->nastav_vychozi();
        // A new order takes the batch currently set in the filter.
        qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scDavka")))->setText(QString::number(davka()));
    }
    // The date field is shown or hidden to match the condition just loaded into the dialog.
    dialog->ukaz_pole(QStringLiteral("scDatum"), terminovana(slozenka_z_dialogu(*dialog).podminka));
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    Slozenka s = slozenka_z_dialogu(*dialog);
    // id 0 saves a new order; otherwise the row being edited is updated.
    s.id = id;
    const auto ulozeno = uloz_slozenku(dm().dbData(), s);
    if (!ukaz_chybu(this, ulozeno.chyba()))
        return std::nullopt;
    // Returns the value uloz_slozenku gave.
    return *ulozeno;
}

