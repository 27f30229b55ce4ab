/*
 * The e-Podání register and its two dialogs. TForm127 lists filings through the agenda description
 * built by agenda_epodani, adds one through TForm128 and generates XML through TForm129 and
 * generuj_podani. TForm128 gathers a worker, a kind, a type and an optional validity date,
 * re-running kontrola_podani after every change and enabling Save only when it reports nothing.
 * TForm129 only returns which set of filings to generate, and TForm127 keeps that answer in volba_
 * so the next opening preselects it. The kind codes 1 (ONZ) and 2 (ELDP) are shared by the filter,
 * the combo indexes of TForm128 and the casts to DruhPodani.
 */
#include "payroll/tform127.h"

#include "db/tdm.h"
#include "payroll/epodani.h"
#include "payroll/tform130.h"
#include "ui/akce.h"
#include "ui/deklarace.h"
#include "ui/pole_data.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using F = FiltrAgendy::Druh;
using S = FormatSloupce;

// A filing counts as unsent when ODESLANO is null or falls before the second day of 1900, so a
// mark of 1900-01-01 12:00 is still unsent. The whole test is in parentheses so that prefixing
// "NOT " negates all of it.
const QString neodeslane = QStringLiteral("(e.ODESLANO IS NULL OR e.ODESLANO < '1900-01-02')");

} // namespace

// Builds the register's description: the query, the columns, the three filters and the hook that
// creates a new filing.
PopisAgendy agenda_epodani()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm127");
    p.titulek = QStringLiteral("e-Podání");
    p.tabulka = QStringLiteral("EPODANI");
    p.select = select_podani();
    p.razeni = QStringLiteral("ORDER BY e.ID");
    // ODESLANO and DRUH_PODANI are kept as hidden columns; generuj reads DRUH_PODANI from the
    // current record.
    p.sloupce = {sloupec_agendy("CISLO", "Číslo prac.", 70, S::Cislo),
                 sloupec_agendy("CELE_JMENO", "Jméno a příjmení", 180),
                 sloupec_agendy("DRUH", "Druh", 50),
                 sloupec_agendy("TYP_PODANI", "Typ podání", 70, S::Cislo),
                 vypocteny_sloupec("Značka odeslání", 130,
                                   [](const ModelAgendy& m, int radek) {
                                       // Shows the send mark only for a valid time after
                                       // 1900-01-01, matching the test in neodeslane: 1900-01-01
                                       // 12:00 shows empty, and 1900-01-02 8:05 shows "2.1.1900
                                       // 8:05:00".
                                       const QDateTime cas = m.hodnota(radek, QStringLiteral("ODESLANO")).toDateTime();
                                       return cas.isValid() && cas.date() > QDate(1900, 1, 1)
                                                  ? cas.toString(QStringLiteral("d.M.yyyy H:mm:ss"))
                                                  : QString();
                                   }),
                 sloupec_agendy("SOUBOR", "Soubor XML", 150),
                 sloupec_agendy("RODNE_CISLO", "Rodné číslo", 90),
                 sloupec_agendy("PLATNOST_KE_DNI", "Platnost ke dni", 90, S::Datum),
                 skryty_sloupec("ODESLANO", "Odesláno"),
                 skryty_sloupec("DRUH_PODANI", "Druh podání", S::Cislo)};
    // The choices of each selection filter map by position to SQL fragments, and the empty
    // fragment means no restriction. In scfDruh, ONZ is code 1 and ELDP is code 2.
    p.filtry = {ciselny_filtr("scfCisloPracovnika", "Číslo pracovníka", F::Rovno, "e.CISLO_PRACOVNIKA"),
                volba_filtru("scfZobrazit", "Zobrazit",
                             {QStringLiteral("Všechny"), QStringLiteral("Neodeslané"), QStringLiteral("Odeslané")},
                             {QString(), neodeslane, QStringLiteral("NOT ") + neodeslane}),
                volba_filtru("scfDruh", "Druh", {QStringLiteral("Všechny"), QStringLiteral("ELDP"), QStringLiteral("ONZ")},
                             {QString(), QStringLiteral("e.DRUH_PODANI = 2"), QStringLiteral("e.DRUH_PODANI = 1")})};
    p.sablona = QStringLiteral("mz_epodani");
    // Filings are added, deleted and sent; one already made is not changed.
    p.doklad = [](AgendaForm& agenda, int tag) -> std::optional<int> {
        // Only tag 1 opens the new-filing dialog; any other tag yields no record.
        if (tag != 1)
            return std::nullopt;
        TForm128 dialog(&agenda);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // TForm128::uloz sets the ID before accepting, so it is the stored filing's ID.
        return dialog.id();
    };
    return p;
}

