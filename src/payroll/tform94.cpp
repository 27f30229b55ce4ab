/*
 * Builds the ISP agenda window, its two edit dialogs and the window showing the check result.
 * Showing the window restores the stored half-year and worker number and calls zvol_pololeti. That
 * sets which actions are visible and reloads the elements grid, and nacti_prvky in turn reloads
 * the values grid through nacti_hodnoty. Every edit saves through the payroll ISP functions and
 * then reloads the grid it touched. The check runs in KontrolaIsp without blocking: zkontroluj
 * creates prubeh_ and disables acKontrola, and the dokoncena or selhala handler removes prubeh_
 * and enables the action again.
 */
#include "payroll/tform94.h"

#include "db/hodnoty.h"
#include "db/tdm.h"
#include "payroll/kontrola_isp.h"
#include "ui/akce.h"
#include "ui/tfdotaz.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// While a long step runs the user sees the wait cursor.
struct CekaciKurzor {
    // Qt keeps override cursors on a stack, and each object pushes one in its constructor and pops
    // it in its destructor, so the cursor is restored however the enclosing block is left.
    CekaciKurzor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CekaciKurzor() { QApplication::restoreOverrideCursor(); }
};

// Read-only cell. An id of 0 stores nothing, so reading Qt::UserRole later gives 0. Element cells
// carry the structure row ID here, and the first cell of a values row carries the value's ID.
QStandardItem* bunka(const QString& text, int id = 0)
{
    auto* b = new QStandardItem(text);
    b->setEditable(false);
    if (id)
        b->setData(id, Qt::UserRole);
    return b;
}

// Read-only grid that selects one whole row at a time, with no row numbers and the last column
// stretched to the free width.
QTableView* mrizka(QWidget* rodic, const QString& nazev, QStandardItemModel* model)
{
    auto* m = new QTableView(rodic);
    m->setObjectName(nazev);
    m->setModel(model);
    m->setSelectionBehavior(QAbstractItemView::SelectRows);
    m->setSelectionMode(QAbstractItemView::SingleSelection);
    m->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m->verticalHeader()->hide();
    m->horizontalHeader()->setStretchLastSection(true);
    return m;
}

} // namespace

DialogPrvkuIsp::DialogPrvkuIsp(const QString& titulek, const QString& popisek, const QString& nazev_pole,
                               const PrvekIsp& prvek, const QString& text, QWidget* rodic)
    : QDialog(rodic)
{
    setWindowTitle(titulek);
    // Shown as "code - name" of the element.
    lbPrvek = new QLabel(prvek.prvek + QStringLiteral(" - ") + prvek.nazev, this);
    lbPrvek->setObjectName(QStringLiteral("lbPrvek"));
    scInfo = new QPlainTextEdit(this);
    scInfo->setObjectName(QStringLiteral("scInfo"));
    scInfo->setReadOnly(true);
    QString info = prvek.info;
    // The separator line and the code list are added only when the element has a code list;
    // otherwise only the explanation is shown.
    if (!prvek.ciselnik.isEmpty())
        info += QStringLiteral("\n----------------------------------------------------\n") + prvek.ciselnik;
    scInfo->setPlainText(info);
    pole = new QLineEdit(text, this);
    pole->setObjectName(nazev_pole);
    // The edited text is limited to 127 characters in both dialogs.
    pole->setMaxLength(127);
    std::tie(acUlozit, acZpet) = akce_ulozit_zpet(this, [] {});

    auto* radek = new QHBoxLayout;
    radek->addWidget(new QLabel(popisek, this));
    radek->addWidget(pole, 1);
    // Kept so that a subclass can put its own widgets after the field on the same row, as TForm99
    // does with its preset button.
    radek_pole_ = radek;
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acUlozit, this, QSize(110, 30)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(110, 30)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(lbPrvek);
    rozlozeni->addWidget(scInfo, 1);
    rozlozeni->addLayout(radek);
    rozlozeni->addLayout(tlacitka);
    resize(560, 380);
}

TForm95::TForm95(const PrvekIsp& prvek, const QString& hodnota, QWidget* rodic)
    : DialogPrvkuIsp(QStringLiteral("Oprava hodnoty ISP"), QStringLiteral("Hodnota"), QStringLiteral("scHodnota"), prvek,
                     hodnota, rodic)
{
    setObjectName(QStringLiteral("Form95"));
    // Aliases the base field under the name the agenda reads after exec.
    scHodnota = pole;
}

