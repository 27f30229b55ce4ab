/*
 * Turns a filled template's HTML into laid-out pages and paints them. rozloz_html splits the body
 * into sections: flowing HTML, lists parsed into rows and cells with column shares, page breaks
 * and placed blocks; it also takes out the header and footer. Sazec first assigns each section's
 * pieces (Kus) to pages, with the header and footer measured beforehand, and paints only once
 * every page is known, so the page count can be filled in. uloz_pdf runs this into memory and
 * writes the file only when painting succeeded.
 */
#include "report/vysazeni.h"

#include "core/soubory.h"
#include "report/html_text.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <memory>

namespace {

// ---------------------------------------------------------------- splitting the HTML

struct Tag {
    qsizetype od = -1, do_ = -1; // [od, do_) in the text
    QString jmeno;
    bool zaviraci = false;
};

// The next tag from the position on; od is -1 when there is none.
Tag dalsi_tag(const QString& html, qsizetype od)
{
    Tag tag;
    // Only a '<' followed by a letter or '/' opens a tag, so a lone '<' in text or a '<!' is
    // passed over.
    for (qsizetype i = html.indexOf(QLatin1Char('<'), od); i >= 0; i = html.indexOf(QLatin1Char('<'), i + 1)) {
        if (i + 1 >= html.size())
            break;
        const QChar dalsi = html[i + 1];
        if (!dalsi.isLetter() && dalsi != QLatin1Char('/'))
            continue;
        qsizetype k = i + 1;
        QChar uvozovka;
        // Scans for the closing '>', skipping any '>' inside quoted attribute values, e.g.
        // title="a>b"; with no '>' at all, k ends at the text's size and the tag runs to the end.
        for (; k < html.size(); ++k) {
            const QChar z = html[k];
            if (!uvozovka.isNull()) {
                if (z == uvozovka)
                    uvozovka = QChar();
            } else if (z == QLatin1Char('"') || z == QLatin1Char('\'')) {
                uvozovka = z;
            } else if (z == QLatin1Char('>')) {
                break;
            }
        }
        tag.od = i;
        tag.do_ = qMin(k + 1, html.size());
        tag.zaviraci = dalsi == QLatin1Char('/');
        tag.jmeno = jmeno_tagu(QStringView(html).mid(i, tag.do_ - i));
        return tag;
    }
    return tag;
}

// The inner HTML of the first element with the name, taken out of the text.
QString vyjmi_prvek(QString& html, const QString& jmeno)
{
    // The lazy (.*?) stops at the first closing tag of that name; matching ignores case and
    // crosses lines. With no match the text stays as it was and an empty string is returned.
    const QRegularExpression vzor(QStringLiteral("<%1\\b[^>]*>(.*?)</%1\\s*>").arg(jmeno),
                                  QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto shoda = vzor.match(html);
    if (!shoda.hasMatch())
        return {};
    const QString obsah = shoda.captured(1);
    html.remove(shoda.capturedStart(0), shoda.capturedLength(0));
    return obsah;
}

Qt::Alignment zarovnani(const QHash<QString, QString>& atributy)
{
    const QString a = atributy.value(QStringLiteral("align")).toLower();
    if (a == QLatin1String("right"))
        return Qt::AlignRight;
    if (a == QLatin1String("center"))
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

double podil(const QString& sirka)
{
    // E.g. " 30% " reads as 30; a percent sign is dropped wherever it stands. An unreadable, zero
    // or negative value gives 0, which later means that no width was given.
    QString s = sirka.trimmed();
    s.remove(QLatin1Char('%'));
    bool ok = false;
    const double hodnota = s.toDouble(&ok);
    return ok && hodnota > 0 ? hodnota : 0;
}

// Walks the list's tags; cells need no closing tags, as the next cell, row or section tag closes
// the open one. Rows inside <thead> go to zahlavi, all others to radky.
Seznam rozloz_seznam(const QString& html, const QHash<QString, QString>& atributy_tabulky)
{
    Seznam seznam;
    seznam.pismo = podil(atributy_tabulky.value(QStringLiteral("data-pismo")));
    QList<double> sirky_col;
    QList<double> sirky_th;
    bool v_hlavicce = false;
    RadekSeznamu* radek = nullptr;
    qsizetype obsah_od = -1;
    QHash<QString, QString> atributy_bunky;
    bool th = false;

    auto zavri_bunku = [&](qsizetype konec) {
        if (obsah_od < 0 || !radek)
            return;
        const QStringView obsah = QStringView(html).mid(obsah_od, konec - obsah_od);
        BunkaSeznamu bunka;
        bunka.text = prosty_text(obsah);
        bunka.zarovnani = zarovnani(atributy_bunky);
        // <b> or <strong>, not the <br> of a cell of several lines.
        static const QRegularExpression tucne(QStringLiteral("<(b|strong)[\\s>]"), QRegularExpression::CaseInsensitiveOption);
        // Title cells and every cell of a summary row are bold whatever their HTML.
        bunka.tucne = th || radek->soucet || obsah.contains(tucne);
        bunka.rozpeti = qMax(1, atributy_bunky.value(QStringLiteral("colspan")).toInt());
        radek->bunky.append(bunka);
        obsah_od = -1;
    };
    auto zavri_radek = [&](qsizetype konec) {
        zavri_bunku(konec);
        // A row left without cells is dropped; this runs before v_hlavicce changes, so removeLast
        // hits the list the row was added to.
        if (radek && radek->bunky.isEmpty()) {
            if (v_hlavicce)
                seznam.zahlavi.removeLast();
            else
                seznam.radky.removeLast();
        }
        radek = nullptr;
    };

    for (Tag tag = dalsi_tag(html, 0); tag.od >= 0; tag = dalsi_tag(html, tag.do_)) {
        const QString& j = tag.jmeno;
        if (j == QLatin1String("thead") || j == QLatin1String("tbody") || j == QLatin1String("tfoot")) {
            zavri_radek(tag.od);
            // Only an opening <thead> enters the titles; </thead>, <tbody> and <tfoot> go back to
            // body rows.
            v_hlavicce = j == QLatin1String("thead") && !tag.zaviraci;
        } else if (j == QLatin1String("tr")) {
            zavri_radek(tag.od);
            if (!tag.zaviraci) {
                QList<RadekSeznamu>& cil = v_hlavicce ? seznam.zahlavi : seznam.radky;
                cil.append(RadekSeznamu());
                // A pointer into the list: every append happens while radek is null, so no pointer
                // is held across a reallocation.
                radek = &cil.last();
                radek->soucet = ma_tridu(atributy_tagu(QStringView(html).mid(tag.od, tag.do_ - tag.od)), QStringLiteral("soucet"));
            }
        } else if (j == QLatin1String("td") || j == QLatin1String("th")) {
            zavri_bunku(tag.od);
            if (!tag.zaviraci) {
                if (!radek) { // a cell without its <tr>: HTML forgives it, so do we
                    QList<RadekSeznamu>& cil = v_hlavicce ? seznam.zahlavi : seznam.radky;
                    cil.append(RadekSeznamu());
                    radek = &cil.last();
                }
                atributy_bunky = atributy_tagu(QStringView(html).mid(tag.od, tag.do_ - tag.od));
                th = j == QLatin1String("th");
                obsah_od = tag.do_;
                // Widths from th come from the first title row only; a th spanning columns stores
                // -1, which later rules those widths out.
                if (th && v_hlavicce && seznam.zahlavi.size() == 1)
                    sirky_th.append(atributy_bunky.value(QStringLiteral("colspan")).toInt() > 1
                                        ? -1
                                        : podil(atributy_bunky.value(QStringLiteral("width"))));
            }
        } else if (j == QLatin1String("col") && !tag.zaviraci) {
            sirky_col.append(podil(atributy_tagu(QStringView(html).mid(tag.od, tag.do_ - tag.od)).value(QStringLiteral("width"))));
        }
    }
    // Closes whatever is still open at the end, for lists written without closing tags.
    zavri_radek(html.size());

    // The column count is the widest row, counting colspans over title and body rows.
    int sloupcu = 0;
    for (const auto* radky : {&seznam.zahlavi, &seznam.radky})
        for (const RadekSeznamu& r : *radky) {
            int n = 0;
            for (const BunkaSeznamu& b : r.bunky)
                n += b.rozpeti;
            sloupcu = qMax(sloupcu, n);
        }
    // <col> widths win when there is one per column, otherwise th widths are used; when those
    // don't match the count either, or a th spanned columns, every column starts unset.
    QList<double> sirky = sirky_col.size() == sloupcu ? sirky_col : sirky_th;
    if (sirky.size() != sloupcu || sirky.contains(-1))
        sirky = QList<double>(sloupcu, 0);
    double zadano = 0;
    int nezadano = 0;
    for (double s : sirky) {
        zadano += s;
        nezadano += s <= 0 ? 1 : 0;
    }
    // Unset columns share what is left of 100, or, when the given widths reach 100, get their
    // average. E.g. [30, 0, 0] gives 35 each, so [30, 35, 35]; [80, 40, 0] gives 120/2 = 60, so
    // [80, 40, 60].
    const double zbytek = nezadano == 0 ? 0
                          : zadano < 100 ? (100 - zadano) / nezadano
                                         : zadano / qMax(1, sloupcu - nezadano);
    double soucet = 0;
    for (double& s : sirky) {
        if (s <= 0)
            s = qMax(zbytek, 1.0);
        soucet += s;
    }
    // Shares summing to 1; e.g. [80, 40, 60] becomes 0.44, 0.22, 0.33.
    for (double& s : sirky)
        s /= soucet;
    seznam.sirky = sirky;
    return seznam;
}

bool ma_obsah(const QString& html)
{
    // Whitespace between sections makes no section of its own; an image or a rule does, though it
    // has no text.
    return !prosty_text(html).trimmed().isEmpty() || html.contains(QLatin1String("<img"), Qt::CaseInsensitive)
           || html.contains(QLatin1String("<hr"), Qt::CaseInsensitive);
}

// ---------------------------------------------------------------- laying out

QFont zakladni_pismo(double body)
{
    QFont pismo;
    pismo.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    pismo.setStyleHint(QFont::SansSerif);
    // No ligatures: "fi" stays two letters, so the PDF's text can be searched and copied.
    pismo.setStyleStrategy(QFont::PreferNoShaping);
    pismo.setPointSizeF(body);
    return pismo;
}

// Works in two passes: it first assigns every section's pieces to pages, then paints page by page,
// so the page count is known when headers and footers are filled.
class Sazec {
public:
    Sazec(const Vysazeni& v, QPagedPaintDevice& zarizeni) : v_(v), zarizeni_(zarizeni)
    {
        // All lengths in Sazec are device pixels. The paint rect excludes the page margins, and
        // pocatek_ keeps where that rect lies on the sheet.
        dpi_ = zarizeni.logicalDpiY();
        const QRectF plocha = zarizeni.pageLayout().paintRectPixels(zarizeni.logicalDpiX());
        sirka_ = plocha.width();
        vyska_ = plocha.height();
        pocatek_ = plocha.topLeft();
        pismo_ = zakladni_pismo(v.pismo);
    }

    Vysledek<int> vykresli();

private:
    // One thing on a page: a slice of a flowing part, a list's column titles, or a list row
    // (od and do_ are then the slice of the row, for a row taller than a page).
    struct Kus {
        enum class Druh { Tok, Zahlavi, Radek, Umisteni } druh;
        // Index of the section for Tok and Umisteni; index of the list in seznamy for Zahlavi and
        // Radek.
        int usek = 0;
        int radek = 0;
        qreal od = 0, do_ = 0;
        // Top of the piece, measured down from the top of the area below the header.
        qreal y = 0;
        qreal vyska_radku = 0;
    };
    struct RozmerySeznamu {
        RozmerySeznamu(const QFont& p, const QFont& t, QPaintDevice* zarizeni)
            : pismo(p), tucne(t), metriky(p, zarizeni), metriky_tucne(t, zarizeni)
        {
        }
        QFont pismo, tucne;
        QFontMetricsF metriky, metriky_tucne;
        // radek is the line spacing that every cell line takes; okraj_x and okraj_y pad each cell
        // on both sides.
        qreal radek = 0, okraj_x = 0, okraj_y = 0;
        QList<qreal> x;                // left edge of each column, and the right edge last
        QList<qreal> zahlavi;          // height of each title row
        qreal vyska_zahlavi = 0;
    };

    qreal mm(double milimetry) const { return milimetry * dpi_ / 25.4; }
    std::unique_ptr<QTextDocument> dokument(const QString& html, qreal sirka = -1) const;
    QList<qreal> mista_zlomu(QTextDocument& dokument) const;
    void rozmisti_tok(int usek);
    void rozmisti_seznam(int index);
    qreal vyska_radku(const RozmerySeznamu& r, const RadekSeznamu& radek) const;
    static bool na_jeden_radek(const RozmerySeznamu& r, const BunkaSeznamu& b, qreal sirka);
    int rozvrhni(QTextLayout& layout, const RozmerySeznamu& r, const BunkaSeznamu& b, qreal sirka) const;
    void kresli_radek(QPainter& p, const RozmerySeznamu& r, const RadekSeznamu& radek, qreal y, qreal od, qreal do_,
                      qreal vyska, bool sudy, bool zahlavi) const;
    void nova_stranka();
    qreal volno() const { return telo_ - y_; }
    QString s_cisly(const QString& html, int stranka, int stran) const;

    const Vysazeni& v_;
    QPagedPaintDevice& zarizeni_;
    // telo_ is the body's height between header and footer; y_ is how much of the current page is
    // filled.
    qreal dpi_ = 300, sirka_ = 0, vyska_ = 0, telo_ = 0, y_ = 0;
    QPointF pocatek_; // where the painter's origin lies on the sheet: the margins
    QFont pismo_;
    QList<QList<Kus>> stranky_{QList<Kus>()};
    std::vector<std::unique_ptr<QTextDocument>> toky_;     // by section; null for lists
    std::vector<RozmerySeznamu> rozmery_;                   // by list
};

std::unique_ptr<QTextDocument> Sazec::dokument(const QString& html, qreal sirka) const
{
    // Each document measures on the device it paints on. Images are added as resources before
    // setHtml, so <img> finds them by key. A sirka of -1 takes the body's width.
    auto d = std::make_unique<QTextDocument>();
    d->setUndoRedoEnabled(false);
    d->documentLayout()->setPaintDevice(&zarizeni_);
    d->setDefaultFont(pismo_);
    d->setDefaultStyleSheet(v_.styl);
    d->setDocumentMargin(0);
    for (auto it = v_.obrazky.cbegin(); it != v_.obrazky.cend(); ++it)
        d->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    d->setHtml(html);
    d->setTextWidth(sirka > 0 ? sirka : sirka_);
    return d;
}

// Where a flowing part may go on to the next page: under each line of text, above each row
// of a table, under each table.
QList<qreal> Sazec::mista_zlomu(QTextDocument& dokument) const
{
    QList<qreal> mista;
    QAbstractTextDocumentLayout* rozvrh = dokument.documentLayout();
    for (auto it = dokument.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* ramec = it.currentFrame()) {
            if (auto* tabulka = qobject_cast<QTextTable*>(ramec))
                for (int r = 1; r < tabulka->rows(); ++r) {
                    const QTextBlock blok = tabulka->cellAt(r, 0).firstCursorPosition().block();
                    mista.append(rozvrh->blockBoundingRect(blok).top() - tabulka->format().cellPadding()
                                 - tabulka->format().border());
                }
            // A table's bottom too; other frames can break only under their end.
            mista.append(rozvrh->frameBoundingRect(ramec).bottom());
            continue;
        }
        const QTextBlock blok = it.currentBlock();
        const QTextLayout* layout = blok.layout();
        if (!layout)
            continue;
        const qreal y = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine radek = layout->lineAt(i);
            mista.append(y + radek.y() + radek.height());
        }
        mista.append(rozvrh->blockBoundingRect(blok).bottom());
    }
    // Ascending order makes the last fitting break that rozmisti_tok finds also the farthest down
    // the page.
    std::sort(mista.begin(), mista.end());
    return mista;
}

void Sazec::nova_stranka()
{
    stranky_.append(QList<Kus>());
    y_ = 0;
}

void Sazec::rozmisti_tok(int usek)
{
    QTextDocument& d = *toky_[usek];
    const qreal vyska = d.size().height();
    const QList<qreal> mista = mista_zlomu(d);
    qreal od = 0;
    // Half a pixel of tolerance, here and below, against rounding.
    while (od < vyska - 0.5) {
        // The rest fits: one last slice, and the page stays open for what follows.
        if (vyska - od <= volno()) {
            stranky_.last().append({Kus::Druh::Tok, usek, 0, od, vyska, y_, 0});
            y_ += vyska - od;
            break;
        }
        qreal zlom = -1;
        for (qreal m : mista)
            if (m > od + 0.5 && m - od <= volno())
                zlom = m;
        // No break fits but the page already has content, so the part begins on a fresh page
        // instead.
        if (zlom < 0 && y_ > 0) {
            nova_stranka();
            continue;
        }
        if (zlom < 0) // a single line taller than a page: nothing better than cutting it
            zlom = od + volno();
        stranky_.last().append({Kus::Druh::Tok, usek, 0, od, zlom, y_, 0});
        od = zlom;
        // Each cut slice fills its page, so the next slice starts a new one.
        nova_stranka();
    }
}

bool Sazec::na_jeden_radek(const RozmerySeznamu& r, const BunkaSeznamu& b, qreal sirka)
{
    // A cell can be drawn as one line when it has no line break and its text's width in its own
    // font fits.
    return !b.text.contains(QLatin1Char('\n')) && (b.tucne ? r.metriky_tucne : r.metriky).horizontalAdvance(b.text) <= sirka;
}

// The cell's text in lines of the column's width: broken between words, or inside a word
// longer than the column, so that nothing is cut off.
int Sazec::rozvrhni(QTextLayout& layout, const RozmerySeznamu& r, const BunkaSeznamu& b, qreal sirka) const
{
    QString text = b.text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(text);
    layout.setFont(QFont(b.tucne ? r.tucne : r.pismo, &zarizeni_));
    QTextOption volby(b.zarovnani);
    volby.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(volby);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine radek = layout.createLine(); radek.isValid(); radek = layout.createLine()) {
        radek.setLineWidth(sirka);
        radek.setPosition(QPointF(0, y));
        // Lines are set r.radek apart whatever their own height, so a cell of n lines is n × radek
        // tall, as vyska_radku and kresli_radek assume.
        y += r.radek;
    }
    layout.endLayout();
    return qMax(1, layout.lineCount());
}

