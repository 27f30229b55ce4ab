#pragma once
// The two ways of asking ARES. The REST service answers one JSON document per subject; the
// older XML services answer the address and the VAT number separately and are read by a
// plain text search for their elements, as their answers were always read.
#include "office/ares.h"

#include <QUrl>

// The addresses of the services for a host (with or without a base path). The IČO goes in
// percent-encoded, never as raw text.
QUrl adresa_rest(const QString& host, const QString& ico);
QUrl adresa_xml_standard(const QString& host, const QString& ico);
QUrl adresa_xml_zakladni(const QString& host, const QString& ico);

class AresRest : public ZdrojAres {
public:
    using ZdrojAres::ZdrojAres;

protected:
    AresVysledek hledej(const QString& ico) override;
};

class AresXml : public ZdrojAres {
public:
    using ZdrojAres::ZdrojAres;

protected:
    AresVysledek hledej(const QString& ico) override;
};
