#pragma once
// SQL text of a list: a select part, filter conditions and an order part, with every value
// the user typed bound as a parameter, never pasted into the text.
#include <QList>
#include <QString>
#include <QVariantList>

// A condition with '?' placeholders and the values bound to them in order.
struct Podminka {
    QString text;
    QVariantList hodnoty;
};

struct SqlPrikaz {
    QString text;
    QVariantList hodnoty;
};

// select + " WHERE " + conditions joined by AND (or OR for a summing filter), the whole
// condition negated when asked ("(…) IS NOT TRUE", so rows with NULL columns are not lost),
// + " " + order.
SqlPrikaz sestav_prikaz(const QString& select, const QList<Podminka>& podminky, const QString& razeni,
                      bool nebo = false, bool negace = false);
// The conditions joined and negated as sestav_prikaz joins them, as one condition (empty text
// when there are none).
Podminka spoj_podminky(const QList<Podminka>& podminky, bool nebo = false, bool negace = false);

// Text filters: upper-cased, '%' and '_' typed by the user match themselves.
Podminka obsahuje(const QString& sloupec, const QString& text);
Podminka zacina(const QString& sloupec, const QString& text);
// The text as typed, letter case included.
Podminka obsahuje_presne(const QString& sloupec, const QString& text);
// Comparison of a column with a value: "col >= ?", "col <= ?", "col = ?".
Podminka porovnani(const QString& sloupec, const QString& operace, const QVariant& hodnota);
// The text with LIKE's wildcards and the escape character made literal (escape "\").
QString bez_zastupnych_znaku(const QString& text);
