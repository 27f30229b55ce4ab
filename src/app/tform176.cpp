/*
 * Backup overview page, plus two free functions. showEvent reads the target folder from the
 * settings file on every show and lists its backup files with their date, size and verification
 * result. zalohuj_firmu backs up the open company behind a modal progress window without a cancel
 * button. hlaska_hotovo shows a short green message.
 */
#include "app/tform176.h"

#include "core/ini_soubor.h"
#include "db/tdm.h"
#include "db/zaloha.h"
#include "ui/tfhlaska.h"

#include <QApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTableWidget>
#include <QVBoxLayout>

TForm176::TForm176(QWidget* rodic) : QWidget(rodic)
{
    setObjectName(QStringLiteral("Form176"));
    setWindowTitle(QStringLiteral("Analýza záloh"));

    auto* lbNadpis = new QLabel(QStringLiteral("Analýza záloh"), this);
    lbNadpis->setObjectName(QStringLiteral("lbNadpis"));
    QFont pismo = lbNadpis->font();
    pismo.setPointSize(16);
    pismo.setBold(true);
    lbNadpis->setFont(pismo);

    scSlozkaZip = new QLineEdit(this);
    scSlozkaZip->setObjectName(QStringLiteral("scSlozkaZip"));
    scSlozkaZip->setReadOnly(true);

    grZalohy = new QTableWidget(0, 4, this);
    grZalohy->setObjectName(QStringLiteral("grZalohy"));
    grZalohy->setHorizontalHeaderLabels({QStringLiteral("Soubor"), QStringLiteral("Vytvořeno"), QStringLiteral("Velikost"),
                                         QStringLiteral("Ověření")});
    grZalohy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grZalohy->setSelectionBehavior(QAbstractItemView::SelectRows);
    grZalohy->verticalHeader()->hide();
    grZalohy->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    grZalohy->setColumnWidth(0, 320);
    grZalohy->setColumnWidth(1, 140);

    auto* pole = new QFormLayout;
    pole->addRow(QStringLiteral("Složka se soubory záloh (*.zip)"), scSlozkaZip);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(lbNadpis);
    rozlozeni->addLayout(pole);
    rozlozeni->addWidget(grZalohy, 1);
}

void TForm176::showEvent(QShowEvent* udalost)
{
    QWidget::showEvent(udalost);
    // The folder is read again on every show, so a change in the settings shows up the next time
    // the page opens.
    const QString slozka = nastaveni_zalohy(IniSoubor::nacti(dm().soubor_nastaveni())).cil;
    scSlozkaZip->setText(slozka);
    const QList<SouborZalohy> zalohy = seznam_zaloh(slozka);
    grZalohy->setRowCount(int(zalohy.size()));
    const QLocale cesky(QLocale::Czech, QLocale::CzechRepublic);
    for (int i = 0; i < zalohy.size(); ++i) {
        const SouborZalohy& z = zalohy.at(i);
        const QStringList bunky = {z.soubor, z.zmenen.toString(QStringLiteral("d.M.yyyy H:mm:ss")),
                                   cesky.formattedDataSize(z.velikost), z.overeni};
        for (int s = 0; s < bunky.size(); ++s)
            grZalohy->setItem(i, s, new QTableWidgetItem(bunky.at(s)));
    }
}

bool zalohuj_firmu(QWidget* okno)
{
    // A range of 0 to 0 makes the bar a busy indicator without a percentage.
    QProgressDialog prubeh(QStringLiteral("Zálohuji databázi..."), QString(), 0, 0, okno);
    prubeh.setObjectName(QStringLiteral("dlgPrubehZalohy"));
    prubeh.setWindowTitle(QStringLiteral("Zálohování"));
    prubeh.setWindowModality(Qt::ApplicationModal);
    prubeh.setCancelButton(nullptr);
    // Duration 0 shows the window immediately instead of after Qt's usual delay.
    prubeh.setMinimumDuration(0);
    prubeh.setMinimumWidth(480);
    prubeh.show();
    const auto zaloha = zalohuj_otevrenou_firmu(dm(), [&prubeh](const QString& radek) {
        // Each progress line replaces the label and is cut to 100 characters so the window does
        // not grow.
        prubeh.setLabelText(radek.left(100));
    });
    // The progress window closes before any warning or message is shown.
    prubeh.close();
    if (!zaloha) {
        QMessageBox::warning(okno, QStringLiteral("Zálohování"), zaloha.chyba());
        return false;
    }
    hlaska_hotovo();
    return true;
}

void hlaska_hotovo(const QString& text, int sekund)
{
    // Light green background with dark green text.
    hlaska(text, sekund, QColor(204, 255, 204), QColor(0, 128, 0));
}
