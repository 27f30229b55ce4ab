/*
 * Builds the business-partner card as a DetailDialog. pole_karty supplies the fields:
 * identification, address, bank account, a row of ledger coordinates for each side, keywords, a
 * reminder and three memo texts. validace_karty supplies the checks that run on them. The
 * constructor adds the ARES button and the register search link beside the IČO, enables the button
 * only for an eight-character IČO, completes the DIČ as it is typed, and keeps track of the last
 * focused field. ares() passes the IČO to TFAres::prenos, copies back what it returns through
 * prevezmi, and then puts the focus back on the remembered field. eventFilter fills a blank
 * internal name from the company name when the user enters that field.
 */
#include "office/tform3.h"

#include "db/osnova.h"
#include "db/tdm.h"
#include "office/adresar.h"
#include "office/tfares.h"
#include "ui/akce.h"
#include "ui/odkaz.h"
#include "ui/okna.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;

// A field on the row of the one before it.
PoleDetailu vedle(PoleDetailu p)
{
    // p is taken by value, so the caller's description stays as it was and only the returned copy
    // is marked.
    p.vedle = true;
    return p;
}

// A memo field with no hint whose zalozka is set to the given text; delka is its length limit,
// e.g. 18000 for UDALOSTI.
PoleDetailu memo(const char* sloupec, const char* nazev, const char* zalozka, int delka)
{
    PoleDetailu p = pole_detailu(sloupec, nazev, "", D::Memo, delka);
    p.zalozka = QString::fromUtf8(zalozka);
    return p;
}

// "SU" -> "Su", as the controls' names spell a column.
QString jako_v_nazvu(const char* sloupec)
{
    // Latin-1 is enough because column names are plain ASCII. "SU" gives "S" + "u" = "Su" and "OD"
    // gives "Od", so together they spell scSuOd.
    const QString text = QString::fromLatin1(sloupec);
    return text.left(1) + text.mid(1).toLower();
}

// The partner's ledger account on one side (SU_OD, AU_OD, ST_OD), on one row: what posting
// the side's documents proposes.
QList<PoleDetailu> saldokonto(const char* strana, const char* koho, const char* dokladu)
{
    // One part of the account: the column prefix, the label beside the field, the word used in the
    // hint, and the number of digits.
    struct Cast {
        const char* sloupec;
        const char* popisek;
        const char* udaj;
        int cislic;
    };
    // The order SU, AU, Stř. is the order on the row: the first part starts the row and the other
    // two sit beside it.
    const Cast casti[] = {{"SU", "SU", "SU", 3}, {"AU", "AU", "AU", 3}, {"ST", "Stř.", "Středisko", 2}};
    QList<PoleDetailu> pole;
    for (const Cast& c : casti) {
        // Created with a blank column and name; the next two lines build both from the side.
        PoleDetailu p = ciselne_pole("", "", c.popisek, c.cislic, P::NulaJeNull);
        // For example "AU" with side "DO" gives the column AU_DO and the control name scAuDo.
        p.sloupec = QStringLiteral("%1_%2").arg(QString::fromLatin1(c.sloupec), QString::fromLatin1(strana));
        p.nazev = QStringLiteral("sc") + jako_v_nazvu(c.sloupec) + jako_v_nazvu(strana);
        p.napoveda = QStringLiteral("Zadejte standardní %1, který se bude předvyplňovat při účtování %2 dokladů.")
                         .arg(QString::fromUtf8(c.udaj), QString::fromUtf8(dokladu));
        // pole is empty only on the first pass, so only SU starts a new row.
        p.vedle = !pole.isEmpty();
        pole << p;
    }
    // Only the first field's label is replaced, so the row reads e.g. "Saldokonto odběratelů se
    // účtuje na SU" followed by the SU, AU and Stř. boxes.
    pole.first().popisek = QStringLiteral("Saldokonto %1 se účtuje na SU").arg(QString::fromUtf8(koho));
    return pole;
}