qreal Sazec::vyska_radku(const RozmerySeznamu& r, const RadekSeznamu& radek) const
{
    int radku = 1;
    int sloupec = 0;
    for (const BunkaSeznamu& b : radek.bunky) {
        // A span past the last column is clamped to the right edge. E.g. with edges 0, 600, 1300,
        // 2000, a cell at column 2 with colspan 2 takes 1300..2000.
        const int konec = qMin(sloupec + b.rozpeti, int(r.x.size()) - 1);
        const qreal sirka = r.x[konec] - r.x[qMin(sloupec, konec)] - 2 * r.okraj_x;
        sloupec = konec;
        // Empty and one-line cells leave the row at one line.
        if (b.text.isEmpty())
            continue;
        if (na_jeden_radek(r, b, sirka))
            continue;
        QTextLayout layout;
        radku = qMax(radku, rozvrhni(layout, r, b, sirka));
    }
    // E.g. 3 lines of 50 px with about 6 px of padding top and bottom make 162 px.
    return radku * r.radek + 2 * r.okraj_y;
}

void Sazec::rozmisti_seznam(int index)
{
    const Seznam& s = v_.seznamy[index];
    // data-pismo, when set, gives this list its own size; the bold font keeps the same size.
    QFont pismo = pismo_;
    if (s.pismo > 0)
        pismo.setPointSizeF(s.pismo);
    QFont tucne = pismo;
    tucne.setBold(true);
    // vykresli later finds these by the list's index (rozmery_[k.usek]); that holds when lists are
    // laid out in the order of seznamy, as rozloz_html builds them.
    rozmery_.emplace_back(pismo, tucne, &zarizeni_);
    RozmerySeznamu& r = rozmery_.back();
    r.radek = r.metriky.lineSpacing();
    r.okraj_x = mm(1.0);
    r.okraj_y = mm(0.5);
    qreal x = 0;
    r.x.append(0);
    // Shares become edges: e.g. 0.3, 0.35, 0.35 of 2000 px give 0, 600, 1300, 2000.
    for (double podil : s.sirky) {
        x += podil * sirka_;
        r.x.append(x);
    }
    if (r.x.size() < 2)
        r.x.append(sirka_);
    for (const RadekSeznamu& radek : s.zahlavi) {
        r.zahlavi.append(vyska_radku(r, radek));
        r.vyska_zahlavi += r.zahlavi.last();
    }

    auto zahlavi = [&] {
        if (r.vyska_zahlavi <= 0)
            return;
        stranky_.last().append({Kus::Druh::Zahlavi, index, 0, 0, r.vyska_zahlavi, y_, r.vyska_zahlavi});
        y_ += r.vyska_zahlavi;
    };
    const qreal prvni = s.radky.isEmpty() ? 0 : vyska_radku(r, s.radky.first());
    // A list does not start at the foot of a page: if its titles and first row (counted as at most
    // half the body) don't fit, it moves to a new page, unless the page is still empty.
    if (y_ > 0 && r.vyska_zahlavi + qMin(prvni, telo_ / 2) > volno())
        nova_stranka();
    zahlavi();
    for (int i = 0; i < s.radky.size(); ++i) {
        const qreal vyska = i == 0 ? prvni : vyska_radku(r, s.radky[i]);
        // A row that doesn't fit moves on only when the page already holds rows below the titles
        // and the row fits on a fresh page; otherwise it is split here.
        if (vyska > volno() && y_ > r.vyska_zahlavi + 0.5 && vyska <= telo_ - r.vyska_zahlavi) {
            nova_stranka();
            zahlavi();
        }
        if (vyska <= volno()) {
            stranky_.last().append({Kus::Druh::Radek, index, i, 0, vyska, y_, vyska});
            y_ += vyska;
            continue;
        }
        // Taller than a page: go on line by line over as many pages as it takes.
        if (volno() < r.okraj_y + 2 * r.radek && y_ > r.vyska_zahlavi + 0.5) {
            nova_stranka();
            zahlavi();
        }
        qreal od = 0;
        while (od < vyska - 0.5) {
            // Whole lines that fit below the padding, at least one. E.g. volno 230, radek 50,
            // okraj_y 6: floor(224/50) × 50 = 200; the first slice adds the top padding, so it
            // ends at 206.
            const qreal vejde = qMax(r.radek, std::floor((volno() - r.okraj_y) / r.radek) * r.radek);
            const qreal do_ = qMin(vyska, od + (od == 0 ? r.okraj_y : 0) + vejde);
            stranky_.last().append({Kus::Druh::Radek, index, i, od, do_, y_, vyska});
            y_ += do_ - od;
            od = do_;
            if (od < vyska - 0.5) {
                nova_stranka();
                zahlavi();
            }
        }
    }
    y_ += mm(2);
}

