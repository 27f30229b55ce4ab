#pragma once
// A report: a template with the datasets, variables and hidden objects an output gives it.
// What a template sees (Mustache tags):
//   {{NAME}}                    a variable ("roro", "filtr", "slogan", the agenda's own) or,
//                               inside a dataset's section, a field of the current row; the
//                               fields of the enclosing master rows and the variables stay
//                               visible inside.
//   {{#Rady}}...{{/Rady}}       once for each row of the dataset "Rady"; a detail dataset is
//                               a section inside its master's section and gives only the rows
//                               of the current master row.
//   {{Rady_pocet}}, {{Rady_soucet_KCS}}
//                               rows and the sum of a numeric field of a dataset (inside a
//                               master row: of the details of that row).
//   {{poradi}}                  the row's number within its dataset, from 1.
//   {{#X}}..{{/X}}, {{^X}}..{{/X}}
//                               shown when the value is (is not) set: an empty text is not set.
//   {{^skryto.NAME}}...{{/skryto.NAME}}
//                               an object the output may hide by name; shown unless hidden.
//   {{#qr}}TEXT{{/qr}}          a QR code of the text.
//   {{#psc}}{{PSC}}{{/psc}}     a postal code of five digits as the post writes it ("256 01").
//   {{#ucet}}{{SU}}{{/ucet}}    an account's code in three digits ("012"), an AU too ("001").
//   {{#stredisko}}{{STRED}}{{/stredisko}}  a cost centre's code in two digits ("01").
//   {{stranka}}, {{stran}}      page number and page count, in <header> and <footer>.
//   {{nazev_sestavy}}, {{datum_tisku}}
//                               the template's <title> and today's date.
//   {{> NAME}}                  the shared part NAME.html of the templates folder.
// <header> and <footer> repeat on every page; a <table class="seznam"> is a list whose
// <thead> repeats on every page it continues to; <div class="zlom"></div> begins a new page;
// <div class="umisteni" data-x="20" data-y="50" data-sirka="90">...</div> puts its HTML at
// that place of the sheet (millimetres from the top-left corner), as envelopes need.
// The page: <meta name="format" content="A4|A5|A6|C4|C5|C6|DL|210x99"> (A4 when absent),
// <meta name="orientace" content="na šířku">, <meta name="okraje" content="10"> or
// content="10 12 10 12" (top, right, bottom, left; millimetres).
#include "core/vysledek.h"
#include "report/datova_sada.h"
#include "report/sablona.h"
#include "report/vysazeni.h"

#include <QDate>
#include <QHash>
#include <QSet>

class Sestava {
public:
    explicit Sestava(Sablona sablona);
    static Vysledek<Sestava> nacti(const QString& slozka_sablon, const QString& jmeno);

    const Sablona& sablona() const { return sablona_; }

    // A dataset of the report; one of the same name is replaced.
    void pridej_sadu(DatovaSada sada);
    // A detail of a dataset already given: its rows whose pole_detailu equals the master
    // row's pole_mastera.
    Stav pridej_detail(DatovaSada detail, const QString& master, const QString& pole_detailu,
                       const QString& pole_mastera = QStringLiteral("ID"));
    const DatovaSada* sada(const QString& nazev) const;

    void nastav_promennou(const QString& nazev, const QString& hodnota);
    QString promenna(const QString& nazev) const { return promenne_.value(nazev); }
    void skryj(const QString& objekt, bool skryt = true);
    // The date {{datum_tisku}} shows; today unless set.
    void nastav_datum_tisku(const QDate& datum) { datum_tisku_ = datum; }

    // The template filled with the data, ready to lay out on pages.
    Vysledek<Vysazeni> vysazej() const;

private:
    struct Detail {
        QString master, pole_detailu, pole_mastera;
    };

    Sablona sablona_;
    QList<DatovaSada> sady_;
    QHash<QString, Detail> detaily_; // by the detail's name
    QHash<QString, QString> promenne_;
    QSet<QString> skryte_;
    QDate datum_tisku_;
};

// The page a template asks for by its meta settings "format", "orientace" and "okraje";
// an error names the template and the setting it could not read.
Vysledek<QPageLayout> stranka_sablony(const Sablona& sablona);

// The variables every output gives: "roro" the accounting year, "filtr" the agenda's filter
// text, "slogan".
void nastav_spolecne_promenne(Sestava& sestava, int ucetni_rok, const QString& filtr);
inline const QString slogan_tarvelu = QStringLiteral("Tarvel tvoří uživatelé");