TForm99::TForm99(const PrvekIsp& prvek, const QString& zdroj, QWidget* rodic)
    : DialogPrvkuIsp(QStringLiteral("Zdroj dat a info MF ČR"), QStringLiteral("Zdroj dat"), QStringLiteral("scZdroj"),
                     prvek, zdroj, rodic)
{
    setObjectName(QStringLiteral("Form99"));
    scZdroj = pole;
    acPredvolene = vytvor_akci(this, QStringLiteral("acPredvolene"), QStringLiteral("Předvolené..."));
    auto* nabidka = new QMenu(this);
    nabidka->setObjectName(QStringLiteral("pmPredvolene"));
    // Each preset source becomes a menu item that replaces the whole field text with it. z is
    // captured by value, so each item keeps its own text.
    for (const QString& z : predvolene_zdroje_isp())
        connect(nabidka->addAction(z), &QAction::triggered, this, [this, z] { scZdroj->setText(z); });
    acPredvolene->setMenu(nabidka);
    auto* tlacitko = tlacitko_akce(acPredvolene, this, QSize(110, 26));
    // InstantPopup opens the menu as soon as the button is pressed, instead of triggering
    // acPredvolene.
    tlacitko->setPopupMode(QToolButton::InstantPopup);
    radek_pole_->addWidget(tlacitko);
}

TForm82::TForm82(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form82"));
    setWindowTitle(QStringLiteral("Výsledek kontroly ISP"));
    wbVysledek = new QTextBrowser(this);
    wbVysledek->setObjectName(QStringLiteral("wbVysledek"));
    // Escape triggers acZpet, which closes the window.
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {Qt::Key_Escape});
    connect(acZpet, &QAction::triggered, this, &QDialog::close);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(110, 30)));
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(wbVysledek, 1);
    rozlozeni->addLayout(tlacitka);
    resize(800, 600);
}

void TForm82::zobraz(const QString& soubor)
{
    wbVysledek->clear();
    // Loaded as an HTML resource from the local file path.
    wbVysledek->setSource(QUrl::fromLocalFile(soubor), QTextDocument::HtmlResource);
    // reload() reads the file again, so a later check that rewrites the same result file shows its
    // new content.
    wbVysledek->reload();
}

