#include "ui/export_mrizky.h"

#include "db/tdm.h"
#include "report/export.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>

Stav export_mrizky(QTableView* mrizka, const QString& vychozi_soubor, QChar oddelovac, const QString& zprava,
                   bool ptat_se, QChar uvozovky)
{
    if (!mrizka || !mrizka->model())
        return Chyba{QStringLiteral("Není co exportovat.")};
    QString soubor = vychozi_soubor;
    if (ptat_se) {
        // A bare name starts in the outputs folder; the dialog asks before overwriting a file.
        const QString zacatek = QFileInfo(vychozi_soubor).isAbsolute() || !Tdm::instance()
            ? vychozi_soubor
            : QDir(dm().dir_vystupy).filePath(vychozi_soubor);
        QFileDialog dialog(mrizka->window(), QStringLiteral("Export do souboru"), zacatek,
                           QStringLiteral("Soubor CSV (text s oddělovačem) (*.CSV *.csv)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("CSV"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return hotovo();
        soubor = dialog.selectedFiles().first();
    }
    QList<int> sloupce;
    const QHeaderView* hlavicka = mrizka->horizontalHeader();
    for (int v = 0; v < hlavicka->count(); ++v) {
        const int sloupec = hlavicka->logicalIndex(v);
        if (!hlavicka->isSectionHidden(sloupec))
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