// Editing is hidden because a filing is only added, deleted or generated. Generovat XML stays
// enabled only while the current row has a positive ID.
TForm127::TForm127(QWidget* rodic) : AgendaForm(agenda_epodani(), rodic)
{
    acOpravit->setVisible(false);
    acGenerovat = vytvor_akci(this, QStringLiteral("acGenerovat"), QStringLiteral("Generovat XML"),
                              QStringLiteral("Zapíše soubor XML podání pro ČSSZ a označí podání jako odeslaná"));
    pridej_tlacitko(acGenerovat);
    connect(acGenerovat, &QAction::triggered, this, &TForm127::generuj);
    const auto podle_radku = [this](int id) { acGenerovat->setEnabled(id > 0); };
    connect(this, &AgendaForm::radek_zmenen, this, podle_radku);
    // Applied once here so the action matches the row shown at start, not only after the first row
    // change.
    podle_radku(aktualni_id());
}

// Asks which filings to generate, works out the kind and an optional single ID, writes the file
// into CSSZ_XML under the output folder and reports the count or the error.
void TForm127::generuj()
{
    // The dialog opens with the last choice; volba_ starts at 2, so the current record is chosen
    // the first time.
    TForm129 volba(volba_, this);
    if (volba.exec() != QDialog::Accepted)
        return;
    volba_ = volba.volba();
    std::optional<int> jen_id;
    // NeodeslaneEldp gives Eldp and both other choices give Onz; for AktualniZaznam the kind is
    // replaced below by the record's own code.
    DruhPodani druh = volba_ == TForm129::NeodeslaneEldp ? DruhPodani::Eldp : DruhPodani::Onz;
    if (volba_ == TForm129::AktualniZaznam) {
        const int kod = aktualni_zaznam().value(QStringLiteral("DRUH_PODANI")).toInt();
        // Returns silently when there is no current record or its DRUH_PODANI is neither 1 nor 2.
        // A valid code is cast straight to DruhPodani, so 2 becomes the ELDP kind.
        if (aktualni_id() <= 0 || (kod != 1 && kod != 2))
            return;
        jen_id = aktualni_id();
        druh = static_cast<DruhPodani>(kod);
    }
    const QString slozka = QDir(dm().dir_vystupy).filePath(QStringLiteral("CSSZ_XML"));
    const auto soubor = generuj_podani(dm().dbData(), dm().tbDefiniceHodnot, druh, jen_id, slozka,
                                       QDateTime::currentDateTime());
    // The grid is refreshed on the failure path as well as on success.
    if (!soubor) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), soubor.chyba());
        obnov_mrizku();
        return;
    }
    obnov_mrizku();
    // A count of 0 means nothing was waiting and no file was written; the message names the kind.
    if (soubor->pocet == 0)
        QMessageBox::information(this, QStringLiteral("Tarvel"),
                                 QStringLiteral("Žádná podání %1 nečekají na odeslání, soubor se nevytvořil.")
                                     .arg(nazev_druhu(druh)));
    else
        QMessageBox::information(this, QStringLiteral("Tarvel"),
                                 QStringLiteral("Soubor XML byl vygenerován (podání: %1):\n%2\nOdešlete jej na portálu "
                                                "ČSSZ.")
                                     .arg(soubor->pocet)
                                     .arg(QDir::toNativeSeparators(soubor->cesta)));
}