QList<PoleDetailu> pole_karty()
{
    // The number gets a default only when a next number can be read from an open database.
    PoleDetailu cislo = ciselne_pole("CISLO", "scCislo", "Číslo", 5, P::Null, "",
                             "Váš identifikační údaj obchodního partnera. Tento údaj se přiděluje automaticky, ale můžete "
                             "si zadat vlastní číslo. Při práci v některých agendách je jednodušší a přehlednější pracovat "
                             "s číslem, než IČ-em nebo názvem firmy.");
    // Without a proposed number the field stays empty and the card asks the user for one.
    if (Tdm::instance() && dm().databaze_otevrena())
        if (const auto dalsi = dalsi_cislo_adresy(dm().dbData()))
            cislo.vychozi = QString::number(*dalsi);
    PoleDetailu ic = pole_detailu("IC", "scIc", "IČO", D::Text, 8,
                                  "Zadejte IČO a můžete stisknout tlačítko Ares pro zjištění dalších údajů");
    PoleDetailu dic = pole_detailu("DIC", "scDic", "DIČ", D::Text, 15, "DIČ");
    // The DIČ is kept in capitals, like the DIČ that prevezmi upper-cases.
    dic.velka_pismena = true;
    PoleDetailu klice = pole_detailu("KLICE", "scKlice", "Klíčová slova", D::Text, 200,
                             "Rozlišovací slova, které vám pomohou velmi jednoduchým způsobem rozčleňovat obchodní partnery "
                             "do různých skupin současně podle různých kritérií, produktů, zaměření, reklamních kampaní, "
                             "solidnosti, atd.");
    klice.velka_pismena = true;
    // The accepted characters come from znak_klice, which matches the label hint about plain
    // letters separated by spaces.
    klice.znaky = znak_klice;
    klice.napoveda_popisku = QStringLiteral("Pouze znaky bez diakritiky oddělené mezerou");
    PoleDetailu pripomenout = pole_detailu("PRIPOMENOUT", "scPripomenout", "Připomenout", D::Datum, 0,
                                           "Zaškrtněte a zadejte požadované datum, kdy chcete obchodního partnera "
                                           "připomenout. Pomocí filtrů tak můžete snadno plánovat spolupráci s "
                                           "obchodními partnery.");
    // The reminder date is optional; its hint asks the user to tick it before giving a date.
    pripomenout.volitelne = true;
    QList<PoleDetailu> pole{
            cislo,
            ic,
            dic,
            pole_detailu("FIRMA", "scFirma", "Firma", D::Text, 100, "Přesný název firmy - tiskne se na všechny účetní doklady"),
            pole_detailu("KONTAKT", "scKontakt", "Kontakt", D::Text, 100,
                 "Kontaktní osoba nebo doplňující název obchodního partnera - tiskne se na všechny účetní doklady"),
            pole_detailu("ULICE", "scUlice", "Ulice", D::Text, 100, "Název ulice včetně čísla popisného"),
            pole_detailu("PSC", "scPsc", "PSČ", D::Text, 10, "PSČ"),
            vedle(pole_detailu("OBEC", "scObec", "Obec", D::Text, 100, "Název obce, města, vesnice")),
            pole_detailu("BANKA_UCET", "scBankaUcet", "Účet", D::Text, 20,
                 "Hlavní účet včetně případného předčíslí a pomlčky bez lomítka a kódu banky"),
            vedle(pole_detailu("BANKA_KOD", "scBankaKod", "Kód banky", D::Text, 4, "Čtyřmístné číslo banky")),
            pole_detailu("ZKRACENY_NAZEV", "scZkracenyNazev", "Interní název", D::Text, 50,
                 "Váš zjednodušený název obchodního partnera, další kontakt, atd. Hlavním cílem je zjednodušit "
                 "vyhledávání a filtrování obchodních partnerů.")};
    // Fields are handed to the dialog in list order: the basic fields, the customer row, the
    // supplier row, keywords, the reminder, then the three memo texts.
    pole << saldokonto("OD", "odběratelů", "vydaných") << saldokonto("DO", "dodavatelů", "přijatých") << klice
         << pripomenout << memo("UDALOSTI", "scUdalosti", "Události", 18000)
         << memo("POZNAMKA", "scPoznamka", "Poznámky", 2000) << memo("UKOLY", "scUkoly", "Úkoly", 2000);
    // Only the fields that are checked run the checks.
    const QStringList kontrolovana = {QStringLiteral("scCislo"),     QStringLiteral("scIc"),     QStringLiteral("scFirma"),
                                      QStringLiteral("scBankaUcet"), QStringLiteral("scBankaKod"), QStringLiteral("scSuOd"),
                                      QStringLiteral("scAuOd"),      QStringLiteral("scSuDo"),   QStringLiteral("scAuDo")};
    // Every field is set here: the nine names listed get true and all others, such as scDic or
    // scKlice, get false, whatever pole_detailu set before.
    for (PoleDetailu& p : pole)
        p.validovat = kontrolovana.contains(p.nazev);
    return pole;
}

