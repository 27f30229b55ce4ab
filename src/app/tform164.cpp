/*
 * Keeps the program-change log. TForm164 loads the file into zmeny_ (a DatovyPaket) and shows it
 * through ModelPaketu, which reads zmeny_ in place. otevri opens a TForm169 with a row's values or
 * with defaults for a new entry; on acceptance it copies the dialog's values into zmeny_, sets
 * zmeneno_ and refreshes the model. smaz removes the selected row. uloz writes the file only when
 * zmeneno_ is set, and it is called from closeEvent and from the destructor. TForm169 recomputes
 * the remaining-characters label and the error list on every change, and enables saving only when
 * the list is empty.
 */
#include "app/tform164.h"

#include "db/tdm.h"
#include "service/zmeny_programu.h"
#include "ui/akce.h"
#include "ui/model_paketu.h"
#include "ui/nahled.h"
#include "ui/okna.h"
#include "ui/tfdotaz.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TForm169::TForm169(const QDate& datum, const QString& modul, const QString& text, QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form169"));
    setWindowTitle(QStringLiteral("Editace změny programu"));
    const QDate dnes = QDate::currentDate();
    scDatum = new QDateEdit(this);
    scDatum->setObjectName(QStringLiteral("scDatum"));
    scDatum->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    scDatum->setCalendarPopup(true);
    // Dates are limited to a range computed from today by prvni_datum_zmeny and
    // posledni_datum_zmeny.
    scDatum->setDateRange(prvni_datum_zmeny(dnes), posledni_datum_zmeny(dnes));
    scDatum->setDate(datum);
    scModul = new QComboBox(this);
    scModul->setObjectName(QStringLiteral("scModul"));
    scModul->addItems(moduly_zmen());
    // indexOf gives -1 for a module that is not in the list; qMax turns that into 0, so the first
    // module is selected.
    scModul->setCurrentIndex(qMax(0, static_cast<int>(moduly_zmen().indexOf(modul))));
    scZmena = new QPlainTextEdit(text, this);
    scZmena->setObjectName(QStringLiteral("scZmena"));
    lbZbyva = new QLabel(this);
    lbZbyva->setObjectName(QStringLiteral("lbZbyva"));
    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setMaximumHeight(60);
    std::tie(acUlozit, acZpet) = akce_ulozit_zpet(this, [this] { validuj(); });

    auto* pole = new QFormLayout;
    pole->addRow(QStringLiteral("Datum"), scDatum);
    pole->addRow(QStringLiteral("Modul"), scModul);
    pole->addRow(QStringLiteral("Změna"), scZmena);
    pole->addRow(QString(), lbZbyva);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acUlozit, this, QSize(100, 30)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(100, 30)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(pole);
    rozlozeni->addWidget(scChyby);
    rozlozeni->addLayout(tlacitka);

    connect(scZmena, &QPlainTextEdit::textChanged, this, [this] {
        // The file keeps at most so many characters; more typed are taken back at once.
        if (scZmena->toPlainText().size() > delka_zmeny) {
            // The blocker stops setPlainText from emitting textChanged again into this same
            // handler. The cursor is moved to the end because setPlainText leaves it at the start.
            const QSignalBlocker ticho(scZmena);
            scZmena->setPlainText(scZmena->toPlainText().left(delka_zmeny));
            scZmena->moveCursor(QTextCursor::End);
        }
        validuj();
    });
    // Validates once at construction, so the label, the error list and Save match the text passed
    // in before anything is typed.
    validuj();
}

QDate TForm169::datum() const
{
    return scDatum->date();
}

QString TForm169::modul() const
{
    return scModul->currentText();
}

QString TForm169::text() const
{
    // The stored text is trimmed, while chyby checks the text as typed.
    return scZmena->toPlainText().trimmed();
}

QStringList TForm169::chyby() const
{
    return chyby_zmeny(scZmena->toPlainText(), rezim_vyvojare());
}

void TForm169::validuj()
{
    lbZbyva->setText(zbyva_znaku(scZmena->toPlainText()));
    const QStringList seznam = chyby();
    scChyby->setPlainText(seznam.join(QLatin1Char('\n')));
    // Save is enabled only while the error list is empty.
    acUlozit->setEnabled(seznam.isEmpty());
}

