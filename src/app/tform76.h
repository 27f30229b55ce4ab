#pragma once
// The company list, docked like an agenda: choosing a company opens its database,
// attaching adds an existing database file, detaching removes only the list row.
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
    void odpoj();
    void obnov_akce();
    void nastav_radek(int radek);
    int aktualni_radek() const;

    ModelPaketu* model_;
};