TForm94::TForm94(QWidget* rodic) : QWidget(rodic)
{
    setObjectName(QStringLiteral("Form94"));
    setWindowTitle(QStringLiteral("Informační systém o platech (ISP)"));

    scPololeti = new QComboBox(this);
    scPololeti->setObjectName(QStringLiteral("scPololeti"));
    // Combo index 0 and 1 stand for half-year 1 and 2; zvol_pololeti adds one.
    scPololeti->addItems({QStringLiteral(" 1. pololetí"), QStringLiteral(" 2. pololetí")});
    lbZprava = new QLabel(this);
    lbZprava->setObjectName(QStringLiteral("lbZprava"));
    lbZprava->setStyleSheet(QStringLiteral("color: red"));
    // Stays hidden unless the element definitions fail to load.
    lbZprava->hide();

    acIspVytvorit = vytvor_akci(this, QStringLiteral("acIspVytvorit"), QStringLiteral("Vytvořit"));
    acKontrola = vytvor_akci(this, QStringLiteral("acKontrola"), QStringLiteral("Zkontrolovat"));
    acUlozit = vytvor_akci(this, QStringLiteral("acUlozit"), QStringLiteral("Vytvořit a uložit XML"));
    acPrepocitat = vytvor_akci(this, QStringLiteral("acPrepocitat"), QStringLiteral("Přepočítat vše"));
    acPrepocitatPrvek = vytvor_akci(this, QStringLiteral("acPrepocitatPrvek"), QStringLiteral("Přepočítat prvek"));
    acOpravitZdroj = vytvor_akci(this, QStringLiteral("acOpravitZdroj"), QStringLiteral("Definovat zdroj dat"));
    acOpravitHodnotu = vytvor_akci(this, QStringLiteral("acOpravitHodnotu"), QStringLiteral("Přepsat zjištěnou hodnotu"));
    acIspSmazat = vytvor_akci(this, QStringLiteral("acIspSmazat"), QStringLiteral("Smazat celé ISP"));

    qrPrvky = new QStandardItemModel(0, 3, this);
    qrPrvky->setHorizontalHeaderLabels({QStringLiteral("Prvek"), QStringLiteral("Název"), QStringLiteral("Zdroj")});
    grPrvky = mrizka(this, QStringLiteral("grPrvky"), qrPrvky);
    // Its headers are set by nacti_hodnoty, because they depend on the level of the current
    // element.
    qrHodnoty = new QStandardItemModel(0, 4, this);
    grHodnoty = mrizka(this, QStringLiteral("grHodnoty"), qrHodnoty);
    // The right-click menu of the values grid offers the hand value and deleting the whole
    // half-year.
    grHodnoty->setContextMenuPolicy(Qt::ActionsContextMenu);
    grHodnoty->addActions({acOpravitHodnotu, acIspSmazat});

    // Until a half-year is shown only what needs no built half-year is offered.
    nabidni(false);
    kontrola = new KontrolaIsp(this);

    connect(scPololeti, &QComboBox::currentIndexChanged, this, &TForm94::zvol_pololeti);
    // Choosing another element reloads its values.
    connect(grPrvky->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TForm94::nacti_hodnoty);
    // A double click or Enter on an element opens its source dialog. oprav_zdroj itself refuses
    // while the action is hidden.
    connect(grPrvky, &QTableView::doubleClicked, acOpravitZdroj, &QAction::trigger);
    connect(grPrvky, &QTableView::activated, acOpravitZdroj, &QAction::trigger);
    connect(grHodnoty, &QTableView::doubleClicked, acOpravitHodnotu, &QAction::trigger);
    connect(grHodnoty, &QTableView::activated, acOpravitHodnotu, &QAction::trigger);
    // Remembers the worker number from column 0 of the chosen values row. A text that is not a
    // number (the rows of non-worker levels) gives -1. nacti_hodnoty blocks these signals while it
    // refills, so a reload does not overwrite the remembered number.
    connect(grHodnoty->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid())
            return;
        bool cislo = false;
        const int h1 = qrHodnoty->item(i.row(), 0)->text().toInt(&cislo);
        cislo_ = cislo ? h1 : -1;
    });
    connect(acIspVytvorit, &QAction::triggered, this, &TForm94::vytvor);
    // An empty element means every element of the half-year is recalculated.
    connect(acPrepocitat, &QAction::triggered, this, [this] { prepocitej({}); });
    connect(acPrepocitatPrvek, &QAction::triggered, this, [this] {
        // Recalculating one element needs a current element row; with none the action does
        // nothing.
        if (!aktualni_prvek().isEmpty())
            prepocitej(aktualni_prvek());
    });
    connect(acOpravitZdroj, &QAction::triggered, this, &TForm94::oprav_zdroj);
    connect(acOpravitHodnotu, &QAction::triggered, this, &TForm94::oprav_hodnotu);
    connect(acUlozit, &QAction::triggered, this, &TForm94::uloz_xml);
    connect(acKontrola, &QAction::triggered, this, &TForm94::zkontroluj);
    connect(acIspSmazat, &QAction::triggered, this, &TForm94::smaz);
    connect(kontrola, &KontrolaIsp::dokoncena, this, [this](const QString& soubor) {
        // The dialog may be the one whose cancel ended the check.
        prubeh_->deleteLater();
        prubeh_ = nullptr;
        acKontrola->setEnabled(true);
        // The result window is created once and reused. The QPointer becomes null if it is ever
        // destroyed, and then a new one is made.
        if (!vysledek_kontroly)
            vysledek_kontroly = new TForm82(this);
        // Made a separate top-level window, so it stays open beside the agenda and does not block
        // it.
        vysledek_kontroly->setWindowFlag(Qt::Window);
        vysledek_kontroly->zobraz(soubor);
        vysledek_kontroly->show();
    });
    connect(kontrola, &KontrolaIsp::selhala, this, [this](const QString& zprava) {
        // A failed check cleans up as a finished one does and then shows the message instead of
        // the result.
        prubeh_->deleteLater();
        prubeh_ = nullptr;
        acKontrola->setEnabled(true);
        hlaseni(zprava);
    });

    // Opens in the output folder when the data module exists. .XML is added only when the chosen
    // name has no suffix, so "vystup" becomes "vystup.XML" and "vystup.xml" is kept.
    zvol_soubor = [this](const QString& navrh) {
        const QString slozka = Tdm::instance() ? dm().dir_vystupy : QString();
        QString soubor = QFileDialog::getSaveFileName(this, QStringLiteral("Uložit ISP"), QDir(slozka).filePath(navrh),
                                                      QStringLiteral("Soubor XML (*.XML)"));
        if (!soubor.isEmpty() && QFileInfo(soubor).suffix().isEmpty())
            soubor += QStringLiteral(".XML");
        return soubor;
    };

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(scPololeti);
    for (QAction* a : {acIspVytvorit, acKontrola, acUlozit, acPrepocitat, acPrepocitatPrvek, acOpravitZdroj,
                       acOpravitHodnotu, acIspSmazat})
        tlacitka->addWidget(tlacitko_akce(a, this, QSize(110, 30)));
    tlacitka->addStretch();
    auto* delic = new QSplitter(this);
    delic->addWidget(grPrvky);
    delic->addWidget(grHodnoty);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(tlacitka);
    rozlozeni->addWidget(lbZprava);
    rozlozeni->addWidget(delic, 1);

    if (Tdm::instance()) {
        // The definitions come from the templates folder. On failure only the error is kept: it is
        // shown in lbZprava, and vytvor refuses to build while it is set.
        auto definice = nacti_prvky_isp(QDir(dm().slozka_sablon).filePath(soubor_prvku_isp));
        if (definice)
            definice_ = *definice;
        else
            chyba_definic_ = definice.chyba();
    }
    if (!chyba_definic_.isEmpty()) {
        lbZprava->setText(chyba_definic_);
        lbZprava->show();
    }
}

