#pragma once
// What a reader of a PDF sees: its text as poppler's pdftotext lays it out, page by page, and
// where each word and page lies.
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The text of the pages from..to (all when 0), no-break spaces as plain ones; empty when the
// file cannot be read.
inline QString text_pdf(const QString& pdf, int od = 0, int po = 0)
{
    QStringList argumenty{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (od > 0)
        argumenty << QStringLiteral("-f") << QString::number(od) << QStringLiteral("-l") << QString::number(po > 0 ? po : od);
    argumenty << pdf << QStringLiteral("-");
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), argumenty);
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).replace(QChar(0xA0), QLatin1Char(' '));
}

inline int pocet_stran_pdf(const QString& pdf)
{
    return int(text_pdf(pdf).count(QLatin1Char('\f')));
}

// A word of a page and where its box begins, in millimetres from the page's top-left corner.
struct SlovoPdf {
    QString text;
    double x = 0, y = 0;
};

struct StrankaPdf {
    double sirka = 0, vyska = 0; // mm
    QList<SlovoPdf> slova;
};

// The pages of the PDF with their words; empty when the file cannot be read.
inline QList<StrankaPdf> stranky_pdf(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const auto mm = [](const QString& body) { return body.toDouble() * 25.4 / 72; };
    static const QRegularExpression prvek(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    QList<StrankaPdf> stranky;
    for (auto it = prvek.globalMatch(html); it.hasNext();) {
        const auto shoda = it.next();
        if (!shoda.captured(1).isEmpty()) {
            stranky.append({mm(shoda.captured(1)), mm(shoda.captured(2)), {}});
        } else if (!stranky.isEmpty()) {
            QString text = shoda.captured(5);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            stranky.last().slova.append({text, mm(shoda.captured(3)), mm(shoda.captured(4))});
        }
    }
    return stranky;
}

// The first word of the page with the text; null when there is none.
inline const SlovoPdf* slovo_pdf(const StrankaPdf& stranka, const QString& text)
{
    for (const SlovoPdf& s : stranka.slova)
        if (s.text == text)
            return &s;
    return nullptr;
}
