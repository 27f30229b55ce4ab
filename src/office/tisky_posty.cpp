/*
 * Two pages of the postal-order output chooser. TForm172 prints the order list with a postage
 * column reckoned at print time, and TForm174 is a dialog that writes the data file for Česká
 * pošta and previews its cover sheet. Both take the list query from TFSkupiny::zdroj(). TForm174
 * reloads the list, the whole batch and the postage on each show, fills the totals and validates
 * after every finished edit; Create and Cover are enabled only while chyby() is empty. Creating
 * validates again, names the batch orders the filter hides, and asks before overwriting existing
 * files.
 */
#include "office/tisky_posty.h"

#include "core/cisla.h"
#include "db/tdm.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"
#include "ui/akce.h"
#include "ui/nahled.h"
#include "ui/okna.h"
#include "ui/tfdotaz.h"
#include "ui/tfskupiny.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The caption of the order the list query ends with.
QString popis_trideni(const QString& sql)
{
    // Tests the orders from the last one down to index 1 by whether the query ends with that
    // order's clause. Index 0 is never tested; it is the fallback when no other clause matches.
    // Example: a query ending with razeni_slozenek(2) gives caption 2.
    for (int i = trideni_slozenek().size() - 1; i > 0; --i)
        if (sql.endsWith(razeni_slozenek(i)))
            return trideni_slozenek()[i];
    return trideni_slozenek().first();
}

} // namespace

TForm172::TForm172(QWidget* rodic)
    : StrankaSestavy({QStringLiteral("Form172"), QStringLiteral("Složenky"), QStringLiteral("Tisk složenek seznamu s poštovným."),
                      QStringLiteral("slozenky"), false},
                     rodic)
{
}

// Reads the page's rows and template, loads the list with the page's query values, and reckons
// postage for the orders of the same query. It then rebuilds the list with one extra column and
// adds the firm's data and the variables.
Vysledek<Sestava> TForm172::sestava() const
{
    ZKUS_PRIRAD(const RadkyStranky r, radky());
    ZKUS_PRIRAD(Sestava s, Sestava::nacti(dm().slozka_sablon, sablona()));
    ZKUS_PRIRAD(const DatovaSada seznam, nacti_sadu(dm().dbData(), QStringLiteral("Slozenky"), r.seznam.text, r.seznam.hodnoty));
    // The postage is reckoned, not stored: a column of its own beside the list's, empty where
    // a rate is missing, so the print never shows a fee of 0 that nobody set.
    ZKUS_PRIRAD(const QList<Slozenka> slozenky, nacti_slozenky(dm().dbData(), r.seznam));
    ZKUS_PRIRAD(const QList<Postovne> postovne,
                postovne_slozenek(dm().dbData(), dm().tbGetDefHodnotu, slozenky, QDate::currentDate()));
    QList<PoleSady> pole = seznam.pole();
    pole << PoleSady{QStringLiteral("POSTOVNE"), DruhPole::Desetinne, 2};
    DatovaSada sada(QStringLiteral("Slozenky"), pole);
    // Rows are copied value by value because the new set has one more column than the list.
    // Postage is paired with a row only by its position i.
    for (qsizetype i = 0; i < seznam.pocet(); ++i) {
        QVariantList radek;
        for (int k = 0; k < seznam.pole().size(); ++k)
            radek << seznam.hodnota(i, k);
        // A row beyond the end of the postage list, or one whose rate is unknown, gets a null
        // value; a known rate of 45.00 is written as 45.00.
        radek << (i < postovne.size() && postovne[i].znamo() ? QVariant(postovne[i].castka) : QVariant());
        sada.pridej_radek(radek);
    }
    ZKUS_PRIRAD(DatovaSada firma, nacti_firmu(dm().dbData()));
    s.pridej_sadu(std::move(sada));
    s.pridej_sadu(std::move(firma));
    nastav_spolecne_promenne(s, dm().ucetni_rok, r.filtr);
    // The caption comes from the clause the list query ends with, so the print names the order the
    // user actually chose.
    s.nastav_promennou(QStringLiteral("trideni"), QStringLiteral("Tříděno podle: ") + popis_trideni(r.seznam.text));
    return s;
}