TForm128::TForm128(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form128"));
    setWindowTitle(QStringLiteral("ELDP"));
    scPracovnikCeleJmeno = new QLineEdit(this);
    scPracovnikCeleJmeno->setObjectName(QStringLiteral("scPracovnikCeleJmeno"));
    scPracovnikCeleJmeno->setReadOnly(true);
    // Filtered so that Insert in the read-only name field opens the worker picker.
    scPracovnikCeleJmeno->installEventFilter(this);
    acVybratPracovnika = vytvor_akci(this, QStringLiteral("acVybratPracovnika"), QStringLiteral("..."),
                                     QStringLiteral("Vybere pracovníka (Insert v poli)"));
    connect(acVybratPracovnika, &QAction::triggered, this, &TForm128::vyber_pracovnika);

    scDruhPodani = new QComboBox(this);
    scDruhPodani->setObjectName(QStringLiteral("scDruhPodani"));
    // Index 0 is a placeholder; index 1 is ONZ and index 2 is ELDP, and both are used directly as
    // DruhPodani codes.
    scDruhPodani->addItems({QStringLiteral("----------  vyberte druh podání  ----------"),
                            QStringLiteral("ONZ - Oznámení o nástupu do zaměstnání"),
                            QStringLiteral("ELDP - Evidenční list důchodového pojištění")});
    scTypPodani = new QComboBox(this);
    scTypPodani->setObjectName(QStringLiteral("scTypPodani"));
    scPlatnostKeDni = new PoleData(this);
    scPlatnostKeDni->setObjectName(QStringLiteral("scPlatnostKeDni"));
    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setMaximumHeight(70);

    // The validation callback is handed to akce_ulozit_zpet, and every slot it connected to Save's
    // triggered is then removed, so Save runs only uloz.
    std::tie(acUlozit, acZpet) = akce_ulozit_zpet(this, [this] { validuj(); });
    disconnect(acUlozit, &QAction::triggered, nullptr, nullptr);
    connect(acUlozit, &QAction::triggered, this, &TForm128::uloz);

    // Changing the kind rebuilds the type list, changing the type toggles the date, and any date
    // edit re-validates.
    connect(scDruhPodani, &QComboBox::currentIndexChanged, this, &TForm128::zmena_druhu);
    connect(scTypPodani, &QComboBox::currentIndexChanged, this, &TForm128::zmena_typu);
    connect(scPlatnostKeDni, &QLineEdit::textChanged, this, &TForm128::validuj);

    auto* pracovnik = new QHBoxLayout;
    pracovnik->addWidget(scPracovnikCeleJmeno);
    pracovnik->addWidget(tlacitko_akce(acVybratPracovnika, this, QSize(30, 24)));
    auto* pole = new QFormLayout;
    pole->addRow(QStringLiteral("Pracovník"), pracovnik);
    pole->addRow(QStringLiteral("Druh podání"), scDruhPodani);
    pole->addRow(QStringLiteral("Typ podání"), scTypPodani);
    pole->addRow(QStringLiteral("Platnost ke dni"), scPlatnostKeDni);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acUlozit, this, QSize(110, 30)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(110, 30)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(pole);
    rozlozeni->addWidget(scChyby);
    rozlozeni->addLayout(tlacitka);
    // Run once so the type list, the date field and Save's state match the placeholder kind before
    // the dialog is shown.
    zmena_druhu();
}

// Stores the number for validation and saving and shows it as name, surname and number: "Jan ",
// "Novák", 12 becomes "Jan Novák  (12)".
void TForm128::nastav_pracovnika(int cislo, const QString& jmeno, const QString& prijmeni)
{
    cislo_pracovnika_ = cislo;
    scPracovnikCeleJmeno->setText(QStringLiteral("%1 %2  (%3)").arg(jmeno.trimmed(), prijmeni.trimmed()).arg(cislo));
    validuj();
}

bool TForm128::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == scPracovnikCeleJmeno && udalost->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(udalost)->key() == Qt::Key_Insert) {
        vyber_pracovnika();
        // The key is consumed so it goes no further.
        return true;
    }
    return QDialog::eventFilter(objekt, udalost);
}

void TForm128::vyber_pracovnika()
{
    // When the picker is left without a choice, the worker stays as it was.
    if (const auto radek = TForm130::vyber_pracovnika(this))
        nastav_pracovnika(radek->value(QStringLiteral("CISLO")).toInt(), radek->value(QStringLiteral("JMENO")).toString(),
                          radek->value(QStringLiteral("PRIJMENI")).toString());
}

void TForm128::zmena_druhu()
{
    // Signals from the type combo are blocked while it is cleared and refilled, so zmena_typu does
    // not run once per item; it runs once at the end instead.
    const QSignalBlocker blok(scTypPodani);
    scTypPodani->clear();
    // Each item carries the type's code as its data. The placeholder kind leaves the list empty
    // and disabled.
    if (const int druh = scDruhPodani->currentIndex(); druh > 0)
        for (const TypPodani& t : typy_podani(static_cast<DruhPodani>(druh)))
            scTypPodani->addItem(t.text, t.kod);
    scTypPodani->setEnabled(scTypPodani->count() > 0);
    zmena_typu();
}

