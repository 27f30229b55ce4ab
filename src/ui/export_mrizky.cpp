#include "ui/export_mrizky.h"

#include "db/tdm.h"
#include "report/export.h"
#include "ui/tfdotaz.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>

QString dialog_ulozeni(QWidget* rodic, const QString& zacatek, const QString& filtr)
{
    QFileDialog dialog(rodic, QStringLiteral("Export do souboru"), zacatek, filtr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QFileInfo(zacatek).suffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString soubor_k_ulozeni(QWidget* rodic, const QString& vychozi_soubor, const QString& filtr, const VolbaSouboru& zvol,
                         const std::function<bool(const QString&)>& prepsat)
{
    const QString zacatek = QFileInfo(vychozi_soubor).isAbsolute() || !Tdm::instance()
        ? vychozi_soubor
        : QDir(dm().dir_vystupy).filePath(vychozi_soubor);
    const QString soubor = zvol ? zvol(zacatek, filtr) : dialog_ulozeni(rodic, zacatek, filtr);
    if (soubor.isEmpty() || !QFileInfo::exists(soubor))
        return soubor;
    const bool smi = prepsat ? prepsat(soubor)
                             : dotaz(QStringLiteral("Soubor %1 již existuje.\nMám ho přepsat?").arg(soubor), rodic);
    return smi ? soubor : QString();
}

Stav export_mrizky(QTableView* mrizka, const QString& vychozi_soubor, QChar oddelovac, const QString& zprava,
                   bool ptat_se, QChar uvozovky, bool vcetne_skrytych)
{
    if (!mrizka || !mrizka->model())
        return Chyba{QStringLiteral("Není co exportovat.")};
    QString soubor = vychozi_soubor;
    if (ptat_se) {
        soubor = soubor_k_ulozeni(mrizka->window(), vychozi_soubor,
                                  QStringLiteral("Soubor CSV (text s oddělovačem) (*.CSV *.csv)"));
        if (soubor.isEmpty())
            return hotovo();
    }
    QList<int> sloupce;
    const QHeaderView* hlavicka = mrizka->horizontalHeader();
    for (int v = 0; v < hlavicka->count(); ++v) {
        const int sloupec = hlavicka->logicalIndex(v);
        if (vcetne_skrytych || !hlavicka->isSectionHidden(sloupec))
            sloupce.append(sloupec);
    }
    QAbstractItemModel* model = mrizka->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    const Stav zapsano = uloz_mrizku(*model, sloupce, soubor, oddelovac, uvozovky);
    if (model->rowCount() > 0)
        mrizka->setCurrentIndex(model->index(0, qMax(0, mrizka->currentIndex().column())));
    if (!zapsano) {
        QMessageBox::critical(mrizka->window(), QStringLiteral("Tarvel"), zapsano.chyba());
        return zapsano;
    }
    if (!zprava.isEmpty())
        QMessageBox::information(mrizka->window(), QStringLiteral("Tarvel"), zprava);
    return hotovo();
}
