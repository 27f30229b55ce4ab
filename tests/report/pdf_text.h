#pragma once
// What a reader of a PDF sees: its text as poppler's pdftotext lays it out, page by page.
#include <QProcess>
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