TForm94::~TForm94() = default;

void TForm94::showEvent(QShowEvent* udalost)
{
    QWidget::showEvent(udalost);
    if (!Tdm::instance() || !dm().databaze_otevrena())
        return;
    // With nothing stored, half-year 1 and worker 0 are used. Any stored half-year other than 2
    // selects the first one.
    const int pololeti = dm().hodnota_int(QStringLiteral("mz_isp_pololeti")).nebo(1);
    cislo_ = dm().hodnota_int(QStringLiteral("mz_isp_cislo")).nebo(0);
    // Blocks the combo's change signal so that zvol_pololeti runs exactly once, below, even when
    // the index does not change.
    const QSignalBlocker ticho(scPololeti);
    scPololeti->setCurrentIndex(pololeti == 2 ? 1 : 0);
    zvol_pololeti();
}

void TForm94::hideEvent(QHideEvent* udalost)
{
    QWidget::hideEvent(udalost);
    if (!Tdm::instance() || !dm().databaze_otevrena())
        return;
    // What the next opening starts from; failing to keep it loses nothing the user made.
    (void)dm().zapis_hodnotu_int(QStringLiteral("mz_isp_pololeti"), nejnovejsi_datum(), pololeti_);
    (void)dm().zapis_hodnotu_int(QStringLiteral("mz_isp_cislo"), nejnovejsi_datum(), cislo_);
}

void TForm94::hlaseni(const QString& text)
{
    QMessageBox::warning(this, QStringLiteral("Tarvel"), text);
}

QString TForm94::aktualni_prvek() const
{
    const QModelIndex i = grPrvky->currentIndex();
    // The element code is the text of column 0.
    return i.isValid() ? qrPrvky->item(i.row(), 0)->text() : QString();
}

// Starts from the row's code and takes the definition with the same code; if several match, the
// last one wins. With no match the explanation and the code list stay empty. Name, source and
// level are then taken from the grid row, so the dialogs show what the built structure holds.
PrvekIsp TForm94::prvek_radku(int radek) const
{
    PrvekIsp prvek;
    prvek.prvek = qrPrvky->item(radek, 0)->text();
    for (const PrvekIsp& p : definice_)
        if (p.prvek == prvek.prvek)
            prvek = p;
    prvek.nazev = qrPrvky->item(radek, 1)->text();
    prvek.zdroj = qrPrvky->item(radek, 2)->text();
    prvek.uroven = qrPrvky->item(radek, 0)->data(Qt::UserRole + 1).toInt();
    return prvek;
}

void TForm94::zvol_pololeti()
{
    // For example, combo index 1 gives half-year 2.
    pololeti_ = scPololeti->currentIndex() + 1;
    const auto vytvoreno = isp_vytvoreno(dm().dbData(), pololeti_);
    // When the query fails, the user is warned and the half-year is treated as not built.
    if (!vytvoreno)
        hlaseni(vytvoreno.chyba());
    nabidni(vytvoreno.nebo(false));
    // The empty element makes nacti_prvky select the first row of worker level.
    nacti_prvky({});
}

void TForm94::nabidni(bool vytvoreno)
{
    acIspVytvorit->setVisible(!vytvoreno);
    // acPrepocitatPrvek is in neither list, so its visibility is left as it is.
    for (QAction* a : {acIspSmazat, acKontrola, acUlozit, acPrepocitat, acOpravitZdroj, acOpravitHodnotu})
        a->setVisible(vytvoreno);
}