TForm164::TForm164(QWidget* rodic) : QWidget(rodic)
{
    setObjectName(QStringLiteral("Form164"));
    setWindowTitle(QStringLiteral("Změny v programu"));
    soubor_ = soubor_zmen(dm().slozka_sablon);
    auto nactene = nacti_zmeny(soubor_);
    // If loading fails, zmeny_ stays as default-constructed. The message is shown only at the end
    // of the constructor, once the widgets exist.
    if (nactene)
        zmeny_ = *nactene;
    // The model keeps a pointer to zmeny_, so every change to zmeny_ is followed by
    // model_->obnov().
    model_ = new ModelPaketu(&zmeny_,
                             {{QStringLiteral("DATUM"), QStringLiteral("Datum")},
                              {QStringLiteral("MODUL"), QStringLiteral("Modul")},
                              {QStringLiteral("ZMENA"), QStringLiteral("Změna")}},
                             this);
    grZmeny = new QTableView(this);
    grZmeny->setObjectName(QStringLiteral("grZmeny"));
    grZmeny->setToolTip(QStringLiteral("Přehled změn v programu"));
    grZmeny->setModel(model_);
    grZmeny->setSelectionBehavior(QAbstractItemView::SelectRows);
    grZmeny->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grZmeny->horizontalHeader()->setStretchLastSection(true);
    acPridat = vytvor_akci(this, QStringLiteral("acPridat"), QStringLiteral("Přidat"), {}, {QKeySequence(Qt::Key_Insert)});
    acOpravit = vytvor_akci(this, QStringLiteral("acOpravit"), QStringLiteral("Opravit"), {},
                            {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    acSmazat = vytvor_akci(this, QStringLiteral("acSmazat"), QStringLiteral("Smazat"), {}, {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
    auto* tlacitka = new QHBoxLayout;
    for (QAction* a : {acPridat, acOpravit, acSmazat})
        tlacitka->addWidget(tlacitko_akce(a, this, QSize(120, 30)));
    tlacitka->addStretch();
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(tlacitka);
    rozlozeni->addWidget(grZmeny, 1);

    connect(acPridat, &QAction::triggered, this, [this] { otevri(true); });
    connect(acOpravit, &QAction::triggered, this, [this] { otevri(false); });
    connect(grZmeny, &QTableView::doubleClicked, this, [this] { otevri(false); });
    connect(acSmazat, &QAction::triggered, this, &TForm164::smaz);
    if (!nactene)
        ukaz_chybu(this, nactene.chyba());
}

TForm164::~TForm164()
{
    // After closeEvent has saved, zmeneno_ is false and this call writes nothing.
    uloz();
}

void TForm164::showEvent(QShowEvent* udalost)
{
    QWidget::showEvent(udalost);
    uprav_vzhled(this);
    // Developer mode does not change while an agenda is open.
    acPridat->setEnabled(rezim_vyvojare());
    // Delete requires developer mode and at least one row.
    acSmazat->setEnabled(rezim_vyvojare() && zmeny_.pocet() > 0);
    if (!grZmeny->currentIndex().isValid() && zmeny_.pocet() > 0)
        grZmeny->selectRow(0);
}

void TForm164::closeEvent(QCloseEvent* udalost)
{
    uloz();
    QWidget::closeEvent(udalost);
}

bool TForm164::uloz()
{
    // After a failed write, zmeneno_ stays true, so the next close or the destruction tries again.
    if (!zmeneno_)
        return true;
    const Stav ulozeno = zmeny_.uloz(soubor_);
    if (!ulozeno)
        return ukaz_chybu(this, ulozeno.chyba());
    zmeneno_ = false;
    return true;
}

void TForm164::otevri(bool novy)
{
    const int radek = grZmeny->currentIndex().row();
    // Editing needs a selected row; adding does not.
    if (!novy && radek < 0)
        return;
    const QString datum = QStringLiteral("DATUM"), modul = QStringLiteral("MODUL"), zmena = QStringLiteral("ZMENA");
    // A new entry starts from the previous addition's date and module, or from today and the first
    // module; an edited entry starts from its row.
    TForm169 dialog(novy ? (posledni_datum_.isValid() ? posledni_datum_ : QDate::currentDate())
                         : zmeny_.hodnota(radek, datum).toDate(),
                    novy ? (posledni_modul_.isEmpty() ? moduly_zmen().first() : posledni_modul_)
                         : zmeny_.hodnota(radek, modul).toString(),
                    novy ? QString() : zmeny_.hodnota(radek, zmena).toString(), this);
    // Errors are checked again after the dialog closes; a rejected or still invalid dialog leaves
    // zmeny_ untouched.
    if (dialog.exec() != QDialog::Accepted || !dialog.chyby().isEmpty())
        return;
    // For an addition, the index of the newly appended row; otherwise the edited row.
    const qsizetype cil = novy ? zmeny_.pridej_radek() : radek;
    zmeny_.nastav(cil, datum, dialog.datum());
    zmeny_.nastav(cil, modul, dialog.modul());
    zmeny_.nastav(cil, zmena, dialog.text());
    // Only additions update the defaults for the next new entry.
    if (novy) {
        posledni_datum_ = dialog.datum();
        posledni_modul_ = dialog.modul();
    }
    zmeneno_ = true;
    model_->obnov();
    grZmeny->selectRow(static_cast<int>(cil));
    // After an add or an edit at least one row exists, so only developer mode decides.
    acSmazat->setEnabled(rezim_vyvojare());
}

void TForm164::smaz()
{
    const int radek = grZmeny->currentIndex().row();
    // Needs developer mode, a selected row and the user's confirmation.
    if (!rezim_vyvojare() || radek < 0 || !dotaz(QStringLiteral("Smazat záznam?"), this))
        return;
    zmeny_.smaz_radek(radek);
    zmeneno_ = true;
    model_->obnov();
    if (zmeny_.pocet() > 0)
        grZmeny->selectRow(qMin(radek, static_cast<int>(zmeny_.pocet()) - 1));
    acSmazat->setEnabled(zmeny_.pocet() > 0);
}