// The duplicate checks ask the database about the card's own row left out; the count is
// made again only for a new ID.
DetailDialog::Validace validace_karty()
{
    // Caches the duplicate counter per card ID. The id starts at -1, so the first run, with id 0
    // or a row's ID, always builds it.
    struct Pocitadlo {
        int id = -1;
        PocetJinych pocet;
    };
    // Held through shared_ptr so that every copy of the returned function shares one cache.
    auto pocitadlo = std::make_shared<Pocitadlo>();
    return [pocitadlo](const DetailDialog& d, QStringList& blokujici, QStringList& varovani) {
        // A new card uses 0, so it is compared against every stored row. An edited card uses its
        // stored ID, so its own row never counts as its duplicate.
        const int id = d.Tag == DetailDialog::Opravit ? d.puvodni().value(QStringLiteral("ID")).toInt() : 0;
        // The counter is rebuilt when the ID differs from the cached one or when the function is
        // empty.
        if (pocitadlo->id != id || !pocitadlo->pocet) {
            pocitadlo->id = id;
            // Without an open database every count is 0, so the duplicate checks report nothing.
            if (Tdm::instance() && dm().databaze_otevrena())
                pocitadlo->pocet = pocet_jinych_adres(dm().dbData(), id);
            else
                pocitadlo->pocet = [](const QString&, const QVariant&) { return 0; };
        }
        // The five texts go in the order number, IČO, firm, account, bank code.
        validuj_kartu({d.text(QStringLiteral("scCislo")), d.text(QStringLiteral("scIc")), d.text(QStringLiteral("scFirma")),
                       d.text(QStringLiteral("scBankaUcet")), d.text(QStringLiteral("scBankaKod"))},
                      pocitadlo->pocet, blokujici, varovani);
        // Each side's SU and AU pair is checked only with an open database; an empty or
        // non-numeric box becomes 0 through toInt.
        if (Tdm::instance() && dm().databaze_otevrena())
            for (const auto& [su, au] : {std::pair{"scSuOd", "scAuOd"}, std::pair{"scSuDo", "scAuDo"}})
                over_ucet(dm().dbData(), d.text(QString::fromLatin1(su)).trimmed().toInt(),
                          d.text(QString::fromLatin1(au)).trimmed().toInt(), blokujici);
    };
}

} // namespace