void TForm94::nacti_prvky(const QString& na_prvek)
{
    const auto struktura = struktura_isp(dm().dbData(), pololeti_);
    // A failed query shows a warning and leaves the grid empty.
    if (!struktura)
        hlaseni(struktura.chyba());
    // While the rows are cleared and refilled, no selection change reaches nacti_hodnoty; it is
    // called once at the end.
    const QSignalBlocker ticho(grPrvky->selectionModel());
    qrPrvky->removeRows(0, qrPrvky->rowCount());
    int radek = -1;
    for (const RadekStrukturyIsp& s : struktura.nebo({})) {
        QStandardItem* prvek = bunka(s.prvek, s.id);
        prvek->setData(s.uroven, Qt::UserRole + 1);
        qrPrvky->appendRow({prvek, bunka(s.nazev), bunka(s.zdroj)});
        // With no element asked for, the first row of worker level is chosen; otherwise the first
        // row with the asked code. For example, with levels document, employer, worker, worker and
        // no element asked for, row 2 is chosen. With no match, row 0 is used; an empty grid has
        // no current row.
        const bool hledany = na_prvek.isEmpty() ? s.uroven == uroven_pracovnik : s.prvek == na_prvek;
        if (radek < 0 && hledany)
            radek = qrPrvky->rowCount() - 1;
    }
    if (radek < 0 && qrPrvky->rowCount() > 0)
        radek = 0;
    grPrvky->setCurrentIndex(radek < 0 ? QModelIndex() : qrPrvky->index(radek, 0));
    grPrvky->resizeColumnToContents(0);
    nacti_hodnoty();
}

void TForm94::nacti_hodnoty()
{
    const QModelIndex i = grPrvky->currentIndex();
    // Worker-level elements show number and worker in the first two columns; other levels show
    // element and level.
    const bool pracovnik = i.isValid() && qrPrvky->item(i.row(), 0)->data(Qt::UserRole + 1).toInt() == uroven_pracovnik;
    qrHodnoty->setHorizontalHeaderLabels({pracovnik ? QStringLiteral("Číslo") : QStringLiteral("Prvek"),
                                          pracovnik ? QStringLiteral("Pracovník") : QStringLiteral("Úroveň"),
                                          QStringLiteral("Zjištěno"), QStringLiteral("Ruční vstup")});
    const QSignalBlocker ticho(grHodnoty->selectionModel());
    qrHodnoty->removeRows(0, qrHodnoty->rowCount());
    if (!i.isValid())
        return;
    const auto hodnoty = hodnoty_prvku_isp(dm().dbData(), pololeti_, aktualni_prvek());
    if (!hodnoty)
        hlaseni(hodnoty.chyba());
    int radek = 0;
    for (const HodnotaIsp& h : hodnoty.nebo({})) {
        qrHodnoty->appendRow({bunka(h.h1, h.id), bunka(h.h2), bunka(h.zjisteno), bunka(h.hodnota)});
        // The row of the remembered worker number becomes current; if several match, the last one
        // wins, and with no match row 0 is used. For example, with cislo_ 15 and first cells "3",
        // "15", "22", row 1 is selected.
        if (h.h1 == QString::number(cislo_))
            radek = qrHodnoty->rowCount() - 1;
    }
    if (qrHodnoty->rowCount() > 0)
        grHodnoty->setCurrentIndex(qrHodnoty->index(radek, 0));
}

void TForm94::vytvor()
{
    // Building without loaded definitions is refused with their error.
    if (!chyba_definic_.isEmpty())
        return hlaseni(chyba_definic_);
    {
        CekaciKurzor kurzor;
        const auto vytvoreno = vytvor_isp(dm().dbData(), pololeti_, definice_);
        if (!vytvoreno)
            hlaseni(vytvoreno.chyba());
    }
    // Runs whether or not the build succeeded, so the actions and the grid match what the database
    // now holds.
    zvol_pololeti();
}

void TForm94::prepocitej(const QString& prvek)
{
    {
        CekaciKurzor kurzor;
        const auto spocteno = prepocitej_isp(dm().dbData(), pololeti_, prvek);
        if (!spocteno)
            hlaseni(spocteno.chyba());
    }
    // Only the values grid is reloaded; the element rows do not change.
    nacti_hodnoty();
}