void Sazec::kresli_radek(QPainter& p, const RozmerySeznamu& r, const RadekSeznamu& radek, qreal y, qreal od,
                         qreal do_, qreal vyska, bool sudy, bool zahlavi) const
{
    const QRectF vyrez(0, y, sirka_, do_ - od);
    const bool cast = od > 0 || do_ < vyska - 0.5;
    // Title rows are shaded darker; body rows alternate with a light shade.
    if (zahlavi)
        p.fillRect(vyrez, QColor(228, 228, 228));
    else if (sudy)
        p.fillRect(vyrez, QColor(243, 243, 243));
    p.save();
    if (cast)
        p.setClipRect(vyrez);
    int sloupec = 0;
    // Where the whole row's first line lies, shifted up by the part already on earlier pages.
    const qreal horni = y - od + r.okraj_y;
    // A row under 1.5 lines tall has only single-line cells, which are drawn without a layout.
    const bool jednoradkovy = vyska < r.radek * 1.5 + 2 * r.okraj_y;
    for (const BunkaSeznamu& b : radek.bunky) {
        const int konec = qMin(sloupec + b.rozpeti, int(r.x.size()) - 1);
        const qreal levy = r.x[qMin(sloupec, konec)] + r.okraj_x;
        const qreal sirka = qMax(1.0, r.x[konec] - r.x[qMin(sloupec, konec)] - 2 * r.okraj_x);
        sloupec = konec;
        if (b.text.isEmpty())
            continue;
        p.setFont(b.tucne ? r.tucne : r.pismo);
        if (jednoradkovy || (!cast && na_jeden_radek(r, b, sirka))) {
            p.drawText(QRectF(levy, horni, sirka, r.radek), int(b.zarovnani) | Qt::AlignTop | Qt::TextSingleLine, b.text);
            continue;
        }
        // Of a row split over pages only the lines of this page, so that none is there twice.
        QTextLayout layout;
        rozvrhni(layout, r, b, sirka);
        for (int i = 0; i < layout.lineCount(); ++i) {
            const qreal nahore = r.okraj_y + i * r.radek;
            // Only lines wholly inside [od, do_], within half a pixel.
            if (nahore >= od - 0.5 && nahore + r.radek <= do_ + 0.5)
                layout.lineAt(i).draw(&p, QPointF(levy, horni));
        }
    }
    p.restore();
    QPen pero(QColor(96, 96, 96));
    pero.setWidthF(mm(0.2));
    p.setPen(pero);
    // A summary row gets a rule above it, on its first slice only.
    if (radek.soucet && od == 0)
        p.drawLine(QPointF(0, y), QPointF(sirka_, y));
    if (zahlavi)
        p.drawLine(QPointF(0, y + vyrez.height()), QPointF(sirka_, y + vyrez.height()));
    p.setPen(Qt::black);
}

