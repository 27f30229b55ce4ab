#pragma once
// A report template: the file NAME.html in the templates folder, HTML with Mustache tags,
// read fresh from disk each time an output runs, so a changed file takes effect at once.
// A name may come as the older programs wrote it ("\ob_rady.fr3"); whatever it is, it only
// ever names a file directly inside the templates folder. Parts shared by several templates
// ({{> NAME}}) are files of the same folder.
#include "core/vysledek.h"

#include <QHash>
#include <QList>
#include <QString>

// A column of an export: the field and its caption, as a template's <th data-pole="FIELD">.
struct SloupecExportu {
    QString pole;
    QString titulek;
};

class Sablona {
public:
    static Vysledek<Sablona> nacti(const QString& slozka, const QString& jmeno);
    // A template given as text; its shared parts come from the folder, when one is given.
    static Vysledek<Sablona> z_textu(const QString& text, const QString& jmeno = QStringLiteral("sablona"),
                                     const QString& slozka = {});

    const QString& jmeno() const { return jmeno_; }
    const QString& cesta() const { return cesta_; } // empty for a template given as text
    const QString& text() const { return text_; }
    const QHash<QString, QString>& casti() const { return casti_; }

    // <meta name="NAME" content="...">; empty when absent.
    QString meta(const QString& nazev) const;
    // The dataset the template lists: its meta "sada", else "Data".
    QString nazev_sady() const;
    // The <title>, shown by the shared page header.
    QString nazev() const;
    // The columns the template's lists declare with data-pole, in order; each field once.
    QList<SloupecExportu> sloupce_exportu() const;

private:
    Stav nacti_casti(const QString& slozka, const QString& text, int hloubka);

    QString jmeno_, cesta_, text_;
    QHash<QString, QString> casti_;
};

// The plain name of a template ("\ob_rady.fr3" gives "ob_rady"); empty when the name could
// leave the folder or is not a plain file name.
QString jmeno_sablony(const QString& jmeno);
// Where the template lives; empty for a name jmeno_sablony refuses.
QString soubor_sablony(const QString& slozka, const QString& jmeno);