void TForm94::oprav_zdroj()
{
    const QModelIndex i = grPrvky->currentIndex();
    // Grid signals trigger this action even while it is hidden for a half-year that is not built,
    // so the visibility is checked here.
    if (!i.isValid() || !acOpravitZdroj->isVisible())
        return;
    const PrvekIsp prvek = prvek_radku(i.row());
    TForm99 dialog(prvek, prvek.zdroj, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new source is saved under the structure row ID kept in column 0.
    if (const Stav ulozeno = uloz_zdroj_isp(dm().dbData(), qrPrvky->item(i.row(), 0)->data(Qt::UserRole).toInt(),
                                            dialog.scZdroj->text());
        !ulozeno)
        return hlaseni(ulozeno.chyba());
    // The element stays current after the reload, and it is then recalculated so that its values
    // follow the new source.
    nacti_prvky(prvek.prvek);
    prepocitej(prvek.prvek);
}

void TForm94::oprav_hodnotu()
{
    const QModelIndex p = grPrvky->currentIndex();
    const QModelIndex h = grHodnoty->currentIndex();
    if (!p.isValid() || !h.isValid() || !acOpravitHodnotu->isVisible())
        return;
    // The dialog starts with the hand value from column 3.
    TForm95 dialog(prvek_radku(p.row()), qrHodnoty->item(h.row(), 3)->text(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The hand value is saved under the value's ID kept in its first cell.
    if (const Stav ulozeno = uloz_hodnotu_isp(dm().dbData(), qrHodnoty->item(h.row(), 0)->data(Qt::UserRole).toInt(),
                                              dialog.scHodnota->text());
        !ulozeno)
        return hlaseni(ulozeno.chyba());
    nacti_hodnoty();
}

void TForm94::uloz_xml()
{
    // The proposed name is built from the half-year and today's date. An empty answer from
    // zvol_soubor cancels.
    const QString soubor = zvol_soubor(navrh_nazvu_isp(pololeti_, QDate::currentDate()));
    if (soubor.isEmpty())
        return;
    if (const auto zapsano = zapis_isp(dm().dbData(), pololeti_, soubor); !zapsano)
        hlaseni(zapsano.chyba());
}

void TForm94::zkontroluj()
{
    // The checking program's path is built from the stored setting and the templates folder, and
    // it must be an existing file.
    const QString program = program_kontroly_isp(dm().cti_nastaveni(sekce_isp, klic_programu_kontroly, QString()),
                                                 dm().slozka_sablon);
    if (!QFileInfo(program).isFile())
        return hlaseni(QStringLiteral("Není dostupný program pro kontrolu."));
    const QDir docasna(dm().dir_docasne);
    const QString soubor = docasna.filePath(soubor_isp_ke_kontrole);
    // The XML is written to a fixed name in the temporary folder. The old file is removed first,
    // so a failed write cannot leave an earlier report to be checked.
    QFile::remove(soubor);
    if (const auto zapsano = zapis_isp(dm().dbData(), pololeti_, soubor); !zapsano)
        return hlaseni(zapsano.chyba());
    if (const Stav spusteno = kontrola->spust(program, soubor, docasna.filePath(soubor_vysledku_kontroly_isp),
                                              dm().slozka_programu);
        !spusteno)
        return hlaseni(spusteno.chyba());
    // The action is disabled only after the check has started, so any earlier failure leaves it
    // enabled.
    acKontrola->setEnabled(false);
    // The range 0 to 0 shows a busy indicator, and a minimum duration of 0 shows the dialog at
    // once. Its cancel button stops the check through zrus.
    prubeh_ = new QProgressDialog(QStringLiteral("Probíhá kontrola ISP..."), QStringLiteral("Přerušit"), 0, 0, this);
    prubeh_->setObjectName(QStringLiteral("pnKontrola"));
    prubeh_->setWindowTitle(QStringLiteral("Kontrola ISP"));
    prubeh_->setMinimumDuration(0);
    connect(prubeh_, &QProgressDialog::canceled, kontrola, &KontrolaIsp::zrus);
    prubeh_->show();
}

void TForm94::smaz()
{
    if (!dotaz(QStringLiteral("!!! P O Z O R !!!\n\nOpravdu chcete NEVRATNĚ SMAZAT\nrozpracované ISP za %1. pololetí?")
                   .arg(pololeti_),
               this))
        return;
    if (const Stav smazano = smaz_isp(dm().dbData(), pololeti_); !smazano)
        hlaseni(smazano.chyba());
    // Refreshes even after a failed delete. After a successful one, "Vytvořit" is offered again.
    zvol_pololeti();
}
