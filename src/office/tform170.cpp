#include "office/tform170.h"

#include "core/cisla.h"
#include "db/hodnoty.h"
#include "db/tdm.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"
#include "ui/akce.h"
#include "ui/detail.h"
#include "ui/nahled.h"
#include "ui/okna.h"
#include "ui/tfdotaz.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using S = FormatSloupce;

namespace {

const QString filtr_davky = QStringLiteral("scDavka");

// The caption of the order the list query ends with.
QString popis_trideni(const QString& sql)
{
    for (int i = trideni_slozenek().size() - 1; i > 0; --i)
        if (sql.endsWith(razeni_slozenek(i)))
            return trideni_slozenek()[i];
    return trideni_slozenek().first();
}

QDate datum_radku(const ModelAgendy& m, int radek)
{
    return m.hodnota(radek, QStringLiteral("DATUM")).toDate();
}

} // namespace

DetailDialog* tform171(QWidget* rodic)
{
    PoleDetailu podminka = pole_detailu("PODMINKA", "scPodminka", "Výplatní podmínky", PoleDetailu::Druh::Volba);
    podminka.polozky = vyplatni_podminky();
    podminka.hodnoty = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    podminka.vychozi = QStringLiteral("0");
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
            const Slozenka s = slozenka_z_dialogu(d);
            blokujici << chyby_slozenky(s);
            if (!Tdm::instance() || !dm().databaze_otevrena())
                return;
            // The fee shown with the order, and said to be missing rather than shown as 0.
            const auto sazby = nacti_sazby(dm().dbData(), dm().tbGetDefHodnotu, den_sazeb(s, QDate::currentDate()));
            if (!sazby) {
                varovani << sazby.chyba();
                return;
            }
            const Postovne p = postovne(s.kcs, s.podminka, s.dodejka, *sazby);
            varovani << (p.znamo() ? QStringLiteral("Poštovné: %1 Kč").arg(p.text())
                                   : QStringLiteral("Poštovné nelze spočítat, v nastavení %1.").arg(p.text()));
        },
        rodic);
    dialog->oddel_varovani();
    auto* seznam = qobject_cast<QComboBox*>(dialog->pole(QStringLiteral("scPodminka")));
    const auto ukaz_datum = [dialog](int podminka) { dialog->ukaz_pole(QStringLiteral("scDatum"), terminovana(podminka)); };
    QObject::connect(seznam, &QComboBox::currentIndexChanged, dialog, [dialog, ukaz_datum](int podminka) {
        ukaz_datum(podminka);
        if (terminovana(podminka))
            if (auto* datum = qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scDatum"))); datum && datum->text().isEmpty())
                datum->setText(QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
    });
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
    s.datum = terminovana(s.podminka) ? datum_pole(t.value(QStringLiteral("DATUM"))) : QDate();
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
    FiltrAgendy davka = ciselny_filtr("scDavka", "Dávka", FiltrAgendy::Druh::Rovno, "DAVKA", "0");
    davka.napoveda = QStringLiteral("Číslo dávky; 0 jsou všechny dávky.");
    davka.pevny = true;
    p.filtry = {davka, filtr_agendy("scAdresat", "Adresát", FiltrAgendy::Druh::Obsahuje, "ADRESAT"),
                ciselny_filtr("scCastkaOd", "Částka od-do", FiltrAgendy::Druh::Od, "KCS"),
                ciselny_filtr("scCastkaDo", "", FiltrAgendy::Druh::Do, "KCS")};
    for (int i = 0; i < trideni_slozenek().size(); ++i)
        p.razeni_volby << RazeniAgendy{trideni_slozenek()[i], razeni_slozenek(i)};
    p.razeni = razeni_slozenek(0);
    p.doklad = [](AgendaForm& agenda, int tag) { return static_cast<TForm170&>(agenda).otevri_slozenku(tag); };
    p.smazat = [](int id) { return smaz_slozenku(dm().dbData(), id); };
    return p;
}

TForm170::TForm170(QWidget* rodic) : AgendaForm(ceska_posta(), rodic)
{
    mrizka()->setObjectName(QStringLiteral("grSlozenky"));
    acKopirovat->setVisible(false);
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
    acNahledSlozenek = vytvor_akci(this, QStringLiteral("acNahledSlozenek"), QStringLiteral("Náhled"),
                                   QStringLiteral("Tisk složenek seznamu"));
    acSoubor = vytvor_akci(this, QStringLiteral("acSoubor"), QStringLiteral("Textový soubor pro Českou poštu"));
    acVystupy->disconnect(this);
    acVystupy->setVisible(true);
    auto* vystupy = new QMenu(this);
    vystupy->addActions({acNahledSlozenek, acSoubor});
    connect(acVystupy, &QAction::triggered, this, [vystupy] { vystupy->popup(QCursor::pos()); });
    connect(acNahledSlozenek, &QAction::triggered, this, [this] {
        const int id = aktualni_id();
        const SqlPrikaz sql = prikaz();
        ukaz_chybu(this, nahled_sestavy(QStringLiteral("slozenky"), [&]() -> Vysledek<Sestava> {
                             ZKUS_PRIRAD(Sestava s, Sestava::nacti(dm().slozka_sablon, QStringLiteral("slozenky")));
                             ZKUS_PRIRAD(DatovaSada sada, nacti_sadu(dm().dbData(), QStringLiteral("Slozenky"), sql.text, sql.hodnoty));
                             ZKUS_PRIRAD(DatovaSada firma, nacti_firmu(dm().dbData()));
                             s.pridej_sadu(std::move(sada));
                             s.pridej_sadu(std::move(firma));
                             nastav_spolecne_promenne(s, dm().ucetni_rok, popis_filtru());
                             s.nastav_promennou(QStringLiteral("trideni"), QStringLiteral("Tříděno podle: ") + popis_trideni(sql.text));
                             return s;
                         }, this).chyba());
        skoc_na_zaznam(id);
    });
    connect(acSoubor, &QAction::triggered, this, &TForm170::soubor_pro_postu);

    pnNastaveni = new QWidget(this);
    pnNastaveni->setObjectName(QStringLiteral("pnNastaveni"));
    auto* mrizka_sazeb = new QGridLayout(pnNastaveni);
    mrizka_sazeb->addWidget(new QLabel(QStringLiteral("Sazby poštovného"), pnNastaveni), 0, 0, 1, 5);
    const auto sazba = [&](const char* nazev, const char* popisek, int sloupec) {
        auto* e = new QLineEdit(pnNastaveni);
        e->setObjectName(QString::fromLatin1(nazev));
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,7}([,.][0-9]{0,2})?")), e));
        mrizka_sazeb->addWidget(new QLabel(QString::fromUtf8(popisek), pnNastaveni), 1, sloupec);
        mrizka_sazeb->addWidget(e, 2, sloupec);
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

    if (Tdm::instance() && dm().databaze_otevrena()) {
        if (const int ulozena = dm().hodnota_int(QStringLiteral("posta_davka")).nebo(0); ulozena > 0)
            filtr(filtr_davky)->setText(QString::number(ulozena));
        ukaz_sazby();
    }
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
    return filtr(filtr_davky)->text().trimmed().toInt();
}

Postovne TForm170::postovne_radku(int radek)
{
    Slozenka s;
    s.kcs = model()->hodnota(radek, QStringLiteral("KCS")).toDouble();
    s.podminka = model()->hodnota(radek, QStringLiteral("PODMINKA")).toInt();
    s.dodejka = model()->hodnota(radek, QStringLiteral("DODEJKA")).toBool();
    s.datum = datum_radku(*model(), radek);
    const QDate den = den_sazeb(s, QDate::currentDate());
    if (!sazby_.contains(den) && Tdm::instance() && dm().databaze_otevrena())
        sazby_.insert(den, nacti_sazby(dm().dbData(), dm().tbGetDefHodnotu, den).nebo({}));
    return postovne(s.kcs, s.podminka, s.dodejka, sazby_.value(den));
}

void TForm170::ukaz_sazby()
{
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
    const auto cislo = [](const QLineEdit* e) { return text_na_float(desetinna_carka(e->text())); };
    const SazbyPostovneho s{cislo(scSazba5), cislo(scSazba50), cislo(scSazba10), cislo(scSazbaVr), cislo(scSazbaTv)};
    if (!ukaz_chybu(this, uloz_sazby(dm().dbData(), dm().tbGetDefHodnotu, s).chyba()))
        return;
    sazby_.clear();
    ukaz_sazby();
    obnov_mrizku();
}

std::optional<int> TForm170::otevri_slozenku(int tag)
{
    const int id = tag == DetailDialog::Opravit ? aktualni_id() : 0;
    if (tag == DetailDialog::Opravit && id <= 0)
        return std::nullopt;
    if (tag != DetailDialog::Opravit && davka() <= 0)
        return std::nullopt;
    std::unique_ptr<DetailDialog> dialog(tform171(this));
    dialog->Tag = tag;
    if (id > 0) {
        QVariantMap radek = aktualni_zaznam();
        radek.insert(QStringLiteral("KCS"), format_cislo(radek.value(QStringLiteral("KCS")).toDouble()));
        dialog->nastav(radek);
    } else {
        dialog->nastav_vychozi();
        qobject_cast<QLineEdit*>(dialog->pole(QStringLiteral("scDavka")))->setText(QString::number(davka()));
    }
    dialog->ukaz_pole(QStringLiteral("scDatum"), terminovana(slozenka_z_dialogu(*dialog).podminka));
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    Slozenka s = slozenka_z_dialogu(*dialog);
    s.id = id;
    const auto ulozeno = uloz_slozenku(dm().dbData(), s);
    if (!ukaz_chybu(this, ulozeno.chyba()))
        return std::nullopt;
    return *ulozeno;
}

QList<Slozenka> TForm170::seznam()
{
    return nacti_slozenky(dm().dbData(), prikaz()).nebo({});
}

void TForm170::soubor_pro_postu()
{
    if (davka() <= 0)
        return;
    const QList<Slozenka> v_seznamu = seznam();
    const auto cela = nacti_davku(dm().dbData(), davka(), 0);
    if (!ukaz_chybu(this, cela.chyba()))
        return;
    const auto postovne = postovne_slozenek(dm().dbData(), dm().tbGetDefHodnotu, v_seznamu, QDate::currentDate());
    if (!ukaz_chybu(this, postovne.chyba()))
        return;
    TForm174 dialog(v_seznamu, *cela, *postovne, this);
    dialog.exec();
}

TForm174::TForm174(QList<Slozenka> seznam, QList<Slozenka> davka, QList<Postovne> postovne, QWidget* rodic)
    : QDialog(rodic), seznam_(std::move(seznam)), davka_(std::move(davka)), postovne_(std::move(postovne))
{
    setObjectName(QStringLiteral("Form174"));
    setWindowTitle(QStringLiteral("Textový soubor pro Českou poštu"));
    auto* vrstva = new QVBoxLayout(this);
    auto* mrizka = new QGridLayout;
    vrstva->addLayout(mrizka);
    int radek = 0;
    const auto pole = [&](const char* nazev, const char* popisek, const char* vzor, int sloupec = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nazev));
        if (*vzor)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(vzor)), e));
        auto* lb = new QLabel(QString::fromUtf8(popisek), this);
        lb->setBuddy(e);
        mrizka->addWidget(lb, radek, sloupec * 2);
        mrizka->addWidget(e, radek, sloupec * 2 + 1);
        if (sloupec == 1 || QByteArray(nazev) == "scSoubor" || QByteArray(nazev) == "scSs")
            ++radek;
        connect(e, &QLineEdit::editingFinished, this, &TForm174::validuj);
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        return e;
    };
    const char* castka = "[0-9]{0,7}([,.][0-9]{0,2})?";
    scVytvoreni = pole("scVytvoreni", "Datum vytvoření (předání) souboru (ddmmrrrr)", "[0-9]{0,8}");
    scSplatnost = pole("scSplatnost", "Datum splatnosti", "[0-9]{0,8}", 1);
    scPodavatel = pole("scPodavatel", "Číslo podavatele", "[0-9]{0,6}");
    scVs = pole("scVs", "VS", "", 1);
    scVs->setReadOnly(true);
    scSuma = pole("scSuma", "Poukazované částky – Celková suma", castka);
    scPostovne = pole("scPostovne", "Poštovní sazby – Celková suma", castka, 1);
    scBanka1 = pole("scBanka1", "Banka", "[0-9]{0,4}");
    scBanka2 = pole("scBanka2", "Banka", "[0-9]{0,4}", 1);
    scPredcisli1 = pole("scPredcisli1", "Předčíslí účtu", "[0-9]{0,6}");
    scPredcisli2 = pole("scPredcisli2", "Předčíslí účtu", "[0-9]{0,6}", 1);
    scUcet1 = pole("scUcet1", "Číslo účtu", "[0-9]{0,10}");
    scUcet2 = pole("scUcet2", "Číslo účtu", "[0-9]{0,10}", 1);
    scKs1 = pole("scKs1", "KS", "[0-9]{0,4}");
    scKs2 = pole("scKs2", "KS", "[0-9]{0,4}", 1);
    scSs = pole("scSs", "SS", "[0-9A-Za-z]{0,10}");
    scSoubor = pole("scSoubor", "Výsledný soubor", "");
    scKs1->setText(QStringLiteral("0358"));
    vrstva->addWidget(new QLabel(QStringLiteral("Bankovní hodnoty u poštovních sazeb vyplňte pouze tehdy, liší-li se od "
                                                "poukazovaných hodnot."), this));
    scVytvoreni->setText(QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    const SouctySouboru s = soucty(seznam_, postovne_);
    scSuma->setText(format_cislo(double(s.suma) / 100));
    scPostovne->setText(format_cislo(double(s.postovne) / 100));
    // The sender's number names the file and makes the variable symbol.
    connect(scPodavatel, &QLineEdit::editingFinished, this, [this] {
        const QString slozka = Tdm::instance() ? dm().hodnota_text(QStringLiteral("dir_export")).nebo({}).trimmed() : QString();
        scSoubor->setText(scPodavatel->text().isEmpty()
                              ? QString()
                              : QDir(slozka.isEmpty() ? QDir::tempPath() : slozka).filePath(nazev_datoveho_souboru(scPodavatel->text())));
    });
    for (QLineEdit* e : {scVytvoreni, scPodavatel})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            const QDate d = datum_ddmmrrrr(scVytvoreni->text());
            scVs->setText(d.isValid() && !scPodavatel->text().isEmpty() ? variabilni_symbol(scPodavatel->text(), d) : QString());
        });
    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setMaximumHeight(90);
    vrstva->addWidget(scChyby);
    acVytvor = vytvor_akci(this, QStringLiteral("acVytvor"), QStringLiteral("Vytvoř"));
    acPruvodka = vytvor_akci(this, QStringLiteral("acPruvodka"), QStringLiteral("Průvodka"));
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    connect(acVytvor, &QAction::triggered, this, &TForm174::vytvor);
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    connect(acPruvodka, &QAction::triggered, this, [this] {
        const HlavickaSouboru h = hlavicka();
        ukaz_chybu(this, nahled_sestavy(QStringLiteral("posta_pruvodka"), [&]() -> Vysledek<Sestava> {
                             ZKUS_PRIRAD(Sestava s, Sestava::nacti(dm().slozka_sablon, QStringLiteral("posta_pruvodka")));
                             ZKUS_PRIRAD(DatovaSada firma, nacti_firmu(dm().dbData()));
                             s.pridej_sadu(std::move(firma));
                             nastav_spolecne_promenne(s, dm().ucetni_rok, {});
                             const std::pair<const char*, QString> promenne[] = {
                                 {"vytvoreni", h.vytvoreni}, {"splatnost", h.splatnost}, {"podavatel", h.podavatel},
                                 {"suma", h.suma},           {"postovne", h.postovne},   {"ucet1", h.predcisli1 + "-" + h.ucet1 + "/" + h.banka1},
                                 {"ks1", h.ks1},             {"vs", scVs->text()},      {"ss", h.ss},
                                 {"ucet2", h.banka2.isEmpty() ? QString() : h.predcisli2 + "-" + h.ucet2 + "/" + h.banka2},
                                 {"ks2", h.ks2},             {"pocet", QString::number(soucty(seznam_, postovne_).pocet)},
                                 {"soubor", QFileInfo(cesta()).fileName()}};
                             for (const auto& [nazev, hodnota] : promenne)
                                 s.nastav_promennou(QString::fromLatin1(nazev), hodnota);
                             return s;
                         }, this).chyba());
    });
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    for (QAction* a : {acVytvor, acPruvodka, acZpet})
        tlacitka->addWidget(tlacitko_akce(a, this, QSize(100, 28)));
    vrstva->addLayout(tlacitka);
    validuj();
}

