#pragma once
// Checking a file the program writes (or reads) against an XML schema that travels inside the
// program. A schema is compiled once and shared: compiling takes far longer than checking a
// file. The file is parsed without reaching any network or expanding entities. What the
// schema complains about is said in Czech, naming the line, the element and the attribute.
#include "core/vysledek.h"

#include <QByteArray>
#include <QString>

class SchemaXml {
public:
    // `soubor` is the schema's file (a resource ":/schemas/..."), `nazev` how messages name it
    // ("ISDOC 6.0.2").
    SchemaXml(QString soubor, QString nazev);
    ~SchemaXml();
    SchemaXml(const SchemaXml&) = delete;
    SchemaXml& operator=(const SchemaXml&) = delete;

    // "Soubor neodpovídá schématu ISDOC 6.0.2: řádek 3: …" when it does not validate.
    Stav over(const QByteArray& xml) const;

private:
    struct Data;
    const Data& data() const;

    QString soubor_;
    QString nazev_;
    mutable Data* data_ = nullptr;
};

// One complaint of the schema checker in Czech words: the element and attribute it names,
// the value, and what the schema wanted; a message it does not know is kept as it came.
QString zprava_schematu_cesky(const QString& zprava);
