#pragma once
// "Tabulky": the raw table browser and editor of developer mode. The query page only reads
// (a read-only transaction); "Upravit záznamy" edits the table in place in one transaction
// that is committed when the box is unticked or the window closes, each edit logged.
#include <QDialog>
#include <QStringList>
#include <memory>

class ModelSady;
class ModelUpravTabulky;
class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;
class QTableView;
class Transakce;

class TForm108 : public QDialog {
    Q_OBJECT
public:
    explicit TForm108(QWidget* rodic = nullptr);
    ~TForm108() override;

    // Runs the memo's statement on the page "Data"; false (and the message shown) when it failed.
    bool spust();
    // Ends the editing: the pending row is written and the unit committed; false when not all was.
    bool ukonci_upravy();

    QListWidget* lbTabulky;
    QTabWidget* pcStranky;
    QPlainTextEdit* scDotaz;
    QTableView* grData;
    QTableView* grUpravy;
    QPlainTextEdit* scStruktura;
    QCheckBox* chUpravit;
    QLineEdit* scSlozka;
    QProgressBar* pbPrubeh;
    QAction* acSpust;
    QAction* acExport;

protected:
    void showEvent(QShowEvent* udalost) override;
    void done(int vysledek) override;

private:
    void zmena_tabulky();
    void prepni_upravy(bool upravit);
    void exportuj();
    QString tabulka() const;

    ModelSady* model_;
    ModelUpravTabulky* model_uprav_;
    std::unique_ptr<Transakce> uprava_;
    QStringList log_uprav_;
};