QString Sazec::s_cisly(const QString& html, int stranka, int stran) const
{
    QString text = html;
    text.replace(znacka_stranky, QString::number(stranka));
    text.replace(znacka_stran, QString::number(stran));
    return text;
}

Vysledek<int> Sazec::vykresli()
{
    // Header and footer heights, measured with the widest numbers they will show.
    std::unique_ptr<QTextDocument> zahlavi = v_.zahlavi.trimmed().isEmpty() ? nullptr : dokument(s_cisly(v_.zahlavi, 888, 888));
    std::unique_ptr<QTextDocument> zapati = v_.zapati.trimmed().isEmpty() ? nullptr : dokument(s_cisly(v_.zapati, 888, 888));
    const qreal mezera = mm(3);
    // The header's height plus a 3 mm gap; the footer likewise below.
    const qreal horni = zahlavi ? zahlavi->size().height() + mezera : 0;
    const qreal dolni = zapati ? zapati->size().height() + mezera : 0;
    telo_ = vyska_ - horni - dolni;
    // Less than 20 mm of body is an error, rather than pages with no room for content.
    if (telo_ < mm(20))
        return Chyba{QStringLiteral("Záhlaví a zápatí sestavy nenechávají na stránce místo pro obsah.")};

    toky_.resize(v_.useky.size());
    for (int i = 0; i < v_.useky.size(); ++i) {
        const UsekSestavy& u = v_.useky[i];
        // A break on a page that is still empty adds no blank page.
        if (u.zlom) {
            if (!stranky_.last().isEmpty())
                nova_stranka();
        } else if (u.umisteny) {
            // A placed block takes no room in the flow; its width is at least 1 mm.
            toky_[i] = dokument(u.html, qMax(mm(1), mm(u.sirka)));
            stranky_.last().append({Kus::Druh::Umisteni, i, 0, 0, 0, 0, 0});
        } else if (u.seznam >= 0) {
            rozmisti_seznam(u.seznam);
        } else {
            toky_[i] = dokument(v_.useky[i].html);
            rozmisti_tok(i);
        }
    }
    // A page left empty at the end, e.g. after a break, is dropped, but one page always stays.
    if (stranky_.size() > 1 && stranky_.last().isEmpty())
        stranky_.removeLast();
    const int stran = int(stranky_.size());

    QPainter p;
    if (!p.begin(&zarizeni_))
        return Chyba{QStringLiteral("Na zařízení se nepodařilo začít kreslit.")};
    const bool zahlavi_s_cisly = v_.zahlavi.contains(QChar(0xE000));
    const bool zapati_s_cisly = v_.zapati.contains(QChar(0xE000));
    // When zahlavi_s_cisly is false, the header is built once from its real text, replacing the
    // one measured with 888.
    if (zahlavi && !zahlavi_s_cisly)
        zahlavi = dokument(v_.zahlavi);
    if (zapati && !zapati_s_cisly)
        zapati = dokument(v_.zapati);
    for (int s = 0; s < stran; ++s) {
        // The device starts on the first page; each further page needs newPage, and a failure ends
        // painting with an error.
        if (s > 0 && !zarizeni_.newPage()) {
            p.end();
            return Chyba{QStringLiteral("Na zařízení se nepodařilo začít novou stránku.")};
        }
        if (zahlavi) {
            if (zahlavi_s_cisly)
                zahlavi = dokument(s_cisly(v_.zahlavi, s + 1, stran));
            zahlavi->drawContents(&p);
        }
        p.save();
        // Pieces are placed below the header's area, since their y counts from there.
        p.translate(0, horni);
        for (const Kus& k : stranky_[s]) {
            switch (k.druh) {
            case Kus::Druh::Tok: {
                p.save();
                // Shifted so that the slice's top od lands at the piece's y; the clip keeps the
                // rest of the document off the page.
                p.translate(0, k.y - k.od);
                const QRectF vyrez(0, k.od, sirka_, k.do_ - k.od);
                p.setClipRect(vyrez);
                // Lines that only touch the slice's edge belong to the neighbouring slice.
                QAbstractTextDocumentLayout::PaintContext kontext;
                kontext.clip = vyrez.adjusted(0, 0.5, 0, -0.5);
                kontext.palette.setColor(QPalette::Text, Qt::black);
                toky_[k.usek]->documentLayout()->draw(&p, kontext);
                p.restore();
                break;
            }
            case Kus::Druh::Zahlavi: {
                const Seznam& s = v_.seznamy[k.usek];
                const RozmerySeznamu& r = rozmery_[k.usek];
                qreal y = k.y;
                for (int i = 0; i < s.zahlavi.size(); ++i) {
                    kresli_radek(p, r, s.zahlavi[i], y, 0, r.zahlavi[i], r.zahlavi[i], false, true);
                    y += r.zahlavi[i];
                }
                break;
            }
            case Kus::Druh::Radek:
                kresli_radek(p, rozmery_[k.usek], v_.seznamy[k.usek].radky[k.radek], k.y, k.od, k.do_, k.vyska_radku,
                             k.radek % 2 == 1, false);
                break;
            case Kus::Druh::Umisteni: {
                const UsekSestavy& u = v_.useky[k.usek];
                p.save();
                // Measured from the sheet's corner: undo the margins and the header's shift.
                p.translate(mm(u.misto.x()) - pocatek_.x(), mm(u.misto.y()) - pocatek_.y() - horni);
                QAbstractTextDocumentLayout::PaintContext kontext;
                kontext.palette.setColor(QPalette::Text, Qt::black);
                toky_[k.usek]->documentLayout()->draw(&p, kontext);
                p.restore();
                break;
            }
            }
        }
        p.restore();
        if (zapati) {
            if (zapati_s_cisly)
                zapati = dokument(s_cisly(v_.zapati, s + 1, stran));
            p.save();
            // The footer sits at the bottom of the paint area.
            p.translate(0, vyska_ - zapati->size().height());
            zapati->drawContents(&p);
            p.restore();
        }
    }
    p.end();
    return stran;
}

} // namespace

