#pragma once
// The year transfer "Roční převod": the databases of the new year listed in Tarvel.xml, the
// transfer of the open year's codebooks into the chosen one, and the next year's database
// made from the model and listed there.
#include "db/rocni_prevod.h"

#include <QWidget>

class QAction;
class QTableWidget;

class TForm175 : public QWidget {
    Q_OBJECT
public:
    explicit TForm175(QWidget* rodic = nullptr);

    QTableWidget* grCile;
    QAction* acPreved;
    QAction* acNovyRok;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    void nacti();
    void preved();
    void zaloz_rok();

    QList<CilPrevodu> cile_;
};