HlavickaSouboru TForm174::hlavicka() const
{
    HlavickaSouboru h;
    h.vytvoreni = scVytvoreni->text();
    h.splatnost = scSplatnost->text();
    h.podavatel = scPodavatel->text();
    h.suma = scSuma->text();
    h.postovne = scPostovne->text();
    h.banka1 = scBanka1->text();
    h.predcisli1 = scPredcisli1->text();
    h.ucet1 = scUcet1->text();
    h.ks1 = scKs1->text();
    h.ss = scSs->text();
    h.banka2 = scBanka2->text();
    h.predcisli2 = scPredcisli2->text();
    h.ucet2 = scUcet2->text();
    h.ks2 = scKs2->text();
    return h;
}

QString TForm174::cesta() const
{
    return scSoubor->text().trimmed();
}

QStringList TForm174::chyby() const
{
    QStringList chyby = chyby_hlavicky(hlavicka());
    if (cesta().isEmpty())
        chyby << QStringLiteral("Není zadaná cesta pro uložení souboru.");
    return chyby;
}

void TForm174::validuj()
{
    const QStringList c = chyby();
    scChyby->setPlainText(c.join(QLatin1Char('\n')));
    acVytvor->setEnabled(c.isEmpty());
    acPruvodka->setEnabled(c.isEmpty());
}