// pole_karty and validace_karty run once for each dialog, so the proposed number is read when the
// card is built.
TForm3::TForm3(QWidget* rodic) : DetailDialog(QStringLiteral("TForm3"), QStringLiteral("Adresa"), pole_karty(), validace_karty(), rodic)
{
    oddel_varovani();

    acAres = vytvor_akci(this, QStringLiteral("acAres"), QStringLiteral("Ares"));
    connect(acAres, &QAction::triggered, this, &TForm3::ares);
    // The ARES button (70×24) and the search link sit beside the IČO field, in that order.
    pridej_vedle(QStringLiteral("scIc"), tlacitko_akce(acAres, this, QSize(70, 24)));
    lbVyhledavani = new QLabel(QStringLiteral("<a href=\"ares\">Vyhledávání v rejstříku</a>"), this);
    lbVyhledavani->setObjectName(QStringLiteral("lbVyhledavani"));
    lbVyhledavani->setToolTip(QStringLiteral(
        "Program vás přesměruje na stránky Aresu, kde si můžete rychle vyhledávat informace o subjektech z dalších "
        "registrů (registr DPH, živnostenského podnikání, statistického RES)."));
    // The IČO is read from the card's values at the moment of the click, so unsaved edits are
    // used.
    connect(lbVyhledavani, &QLabel::linkActivated, this, [this] {
        const QString ico = hodnoty().value(QStringLiteral("IC")).toString();
        otevri_adresu(adresa_vyhledavani_ares(hostitel_vyhledavani_ares(), ico), this);
    });
    pridej_vedle(QStringLiteral("scIc"), lbVyhledavani);

    auto* scIc = static_cast<QLineEdit*>(pole(QStringLiteral("scIc")));
    auto* scDic = static_cast<QLineEdit*>(pole(QStringLiteral("scDic")));
    // Only a text of exactly eight characters enables the button; seven or nine characters disable
    // it.
    const auto ares_jen_s_icem = [this, scIc] { acAres->setEnabled(scIc->text().size() == 8); };
    connect(scIc, &QLineEdit::textChanged, this, ares_jen_s_icem);
    // Called once by hand so the button's state matches the text already in the field before any
    // edit.
    ares_jen_s_icem();
    // The upper-casing runs first, so the text is read from the field, not from the signal.
    connect(scDic, &QLineEdit::textEdited, this, [this, scDic] {
        // When doplnene_dic returns a value, the field takes it and everything after the first two
        // characters is selected. For a result of 10 characters the selection starts at 2 and
        // covers 8, so further typing replaces the number and keeps the prefix.
        if (const auto dic = doplnene_dic(scDic->text(), text(QStringLiteral("scIc")))) {
            scDic->setText(*dic);
            scDic->setSelection(2, int(dic->size()) - 2);
        }
    });
    // Lets eventFilter see the focus entering the internal-name field.
    pole(QStringLiteral("scZkracenyNazev"))->installEventFilter(this);
    // focusChanged fires for the whole application. Only widgets inside this dialog that are line
    // edits or named "sc…" are remembered, so the focus landing on the ARES button does not
    // replace the field.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nove) {
        if (nove && nove != this && isAncestorOf(nove) && (qobject_cast<QLineEdit*>(nove) || nove->objectName().startsWith(QLatin1String("sc"))))
            posl_prvek = nove;
    });
}

bool TForm3::eventFilter(QObject* objekt, QEvent* udalost)
{
    // Entering a blank internal name offers the company name to shorten.
    if (udalost->type() == QEvent::FocusIn && objekt == pole(QStringLiteral("scZkracenyNazev"))) {
        auto* nazev = static_cast<QLineEdit*>(objekt);
        // Only a blank or whitespace-only name is replaced, so a name the user has typed is never
        // overwritten.
        if (nazev->text().trimmed().isEmpty())
            nazev->setText(text(QStringLiteral("scFirma")));
    }
    // The event is always passed on and the base result returned, so the focus change itself still
    // goes ahead.
    return DetailDialog::eventFilter(objekt, udalost);
}

void TForm3::showEvent(QShowEvent* udalost)
{
    DetailDialog::showEvent(udalost);
    // A new card starts at the IČO, next to the ARES button; an edited card starts at the firm
    // name.
    pole(Tag == Pridat ? QStringLiteral("scIc") : QStringLiteral("scFirma"))->setFocus();
}

// Maps ARES columns to controls. For a key outside these five, value() gives an empty name, and
// the value is taken only if pole finds a line edit under it.
void TForm3::prevezmi(const QMap<QString, QString>& hodnoty)
{
    static const QMap<QString, QString> pole_sloupcu{{QStringLiteral("FIRMA"), QStringLiteral("scFirma")},
                                                     {QStringLiteral("ULICE"), QStringLiteral("scUlice")},
                                                     {QStringLiteral("OBEC"), QStringLiteral("scObec")},
                                                     {QStringLiteral("PSC"), QStringLiteral("scPsc")},
                                                     {QStringLiteral("DIC"), QStringLiteral("scDic")}};
    for (auto it = hodnoty.cbegin(); it != hodnoty.cend(); ++it)
        if (auto* radek = qobject_cast<QLineEdit*>(pole(pole_sloupcu.value(it.key()))))
            radek->setText(it.key() == QLatin1String("DIC") ? it.value().toUpper() : it.value());
}

void TForm3::ares()
{
    // Copied before the ARES dialog opens. As a QPointer it becomes null if the widget is deleted,
    // and then no focus is set.
    QPointer<QWidget> navrat = posl_prvek;
    // When prenos returns nothing, the card is left as it is.
    if (const auto hodnoty = TFAres::prenos(text(QStringLiteral("scIc")), this))
        prevezmi(*hodnoty);
    if (navrat)
        navrat->setFocus();
}