void TForm128::zmena_typu()
{
    const int druh = scDruhPodani->currentIndex();
    // An empty type list gives invalid data, read as 0. The date field is enabled only when
    // ma_platnost accepts the kind and type, and it is cleared on every change so a date entered
    // for one type does not carry over to another.
    const bool povolena = druh > 0 && ma_platnost(static_cast<DruhPodani>(druh), scTypPodani->currentData().toInt());
    scPlatnostKeDni->setEnabled(povolena);
    scPlatnostKeDni->clear();
    validuj();
}

// Collects kontrola_podani's messages plus a check on the date text, shows them one per line and
// enables Save only when there are none.
void TForm128::validuj()
{
    QStringList zpravy = kontrola_podani({cislo_pracovnika_, scDruhPodani->currentIndex(),
                                          scTypPodani->currentData().toInt(), scPlatnostKeDni->date()});
    // The typed date is checked only while the field is enabled and non-empty, so an empty
    // disabled field raises no message.
    if (scPlatnostKeDni->isEnabled() && !scPlatnostKeDni->text().trimmed().isEmpty() && !scPlatnostKeDni->date().isValid())
        zpravy << QStringLiteral("Platnost ke dni: datum „%1“ neexistuje.").arg(scPlatnostKeDni->text().trimmed());
    scChyby->setPlainText(zpravy.join(u'\n'));
    acUlozit->setEnabled(zpravy.isEmpty());
}

void TForm128::uloz()
{
    // Validates again against the current field values before storing, and stops if any message
    // remains.
    validuj();
    if (!acUlozit->isEnabled())
        return;
    const auto id = pridej_podani(dm().dbData(), {cislo_pracovnika_, scDruhPodani->currentIndex(),
                                                  scTypPodani->currentData().toInt(),
                                                  scPlatnostKeDni->isEnabled() ? scPlatnostKeDni->date() : QDate()});
    if (!id) {
        // On a storage error the dialog stays open with its entries.
        QMessageBox::warning(this, QStringLiteral("Tarvel"), id.chyba());
        return;
    }
    // The ID is stored before accept(), so the caller can read it through id() after exec returns.
    id_ = *id;
    accept();
}

// Offers three radio choices. Any volba other than NeodeslaneOnz or NeodeslaneEldp preselects the
// current record; Vytvořit XML accepts, and Zpět or Escape rejects.
TForm129::TForm129(int volba, QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form129"));
    setWindowTitle(QStringLiteral("Které záznamy se mají generovat a odeslat"));
    const auto moznost = [this](const char* nazev, const char* text) {
        auto* r = new QRadioButton(QString::fromUtf8(text), this);
        r->setObjectName(QString::fromLatin1(nazev));
        return r;
    };
    scNeodeslaneOnz = moznost("scNeodeslaneOnz", "Dosud neodeslané ONZ");
    scNeodeslaneEldp = moznost("scNeodeslaneEldp", "Dosud neodeslané ELDP");
    scAktualniZaznam = moznost("scAktualniZaznam", "Aktuální záznam");
    (volba == NeodeslaneOnz ? scNeodeslaneOnz : volba == NeodeslaneEldp ? scNeodeslaneEldp : scAktualniZaznam)
        ->setChecked(true);
    acVytvorit = vytvor_akci(this, QStringLiteral("acVytvorit"), QStringLiteral("Vytvořit XML"));
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    connect(acVytvorit, &QAction::triggered, this, &QDialog::accept);
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acVytvorit, this, QSize(120, 30)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(110, 30)));
    auto* rozlozeni = new QVBoxLayout(this);
    for (QRadioButton* r : {scNeodeslaneOnz, scNeodeslaneEldp, scAktualniZaznam})
        rozlozeni->addWidget(r);
    rozlozeni->addLayout(tlacitka);
}

int TForm129::volba() const
{
    // Reads the checked button back as a Volba, with AktualniZaznam as the fallback.
    return scNeodeslaneOnz->isChecked() ? NeodeslaneOnz : scNeodeslaneEldp->isChecked() ? NeodeslaneEldp : AktualniZaznam;
}