void TForm174::vytvor()
{
    validuj();
    if (!acVytvor->isEnabled())
        return;
    // The file carries what the list shows; orders of the batch the filter hides are named first.
    if (const QList<Slozenka> mimo = vynechane(davka_, seznam_); !mimo.isEmpty()) {
        QStringList jmena;
        for (const Slozenka& s : mimo)
            jmena << QStringLiteral("%1 (%2 Kč)").arg(s.adresat.trimmed(), format_castka(s.kcs));
        if (!dotaz(QStringLiteral("Filtr seznamu vynechává z dávky tyto složenky:\n%1\n\nMám přesto vytvořit soubor jen ze "
                                  "složenek v seznamu?")
                       .arg(jmena.join(QLatin1Char('\n'))),
                   this))
            return;
    }
    auto zapsano = zapis_soubory(cesta(), hlavicka(), seznam_, postovne_, false);
    if (!zapsano && zapsano.chyba().endsWith(QStringLiteral("už existuje."))) {
        if (!dotaz(zapsano.chyba() + QStringLiteral("\nMám soubory přepsat?"), this))
            return;
        zapsano = zapis_soubory(cesta(), hlavicka(), seznam_, postovne_, true);
    }
    if (!zapsano) {
        ukaz_chybu(this, zapsano.chyba());
        if (zapsano.chyba().startsWith(QStringLiteral("Adresář")))
            scSoubor->setFocus();
        return;
    }
    QMessageBox::information(this, windowTitle(),
                             QStringLiteral("Soubor pro Českou poštu včetně průvodky je nahraný v zadaném adresáři.\n%1\n%2")
                                 .arg(QDir::toNativeSeparators(zapsano->data), QDir::toNativeSeparators(zapsano->pruvodka)));
    accept();
}
