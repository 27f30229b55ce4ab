// The property prints filled from a company's registers: each template lists its rows and sums,
// and the summary print of the registers leaves the rows out.
#include "otevrena_firma.h"
#include "report/pdf_text.h"
#include "report/sady_databaze.h"
#include "report/sestava.h"

#include <QTemporaryDir>

namespace {

// Fixture over OtevrenaFirma with a temporary folder that holds each print as a PDF; text turns
// one template and query into the text pdftotext reads back from the print.
class TiskyMajetku : public OtevrenaFirma {
protected:
    // Builds the list report for year 2024 from the company's data, sets the given template
    // variables, lays it out, saves it and returns the extracted text; each step's failure is
    // recorded with its message.
    QString text(const char* sablona, const QString& sql, const QMap<QString, QString>& promenne = {})
    {
        auto sestava = sestava_seznamu(dm.dbData(), dm.slozka_sablon, QString::fromLatin1(sablona), sql, {}, {}, 2024);
        EXPECT_TRUE(sestava.ok()) << sestava.chyba().toStdString();
        // A report that failed to load gives an empty text, so every expected phrase is then
        // missing.
        if (!sestava)
            return {};
        for (auto it = promenne.begin(); it != promenne.end(); ++it)
            sestava->nastav_promennou(it.key(), it.value());
        const auto vysazeni = sestava->vysazej();
        EXPECT_TRUE(vysazeni.ok()) << vysazeni.chyba().toStdString();
        // The PDF is named after the template, so a second print of the same template overwrites
        // the first; the text is taken before that happens.
        const QString pdf = slozka.filePath(QString::fromLatin1(sablona) + QStringLiteral(".pdf"));
        EXPECT_TRUE(uloz_pdf(*vysazeni, pdf).ok());
        return text_pdf(pdf);
    }

    // Lives as long as the fixture, so each test's PDFs go away with it.
    QTemporaryDir slozka;
};

} // namespace

TEST_F(TiskyMajetku, EachRegisterPrintsItsRowsAndTotals)
{
    // Room 7 gives the items a room name for the join below.
    vloz(QStringLiteral("MISTNOST"), {{QStringLiteral("CISLO"), 7}, {QStringLiteral("NAZEV"), QStringLiteral("Účtárna")}});
    // Two items at 1000,5 each: 2 pieces make 2001 and 3 make 3001,5, together 5002,5, which the
    // print shows as 5 002,50.
    for (const auto& [cislo, kusy] : {std::pair{"DDM-1", 2}, std::pair{"DDM-2", 3}})
        vloz(QStringLiteral("DHIM"), {{QStringLiteral("CISLO"), QString::fromLatin1(cislo)},
                                      {QStringLiteral("NAZEV"), QStringLiteral("Židle %1").arg(kusy)},
                                      {QStringLiteral("MISTNOST"), 7},
                                      {QStringLiteral("KUSY"), kusy},
                                      {QStringLiteral("CENA"), 1000.5},
                                      {QStringLiteral("CELKEM"), kusy * 1000.5}});
    // One disposed piece of DDM-1, worth 1000,5.
    vloz(QStringLiteral("DHIM_VYR"), {{QStringLiteral("CISLO"), QStringLiteral("DDM-1")}, {QStringLiteral("KUSY"), 1},
                                      {QStringLiteral("CELKEM"), 1000.5}, {QStringLiteral("TEXT"), QStringLiteral("Rozbitá")}});
    vloz(QStringLiteral("HIM"), {{QStringLiteral("INV_CISLO"), QStringLiteral("HIM-1")}, {QStringLiteral("NAZEV"), QStringLiteral("Traktor")},
                                 {QStringLiteral("VSTUPNI_CENA_UCETNI_11"), 100000}, {QStringLiteral("ZBYTKOVA_HODNOTA"), 40000}});
    // UCTOVAT_HODNOTU 1 makes the CASE in the prescription query below print Zůstatkovou.
    vloz(QStringLiteral("PRED_HIM"), {{QStringLiteral("KOD"), 1}, {QStringLiteral("MD_SU"), 22}, {QStringLiteral("DAL_SU"), 42},
                                      {QStringLiteral("UCTOVAT_HODNOTU"), 1}});
    // The outer join keeps items that have no room; MISTNOST_SLOVY carries the room's name into
    // the print.
    const QString ddm = QStringLiteral("SELECT d.*, m.NAZEV AS MISTNOST_SLOVY FROM DHIM AS d "
                                       "LEFT OUTER JOIN MISTNOST AS m ON d.MISTNOST = m.CISLO ORDER BY CISLO");
    const QString soupis = text("ma_ddm_soupis", ddm, {{QStringLiteral("nadpis"), QStringLiteral("Soupis DDM")}});
    for (const QString& t : {QStringLiteral("Soupis DDM"), QStringLiteral("Židle 3"), QStringLiteral("Účtárna"),
                             QStringLiteral("Položek: 2"), QStringLiteral("5 002,50")})
        EXPECT_TRUE(soupis.contains(t)) << t.toStdString() << "\n" << soupis.toStdString();
    // With the variable sumarni set, the rows are left out but the total of 5 002,50 stays.
    const QString sumarni = text("ma_ddm_soupis", ddm, {{QStringLiteral("sumarni"), QStringLiteral("1")}});
    EXPECT_FALSE(sumarni.contains(QStringLiteral("Židle 3"))) << sumarni.toStdString();
    EXPECT_TRUE(sumarni.contains(QStringLiteral("5 002,50"))) << sumarni.toStdString();

    const struct {
        const char* sablona;
        QString sql;
        QStringList ocekavane;
    } pripady[] = {
        {"ma_ddm_vyr_polozkovy_soupis", QStringLiteral("SELECT * FROM DHIM_VYR ORDER BY MES_VYR"),
         {QStringLiteral("Rozbitá"), QStringLiteral("Vyřazení: 1"), QStringLiteral("1 000,50")}},
        {"ma_seznam_mistnosti", QStringLiteral("SELECT * FROM MISTNOST ORDER BY CISLO"),
         {QStringLiteral("Účtárna"), QStringLiteral("Místností: 1")}},
        {"ma_him_soupis", QStringLiteral("SELECT h.*, m.NAZEV AS MISTNOST_SLOVY FROM HIM AS h "
                                         "LEFT OUTER JOIN MISTNOST AS m ON h.MISTNOST = m.CISLO ORDER BY INV_CISLO"),
         {QStringLiteral("Soupis HIM"), QStringLiteral("Traktor"), QStringLiteral("Karet: 1"), QStringLiteral("100 000,00")}},
        {"ma_pred_him", QStringLiteral("SELECT p.*, CASE UCTOVAT_HODNOTU WHEN 1 THEN 'Zůstatkovou' ELSE 'Pořizovací' END "
                                       "AS HODNOTA_SLOVY FROM PRED_HIM p ORDER BY KOD"),
         {QStringLiteral("Účetní předpis HIM"), QStringLiteral("022"), QStringLiteral("Zůstatkovou"), QStringLiteral("Předpisů: 1")}},
    };
    // Each template is printed without variables; a missing phrase is reported with the template's
    // name and the whole text.
    for (const auto& p : pripady) {
        const QString vytisteno = text(p.sablona, p.sql);
        for (const QString& t : p.ocekavane)
            EXPECT_TRUE(vytisteno.contains(t)) << p.sablona << ": " << t.toStdString() << "\n" << vytisteno.toStdString();
    }
}
