#pragma once
// The company list, docked like an agenda: choosing a company opens its database,
// attaching adds an existing database file, creating founds a new company and lists it,
// detaching removes only the list row (closing the company first when it is the open one).
// The list is written to Firmy.xml when the form closes.
#include <QWidget>

class ModelPaketu;
class QAction;
class QTableView;

class TForm76 : public QWidget {
    Q_OBJECT
public:
    explicit TForm76(QWidget* rodic = nullptr);

    QTableView* grFirmy;
    QAction* acVybrat;
    QAction* acPripojit;
    QAction* acVytvorit;
    QAction* acOdpojit;

protected:
    void showEvent(QShowEvent* udalost) override;
    void closeEvent(QCloseEvent* udalost) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void vyber();
    void pripoj();
    void vytvor();
    void pridej_do_seznamu(const QString& soubor, const QString& nazev, int rok);
    void odpoj();
    void obnov_akce();
    void nastav_radek(int radek);
    int aktualni_radek() const;

    ModelPaketu* model_;
};
