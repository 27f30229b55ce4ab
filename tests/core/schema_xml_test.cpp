// Files checked against a small schema: what passes, and each kind of complaint said in Czech
// with the line, element, attribute and value it concerns.
#include "core/schema_xml.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray xsd = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="Pisemnost">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="VetaP" minOccurs="1" maxOccurs="1">
          <xs:complexType>
            <xs:attribute name="dic" use="required">
              <xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,10}"/></xs:restriction></xs:simpleType>
            </xs:attribute>
            <xs:attribute name="jmeno">
              <xs:simpleType><xs:restriction base="xs:string"><xs:maxLength value="5"/></xs:restriction></xs:simpleType>
            </xs:attribute>
            <xs:attribute name="c_ufo">
              <xs:simpleType><xs:restriction base="xs:decimal"><xs:totalDigits value="3"/></xs:restriction></xs:simpleType>
            </xs:attribute>
          </xs:complexType>
        </xs:element>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

} // namespace

TEST(SchemaXml, ComplaintsAreSaidInCzechWithWhereTheyAre)
{
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QStringLiteral("zkouska.xsd"));
    QFile soubor(cesta);
    ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
    soubor.write(xsd);
    soubor.close();
    const SchemaXml schema(cesta, QStringLiteral("zkušební"));
    const QString uvod = QStringLiteral("Soubor neodpovídá schématu zkušební: řádek 2: ");
    const struct {
        const char* xml;
        QString chyba;
    } pripady[] = {
        {"<Pisemnost>\n<VetaP dic=\"12345678\" jmeno=\"Eva\" c_ufo=\"451\"/></Pisemnost>", {}},
        {"<Pisemnost>\n<VetaP jmeno=\"Eva\"/></Pisemnost>", uvod + "Prvek „VetaP“: chybí povinný atribut „dic“."},
        {"<Pisemnost>\n<VetaP dic=\"CZ1\"/></Pisemnost>",
         uvod + "Prvek „VetaP“, atribut „dic“: hodnota „CZ1“ nemá předepsaný tvar."},
        {"<Pisemnost>\n<VetaP dic=\"1\" jmeno=\"%2 Marie\"/></Pisemnost>",
         uvod + "Prvek „VetaP“, atribut „jmeno“: hodnota „%2 Marie“ má 8 znaků, dovoleno je nejvýše 5."},
        {"<Pisemnost>\n<VetaP dic=\"1\" c_ufo=\"\"/></Pisemnost>",
         uvod + "Prvek „VetaP“, atribut „c_ufo“: hodnota „“ nemá tvar, který schéma předepisuje."},
        {"<Pisemnost>\n<VetaP dic=\"1\" c_ufo=\"4512\"/></Pisemnost>",
         uvod + "Prvek „VetaP“, atribut „c_ufo“: hodnota „4512“ má víc číslic, než je dovoleno (3)."},
        {"<Pisemnost>\n<VetaX/></Pisemnost>", uvod + "Prvek „VetaX“: prvek zde není očekáván; očekává se VetaP."},
        {"<Pisemnost>", "Soubor není čitelné XML (řádek 1: Premature end of data in tag Pisemnost line 1)."},
    };
    for (const auto& p : pripady) {
        const Stav vysledek = schema.over(QByteArray(p.xml));
        EXPECT_EQ(vysledek.chyba().toStdString(), p.chyba.toStdString()) << p.xml;
    }
}

TEST(SchemaXml, AMissingSchemaIsSaidSo)
{
    const SchemaXml schema(QStringLiteral("/neni/tu.xsd"), QStringLiteral("DPHKH1"));
    EXPECT_EQ(schema.over("<a/>").chyba(), QStringLiteral("Schéma DPHKH1 chybí v programu."));
}