TForm174::TForm174(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form174"));
    setWindowTitle(QStringLiteral("Textový soubor pro Českou poštu"));
    auto* vrstva = new QVBoxLayout(this);
    auto* mrizka = new QGridLayout;
    vrstva->addLayout(mrizka);
    int radek = 0;
    // Puts the label in grid column sloupec*2 and the field in the next column. The row advances
    // after a right-hand field, and also after scSs and scSoubor, which stand alone. This gives
    // eight paired rows from creation/due date to the KS pair, then SS, then the file.
    const auto pole = [&](const char* nazev, const char* popisek, const char* vzor, int sloupec = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nazev));
        // An empty pattern means no validator, as for VS and file. Every pattern allows zero to n
        // characters, so a partly typed value is still accepted while editing.
        if (*vzor)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(vzor)), e));
        auto* lb = new QLabel(QString::fromUtf8(popisek), this);
        lb->setBuddy(e);
        mrizka->addWidget(lb, radek, sloupec * 2);
        mrizka->addWidget(e, radek, sloupec * 2 + 1);
        if (sloupec == 1 || QByteArray(nazev) == "scSoubor" || QByteArray(nazev) == "scSs")
            ++radek;
        // Every field revalidates the dialog when an edit ends, and Enter moves focus on to the
        // next field.
        connect(e, &QLineEdit::editingFinished, this, &TForm174::validuj);
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        return e;
    };
    // Up to seven whole digits, then an optional comma or dot with up to two decimals, e.g.
    // "1234,5".
    const char* castka = "[0-9]{0,7}([,.][0-9]{0,2})?";
    scVytvoreni = pole("scVytvoreni", "Datum vytvoření (předání) souboru (ddmmrrrr)", "[0-9]{0,8}");
    scSplatnost = pole("scSplatnost", "Datum splatnosti", "[0-9]{0,8}", 1);
    scPodavatel = pole("scPodavatel", "Číslo podavatele", "[0-9]{0,6}");
    scVs = pole("scVs", "VS", "", 1);
    // VS is derived from the sender number and the creation date, so it cannot be typed.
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
    // The sender's number names the file and makes the variable symbol.
    connect(scPodavatel, &QLineEdit::editingFinished, this, [this] {
        // The folder is the dir_export setting, or the system temp directory when no database
        // module exists or the setting is empty. An empty sender number clears the path, and
        // chyby() then reports a missing path.
        const QString slozka = Tdm::instance() ? dm().hodnota_text(QStringLiteral("dir_export")).nebo({}).trimmed() : QString();
        scSoubor->setText(scPodavatel->text().isEmpty()
                              ? QString()
                              : QDir(slozka.isEmpty() ? QDir::tempPath() : slozka).filePath(nazev_datoveho_souboru(scPodavatel->text())));
    });
    for (QLineEdit* e : {scVytvoreni, scPodavatel})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            // VS is filled only when the creation date parses as ddmmrrrr and a sender number is
            // given; otherwise it is cleared.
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
        // The header is read once per click and feeds the cover variables below.
        const HlavickaSouboru h = hlavicka();
        ukaz_chybu(this, nahled_sestavy(QStringLiteral("posta_pruvodka"), [&]() -> Vysledek<Sestava> {
                             ZKUS_PRIRAD(Sestava s, Sestava::nacti(dm().slozka_sablon, QStringLiteral("posta_pruvodka")));
                             ZKUS_PRIRAD(DatovaSada firma, nacti_firmu(dm().dbData()));
                             s.pridej_sadu(std::move(firma));
                             nastav_spolecne_promenne(s, dm().ucetni_rok, {});
                             // Account 1 is written as predčíslí-účet/banka. Account 2 stays empty
                             // unless a second bank code is given, which matches the note that the
                             // bank fields are filled only when they differ.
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
    // The first check runs before any data is loaded, so the dialog opens with its errors shown
    // and both actions disabled until nacti runs.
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
    // A load failure hides every field error, because the fields cannot be checked against a list
    // that was not read.
    if (!chyba_nacteni_.isEmpty())
        return {chyba_nacteni_};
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
    // Checks again rather than trusting the button's state, and stops while errors remain.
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
    // The first write does not overwrite. Only an error ending with "už existuje." leads to a
    // question and a second write with overwriting allowed.
    if (!zapsano && zapsano.chyba().endsWith(QStringLiteral("už existuje."))) {
        if (!dotaz(zapsano.chyba() + QStringLiteral("\nMám soubory přepsat?"), this))
            return;
        zapsano = zapis_soubory(cesta(), hlavicka(), seznam_, postovne_, true);
    }
    if (!zapsano) {
        ukaz_chybu(this, zapsano.chyba());
        // A folder error sends focus back to the file field so the path can be corrected.
        if (zapsano.chyba().startsWith(QStringLiteral("Adresář")))
            scSoubor->setFocus();
        return;
    }
    QMessageBox::information(this, QStringLiteral("Textový soubor pro Českou poštu"),
                             QStringLiteral("Soubor pro Českou poštu včetně průvodky je nahraný v zadaném adresáři.\n%1\n%2")
                                 .arg(QDir::toNativeSeparators(zapsano->data), QDir::toNativeSeparators(zapsano->pruvodka)));
    accept();
}

void TForm174::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    // Loading after the base show event means each opening reads the current list and batch again.
    nacti();
}

void TForm174::nacti()
{
    // Cleared first, so a failed load leaves empty lists and the totals below become zero.
    seznam_.clear();
    davka_.clear();
    postovne_.clear();
    // The lambda runs at once, and an empty string means success. Members are assigned only after
    // all three loads succeed, so they never mix old and new data.
    chyba_nacteni_ = [this]() -> QString {
        const ZdrojVystupu& zdroj = TFSkupiny::zdroj();
        if (!zdroj.prikaz || !zdroj.hodnota_filtru)
            return QStringLiteral("Soubor se tvoří z agendy Česká pošta tlačítkem Výstupy.");
        // The batch number comes from the agenda's scDavka filter. Empty or non-numeric text gives
        // 0, which is rejected.
        const int davka = zdroj.hodnota_filtru(QStringLiteral("scDavka")).trimmed().toInt();
        if (davka <= 0)
            return QStringLiteral("Soubor se tvoří pro jednu dávku; v agendě zvolte dávku.");
        auto seznam = nacti_slozenky(dm().dbData(), zdroj.prikaz());
        if (!seznam)
            return seznam.chyba();
        auto cela = nacti_davku(dm().dbData(), davka, 0);
        if (!cela)
            return cela.chyba();
        auto postovne = postovne_slozenek(dm().dbData(), dm().tbGetDefHodnotu, *seznam, QDate::currentDate());
        if (!postovne)
            return postovne.chyba();
        seznam_ = *seznam;
        davka_ = *cela;
        postovne_ = *postovne;
        return {};
    }();
    const SouctySouboru s = soucty(seznam_, postovne_);
    // Totals are in hundredths and are divided for display, e.g. 12345 becomes 123.45. Each load
    // overwrites whatever the user typed in these two fields.
    scSuma->setText(format_cislo(double(s.suma) / 100));
    scPostovne->setText(format_cislo(double(s.postovne) / 100));
    validuj();
}

void registruj_tisky_posty()
{
    // Each factory creates a new page object when the chooser asks for it.
    registruj_stranku_vystupu(QStringLiteral("Form172"), [] { return new TForm172; });
    registruj_stranku_vystupu(QStringLiteral("Form174"), [] { return new TForm174; });
}