Vysazeni rozloz_html(const QString& html)
{
    Vysazeni v;
    static const QRegularExpression styl(QStringLiteral("<style[^>]*>(.*?)</style\\s*>"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The rules of every <style> block, those in <head> included, form the documents' default
    // style sheet.
    for (auto it = styl.globalMatch(html); it.hasNext();)
        v.styl += it.next().captured(1) + QLatin1Char('\n');

    QString telo = html;
    static const QRegularExpression body(QStringLiteral("<body\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    // With a <body>, only what lies between it and the last </body> is kept; without one, a <head>
    // is taken out.
    if (const auto shoda = body.match(telo); shoda.hasMatch()) {
        telo = telo.mid(shoda.capturedEnd(0));
        const qsizetype konec = telo.lastIndexOf(QLatin1String("</body"), -1, Qt::CaseInsensitive);
        if (konec >= 0)
            telo.truncate(konec);
    } else {
        vyjmi_prvek(telo, QStringLiteral("head"));
    }
    // The first <header> and <footer> leave the body; their inner HTML is painted on each page.
    v.zahlavi = vyjmi_prvek(telo, QStringLiteral("header"));
    v.zapati = vyjmi_prvek(telo, QStringLiteral("footer"));
    // Page numbers are known only in the header and footer.
    telo.remove(znacka_stranky);
    telo.remove(znacka_stran);

    qsizetype tok_od = 0;
    // Only opening <table class="seznam"> tags and <div class="zlom"> or <div class="umisteni">
    // tags split the body; everything else stays in the flowing HTML.
    for (Tag tag = dalsi_tag(telo, 0); tag.od >= 0; tag = dalsi_tag(telo, tag.do_)) {
        if (tag.zaviraci || (tag.jmeno != QLatin1String("table") && tag.jmeno != QLatin1String("div")))
            continue;
        const QStringView text_tagu = QStringView(telo).mid(tag.od, tag.do_ - tag.od);
        const auto atributy = atributy_tagu(text_tagu);
        const bool seznam = tag.jmeno == QLatin1String("table") && ma_tridu(atributy, QStringLiteral("seznam"));
        const bool zlom = tag.jmeno == QLatin1String("div") && ma_tridu(atributy, QStringLiteral("zlom"));
        const bool umisteni = tag.jmeno == QLatin1String("div") && ma_tridu(atributy, QStringLiteral("umisteni"));
        if (!seznam && !zlom && !umisteni)
            continue;
        // The element's end: its closing tag at the same depth (a "<div/>" ends at once).
        Tag konec;
        if (text_tagu.endsWith(QLatin1String("/>"))) {
            konec.od = konec.do_ = tag.do_;
        } else {
            int hloubka = 1;
            // Depth counts only tags of the same name, so nested divs or tables inside don't end
            // the element early.
            for (konec = dalsi_tag(telo, tag.do_); konec.od >= 0; konec = dalsi_tag(telo, konec.do_)) {
                if (konec.jmeno != tag.jmeno)
                    continue;
                hloubka += konec.zaviraci ? -1 : 1;
                if (hloubka == 0)
                    break;
            }
        }
        // An element that is never closed runs to the end of the body.
        const qsizetype obsah_do = konec.od >= 0 ? konec.od : telo.size();
        const QString pred = telo.mid(tok_od, tag.od - tok_od);
        // The flowing HTML before the element becomes a section of its own, unless it holds
        // nothing.
        if (ma_obsah(pred))
            v.useky.append(UsekSestavy{.html = pred});
        const QString obsah = telo.mid(tag.do_, obsah_do - tag.do_);
        if (seznam) {
            v.seznamy.append(rozloz_seznam(obsah, atributy));
            v.useky.append(UsekSestavy{.seznam = int(v.seznamy.size() - 1)});
        } else if (zlom) {
            UsekSestavy u;
            u.zlom = true;
            v.useky.append(u);
        } else {
            UsekSestavy u;
            u.html = obsah;
            u.umisteny = true;
            // data-x, data-y and data-sirka are in millimetres; when milimetry gives no value, 0
            // is used.
            u.misto = QPointF(milimetry(atributy.value(QStringLiteral("data-x"))).value_or(0),
                              milimetry(atributy.value(QStringLiteral("data-y"))).value_or(0));
            u.sirka = milimetry(atributy.value(QStringLiteral("data-sirka"))).value_or(0);
            v.useky.append(u);
        }
        // The walk goes on after the element's end, so tags inside it never become sections of
        // their own.
        tok_od = konec.od >= 0 ? konec.do_ : telo.size();
        tag.do_ = tok_od;
    }
    const QString zbytek = telo.mid(tok_od);
    if (ma_obsah(zbytek))
        v.useky.append(UsekSestavy{.html = zbytek});
    // A4 portrait with margins of 12 mm left and right and 10 mm top and bottom.
    v.stranka = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 10, 12, 10),
                            QPageLayout::Millimeter);
    return v;
}

Vysledek<int> vykresli(const Vysazeni& vysazeni, QPagedPaintDevice& zarizeni)
{
    Sazec sazec(vysazeni, zarizeni);
    return sazec.vykresli();
}

Stav uloz_pdf(const Vysazeni& vysazeni, const QString& cesta)
{
    // Laid out in memory first: the old file is replaced only by a whole new one.
    QBuffer data;
    data.open(QIODevice::WriteOnly);
    {
        // The writer lives only in this block, so it has finished with the buffer before data() is
        // read.
        QPdfWriter pdf(&data);
        pdf.setResolution(300);
        pdf.setPageLayout(vysazeni.stranka);
        pdf.setTitle(vysazeni.nazev);
        pdf.setCreator(QStringLiteral("Tarvel"));
        const auto stran = vykresli(vysazeni, pdf);
        // A painting error returns before the file is touched.
        if (!stran)
            return Chyba{stran.chyba()};
    }
    return uloz_soubor(cesta, data.data());
}
