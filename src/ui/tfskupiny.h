#pragma once
// The output chooser "Skupiny": the outputs of one group of the catalogue Skupiny.ini in the
// templates folder, listed by caption in the file's order; the chosen output's page embedded
// on the right; a navigator through the agenda's records, so each page prints for the record
// that is current. The selected position is remembered for the whole run, for all groups.
#include "core/sql_prikaz.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class QAction;
class QItemSelectionModel;
class QLabel;
class QListWidget;
class QToolButton;

struct PolozkaSkupiny {
    QString stranka;  // component name of the output page ("Form48")
    QString titulek;
};

// The group's outputs in the catalogue file; none for a missing file or group.
QList<PolozkaSkupiny> polozky_skupiny(const QString& soubor, const QString& skupina);

// Output pages by component name. A page is made the first time it is chosen and then lives
// on, keeping what the user set on it; an agenda may also register a page it made itself.
using TvurceStranky = std::function<QWidget*()>;
void registruj_stranku_vystupu(const QString& nazev, TvurceStranky tvurce);
void registruj_stranku_vystupu(QWidget* stranka);
// The page of that name, made now if needed; null when no page of that name exists.
QWidget* stranka_vystupu(const QString& nazev);

// The agenda's records as the chooser moves through them: the grid's selection, and the
// value of a field of a row (by default the model's column whose title is the field's name).
// The pages read the agenda's list query, current row and filter through the chooser while
// it is shown (TFSkupiny::zdroj()).
struct ZdrojVystupu {
    QItemSelectionModel* vyber = nullptr;
    std::function<QVariant(int radek, const QString& pole)> hodnota;
    std::function<SqlPrikaz()> prikaz = {};
    std::function<int()> aktualni_id = {};
    std::function<QString()> filtr = {};
    // The text of the agenda's filter edit of that name ("scfKniha"); empty without one.
    std::function<QString(const QString& nazev)> hodnota_filtru = {};
};

class TFSkupiny : public QDialog {
    Q_OBJECT
public:
    explicit TFSkupiny(QWidget* rodic = nullptr);
    ~TFSkupiny() override;

    // The one chooser of the run, made with the given parent the first time.
    static TFSkupiny* jedina(QWidget* rodic = nullptr);
    // What the agenda that opened the chooser gives its pages; empty while it is closed.
    static const ZdrojVystupu& zdroj();

    // Binds the chooser to a group and the agenda's records (up to two fields shown), then
    // shows it modally.
    int zobraz(const QString& skupina, const QString& titulek, const QStringList& pole, const ZdrojVystupu& zdroj);
    // The binding alone, for a chooser shown by other means.
    void priprav(const QString& skupina, const QString& titulek, const QStringList& pole, const ZdrojVystupu& zdroj);

    QWidget* aktualni_stranka() const { return stranka_; }
    // The position remembered for the run (for tests, which start from a known one).
    static int posledni_index();
    static void nastav_posledni_index(int index);

    QListWidget* lbSeznam;
    QLabel *lbPole1, *lbPole2;
    QWidget* pnNavigator;
    QToolButton *btPrvni, *btPredchozi, *btDalsi, *btPosledni;
    QWidget* pnStranka;
    QAction* acZpet;

protected:
    void showEvent(QShowEvent* udalost) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void done(int vysledek) override;

private:
    void zobraz_stranku(int radek);
    void uvolni_stranku();
    void posun(int kam); // -2 first, -1 prior, 1 next, 2 last
    void obnov_popisky();
    QVariant hodnota_pole(int radek, const QString& pole) const;

    QString skupina_;
    QStringList pole_;
    ZdrojVystupu zdroj_;
    QList<PolozkaSkupiny> polozky_;
    QPointer<QWidget> stranka_;
    QPointer<QWidget> puvodni_rodic_;
    Qt::WindowFlags puvodni_priznaky_;
    QMetaObject::Connection spojeni_;
};
