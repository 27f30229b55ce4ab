/*
 * The worker picker: an agenda over OS_KARTY with editing hidden and one search field above the
 * grid. Each edit of the field rebuilds the query through select_vyberu_pracovnika and refreshes
 * the grid. The field also forwards Enter to Vybrat and Up/Down to the grid, so the user can
 * search and pick without leaving it.
 */
#include "payroll/tform130.h"

#include "payroll/pracovnici.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

PopisAgendy vyber_pracovnika_popis()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm130");
    p.titulek = QStringLiteral("Výběr pracovníka");
    p.tabulka = QStringLiteral("OS_KARTY");
    // The starting query is the search with empty text.
    p.select = select_vyberu_pracovnika(QString()).text;
    p.razeni = QStringLiteral("ORDER BY CISLO");
    p.sloupce = {sloupec_agendy("CISLO", "Číslo", 70, FormatSloupce::Cislo), sloupec_agendy("JMENO", "Jméno", 130),
                 sloupec_agendy("PRIJMENI", "Příjmení", 170), sloupec_agendy("RODNE_CISLO", "Rodné číslo", 110),
                 sloupec_agendy("OBEC", "Obec", 170)};
    return p;
}

} // namespace

TForm130::TForm130(QWidget* rodic) : AgendaForm(vyber_pracovnika_popis(), rodic)
{
    for (QAction* a : {acPridat, acOpravit, acKopirovat, acSmazat})
        a->setVisible(false);
    acVybrat->setText(QStringLiteral("Vybrat"));
    scfPracovnik = new QLineEdit(pnFiltr);
    scfPracovnik->setObjectName(QStringLiteral("scfPracovnik"));
    scfPracovnik->setToolTip(
        QStringLiteral("Zadejte část údaje Číslo pracovníka, Jméno, Příjmení, Rodné číslo nebo Obec"));
    scfPracovnik->setMinimumWidth(260);
    scfPracovnik->installEventFilter(this);
    auto* popisek = new QLabel(QStringLiteral("Hledaný pracovník"), pnFiltr);
    popisek->setBuddy(scfPracovnik);
    // Both widgets are inserted at position 0, the label last, so the label ends up before the
    // field.
    pnFiltr->radek_poli()->insertWidget(0, scfPracovnik);
    pnFiltr->radek_poli()->insertWidget(0, popisek);
    pnFiltr->show();
    connect(scfPracovnik, &QLineEdit::textChanged, this, &TForm130::hledej);
    // Clearing the text fires textChanged, which reruns the search with no restriction.
    connect(acVse, &QAction::triggered, scfPracovnik, &QLineEdit::clear);
    // Všechny is shown only while a search text is in force.
    connect(this, &AgendaForm::radek_zmenen, acVse, [this] { acVse->setVisible(!scfPracovnik->text().isEmpty()); });
}

std::optional<QVariantMap> TForm130::vyber_pracovnika(QWidget* rodic)
{
    return AgendaForm::vyber(new TForm130, rodic);
}

void TForm130::hledej()
{
    const SqlPrikaz select = select_vyberu_pracovnika(scfPracovnik->text());
    nastav_select(select.text, select.hodnoty);
    obnov_mrizku();
}

bool TForm130::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == scfPracovnik && udalost->type() == QEvent::KeyPress) {
        const int klavesa = static_cast<QKeyEvent*>(udalost)->key();
        const int radek = mrizka()->currentIndex().row();
        switch (klavesa) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter picks the row only when Vybrat is enabled, and the key is consumed either way.
            if (acVybrat->isEnabled())
                acVybrat->trigger();
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up: {
            // Moves the current row by one within bounds, with focus left in the field. With no
            // current row, row() is -1, so Down selects row 0; on row 0, Up gives -1 and nothing
            // moves.
            const int novy = radek + (klavesa == Qt::Key_Down ? 1 : -1);
            if (novy >= 0 && novy < model()->rowCount())
                mrizka()->setCurrentIndex(model()->index(novy, 0));
            return true;
        }
        default:
            break;
        }
    }
    return AgendaForm::eventFilter(objekt, udalost);
}
