#pragma once
// An agenda: the list form docked in the main window (or opened as a picker), built from a
// declaration: the table, the list query, its columns and filters, and the detail dialog.
// A plain codebook is one such declaration; the form does the rest: filtering as the user
// types, adding, editing, copying and deleting through the detail dialog, re-querying and
// finding the row again by its ID.
#include "core/dotaz.h"
#include "ui/model_agendy.h"

#include <QWidget>
#include <functional>
#include <optional>

class DetailDialog;
class QAction;
class QLineEdit;
class QTableView;

struct FiltrAgendy {
    enum class Druh { Obsahuje, Zacina, Od, Do, Rovno };
    QString nazev;      // objectName of the edit ("scNazev")
    QString popisek;
    Druh druh = Druh::Obsahuje;
    QString sloupec;
    QString vychozi;    // initial text; the filter adds no condition while it holds this text
    bool cislo = false; // only digits can be typed
};

class AgendaForm;

struct PopisAgendy {
    QString trida;    // "TForm7": the objectName is "Form7"
    QString titulek;
    QString tabulka;  // written by add, edit and delete
    QString select;   // the list query without WHERE and ORDER BY
    QString razeni;   // "ORDER BY ..."
    QList<SloupecAgendy> sloupce;
    QList<FiltrAgendy> filtry;
    QString sablona;          // report template of "Náhled"
    bool kopirovat = false;   // offers "Kopírovat"
    std::function<DetailDialog*(QWidget* rodic)> detail;
    std::function<void(AgendaForm&)> doplnit; // wiring of the agenda's own (after the form is built)
};

class AgendaForm : public QWidget {
    Q_OBJECT
public:
    explicit AgendaForm(PopisAgendy popis, QWidget* rodic = nullptr);

    // Opens the agenda as a picker over the parent; the picked row's values, by column.
    static std::optional<QVariantMap> vyber(const PopisAgendy& popis, QWidget* rodic);

    const PopisAgendy& popis() const { return popis_; }
    QTableView* mrizka() const { return grSeznam; }
    ModelAgendy* model() const { return model_; }
    QLineEdit* filtr(const QString& nazev) const;

    int aktualni_id() const;
    QVariantMap aktualni_zaznam() const;
    // The list query as the filters make it now.
    SqlDotaz dotaz() const;
    // Re-queries and finds the given ID again (or the current one), keeping its place on screen.
    void obnov_mrizku(std::optional<int> id = std::nullopt);
    // Makes the ID current, near the top of the screen; the first row when it is not listed.
    void skoc_na_zaznam(int id);
    // Asks, deletes the current row and returns to the row before it (the first row when
    // the deleted one was first).
    void smaz_zaznam(const QString& otazka);

    QAction *acPridat, *acOpravit, *acKopirovat, *acSmazat, *acObnovit, *acNahled, *acVystupy, *acVybrat, *acZpet,
        *acVse;
    QWidget* pnHlavicka;
    QWidget* pnFiltr;

Q_SIGNALS:
    void vybrano();
    void zavreno();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void showEvent(QShowEvent* udalost) override;

private:
    void zmena_radku();
    void otevri_detail(int tag);
    void vyber_nebo_oprav();
    void vse();
    bool ma_filtr() const;
    void razeni_podle(int sloupec);
    // Writes in a transaction of its own and commits; the new ID of an insert.
    std::optional<int> zapis(const QString& sql, const QVariantList& hodnoty, bool vraci_id);

    PopisAgendy popis_;
    ModelAgendy* model_;
    QTableView* grSeznam;
    QList<QLineEdit*> filtry_;
    QString razeni_;
    bool zobrazeno_ = false;
};
