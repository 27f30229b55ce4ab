#pragma once
// A report after its template was filled: the page header and footer, the body as flowing
// HTML and lists, the images, the page. It is laid out onto pages here, on any paged device
// (PDF, printer, preview): the header and footer on every page with the page numbers, a
// list's column titles again on every page it continues to, no line of text cut in two.
// Lists are laid out by our own code: a QTextDocument table of 20 000 rows takes too long.
#include "core/vysledek.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QString>

class QPagedPaintDevice;

// Placeholders the template's {{stranka}} and {{stran}} become; replaced on each page.
inline const QString znacka_stranky = QStringLiteral(u"\uE000s");
inline const QString znacka_stran = QStringLiteral(u"\uE000n");

struct BunkaSeznamu {
    QString text;
    Qt::Alignment zarovnani = Qt::AlignLeft;
    bool tucne = false;
    int rozpeti = 1;
};

struct RadekSeznamu {
    QList<BunkaSeznamu> bunky;
    bool soucet = false; // a totals row: bold, ruled off from the rows above
};

// A <table class="seznam">: one row per record, its <thead> repeated on every page.
struct Seznam {
    QList<double> sirky; // share of the width of each column, summing to 1
    QList<RadekSeznamu> zahlavi, radky;
    double pismo = 0; // points; 0 takes the report's
};

struct UsekSestavy {
    QString html = {}; // flowing HTML when seznam is -1
    int seznam = -1; // else the index of the list
    // <div class="zlom">: what follows begins on a new page (unless the page holds nothing yet).
    bool zlom = false;
    // <div class="umisteni" data-x data-y data-sirka>: the HTML placed at a point of the sheet
    // (millimetres from its top-left corner, whatever the margins), on the page the flow has
    // reached, taking no room from the flow. What a post office or a window envelope expects
    // at a fixed place cannot depend on what flows before it.
    bool umisteny = false;
    QPointF misto = {}; // mm
    double sirka = 0;   // mm
};

struct Vysazeni {
    QString nazev;
    QString styl;            // the CSS of the template's <style>
    QString zahlavi, zapati; // HTML of the page header and footer
    QList<UsekSestavy> useky;
    QList<Seznam> seznamy;
    QHash<QString, QImage> obrazky; // image resources by the name the HTML uses
    QPageLayout stranka;
    double pismo = 9; // base font size, points
};

// Splits a filled template into its parts. Tolerant: what it does not know stays flowing HTML.
Vysazeni rozloz_html(const QString& html);

// Lays the report out on the device and paints it; the number of pages.
Vysledek<int> vykresli(const Vysazeni& vysazeni, QPagedPaintDevice& zarizeni);
// Replaces an existing file only by a whole new one.
Stav uloz_pdf(const Vysazeni& vysazeni, const QString& cesta);
