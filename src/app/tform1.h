#pragma once
// The main window: the menu of agendas, the home panel, the status bar and at most one
// docked agenda form.
#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* rodic = nullptr);

    QAction* akce(const QString& nazev) const { return akce_.value(nazev); }
    QMenu* menu(const QString& nazev) const { return menu_.value(nazev); }
    QWidget* aktualni_agenda() const { return aktualni_agenda_; }
    bool developer() const { return developer_; }
    QLabel* panel_stavu(int index) const;

    void otevri_formular(QWidget* formular);
    void zavri_formular();
    // Closes the open company: every agenda made over it (docked, cached or picking) goes,
    // the connection closes and the window shows no company. The company list stays docked.
    void zavri_firmu();
    // Text of acFirma for the open company (or the prompt to choose one).
    void nastav_firmu(const QString& text);

    QWidget* Panel2;
    // Emitted once, when the window has been shown for the first time.
    Q_SIGNAL void prvni_zobrazeni();

    QToolButton* btUzivatelskaPrirucka;

protected:
    void showEvent(QShowEvent* udalost) override;
    void closeEvent(QCloseEvent* udalost) override;

private:
    void vytvor_akce();
    void vytvor_menu();
    void vytvor_domovsky_panel();
    void vytvor_stavovy_radek();
    void obnov_stavovy_radek();
    void umisti_okno();
    void uloz_umisteni();
    void spust_akci(const QString& nazev);
    void prepni_panel(const QString& panel, const QString& sekce, const QString& zprava);
    void prepni_developer();
    bool potrebuje_databazi() const;

    QHash<QString, QAction*> akce_;
    QHash<QString, QMenu*> menu_;
    QHash<QString, QWidget*> formulare_;
    QWidget* pnDomu_ = nullptr;
    QVBoxLayout* rozlozeni_panelu_ = nullptr;
    QList<QLabel*> panely_stavu_;
    QWidget* aktualni_agenda_ = nullptr;
    bool developer_ = false;
    bool zobrazeno_ = false;
};
