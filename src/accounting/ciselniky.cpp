#include "accounting/ciselniky.h"

#include "db/sql_pomocnici.h"
#include "db/tdm.h"
#include "ui/detail.h"

#include <QLineEdit>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;
using F = FiltrAgendy::Druh;

PoleDetailu cele(const char* sloupec, const char* nazev, const char* popisek, int cislic, P prazdne = P::Null,
                 const char* vychozi = "")
{
    PoleDetailu p = pole_detailu(sloupec, nazev, popisek, D::Cele, cislic);
    p.prazdne = prazdne;
    p.vychozi = QString::fromLatin1(vychozi);
    return p;
}

PoleDetailu text(const char* sloupec, const char* nazev, const char* popisek, int delka)
{
    return pole_detailu(sloupec, nazev, popisek, D::Text, delka);
}

PoleDetailu rozsahy(const char* sloupec, const char* nazev)
{
    PoleDetailu p = text(sloupec, nazev, "Povolená střediska", 50);
    p.druh = D::Rozsahy;
    p.napoveda = QStringLiteral("0,1-10,25,28,30-40,61,67,69,70-79");
    return p;
}

SloupecAgendy sloupec(const char* pole, const char* titulek, int sirka, FormatSloupce format = FormatSloupce::Text)
{
    return {QString::fromLatin1(pole), QString::fromUtf8(titulek), sirka, format};
}

FiltrAgendy filtr(const char* nazev, const char* popisek, F druh, const char* sloupec, bool cislo = false,
                  const char* vychozi = "")
{
    FiltrAgendy f = filtr_agendy(nazev, popisek, druh, sloupec);
    f.vychozi = QString::fromLatin1(vychozi);
    f.cislo = cislo;
    return f;
}

// The coordinates of a posting side: an empty field or 0 is no coordinate (NULL).
QList<PoleDetailu> souradnice(const QStringList& sloupce, const QString& predpona, const char* strana)
{
    const char* popisky[] = {"SU", "AU", "Středisko", "Výkon"};
    const char* nazvy[] = {"Su", "Au", "St", "Vykon"};
    const int cislic[] = {3, 3, 2, 3};
    QList<PoleDetailu> pole;
    for (int i = 0; i < 4; ++i) {
        PoleDetailu p = cele("", "", "", cislic[i], P::NulaJeNull);
        p.sloupec = sloupce[i];
        p.nazev = predpona + QString::fromLatin1(nazvy[i]);
        p.popisek = QString::fromUtf8(strana) + QLatin1Char(' ') + QString::fromUtf8(popisky[i]);
        pole << p;
    }
    return pole;
}

int jako_cislo(const QString& text)
{
    bool ok = false;
    const int cislo = text.trimmed().toInt(&ok);
    return ok ? cislo : -1;
}

} // namespace

PopisAgendy uctovy_rozvrh()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm4");
    p.titulek = QStringLiteral("Účtový rozvrh");
    p.tabulka = QStringLiteral("OSNOVA");
    p.select = QStringLiteral(
        "SELECT ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI,STREDISKA, CASE PRIZNANI WHEN 1 THEN 'ANO' ELSE 'ne' END AS "
        "CASE_PRIZNANI, CASE AKTIVNI WHEN 'AKT' THEN 'Aktivní' WHEN 'PAS' THEN 'Pasivní' ELSE 'Podle zůstatku' END AS "
        "CASE_AKTIVNI FROM OSNOVA");
    p.razeni = QStringLiteral("ORDER BY SU, AU");
    p.sloupce = {sloupec("SU", "SU", 50, FormatSloupce::Cislo), sloupec("AU", "AU", 50, FormatSloupce::Cislo),
                 sloupec("NAZEV", "Název", 300), sloupec("CASE_AKTIVNI", "Akt./Pas./Zůst.", 120),
                 sloupec("CASE_PRIZNANI", "Do přiznání", 90), sloupec("STREDISKA", "Povolená střediska", 200)};
    p.filtry = {filtr("scNazev", "Název", F::Obsahuje, "NAZEV"), filtr("scSuOd", "SU od", F::Od, "SU", true),
                filtr("scSuDo", "do", F::Do, "SU", true), filtr("scAuOd", "AU od", F::Od, "AU", true),
                filtr("scAuDo", "do", F::Do, "AU", true)};
    p.sablona = QStringLiteral("uc_uctovy_rozvrh");
    p.doplnit = [](AgendaForm& agenda) {
        // A lower bound alone usually means one account: it becomes the upper bound too.
        QLineEdit* od = agenda.filtr(QStringLiteral("scSuOd"));
        QLineEdit* do_ = agenda.filtr(QStringLiteral("scSuDo"));
        QObject::connect(od, &QLineEdit::editingFinished, &agenda, [od, do_, &agenda] {
            if (!od->text().trimmed().isEmpty() && do_->text().trimmed().isEmpty()) {
                do_->setText(od->text());
                agenda.obnov_mrizku();
            }
        });
    };
    p.detail = [](QWidget* rodic) {
        PoleDetailu aktivni;
        aktivni.sloupec = QStringLiteral("AKTIVNI");
        aktivni.nazev = QStringLiteral("scAktivni");
        aktivni.popisek = QStringLiteral("Charakter účtu");
        aktivni.druh = D::Volba;
        aktivni.polozky = {QStringLiteral("Vždy aktivní"), QStringLiteral("Vždy pasivní"), QStringLiteral("Podle zústatku")};
        aktivni.hodnoty = {QStringLiteral("AKT"), QStringLiteral("PAS"), QStringLiteral("ZUS")};
        aktivni.vychozi = QStringLiteral("AKT");
        PoleDetailu priznani;
        priznani.sloupec = QStringLiteral("PRIZNANI");
        priznani.nazev = QStringLiteral("scPriznani");
        priznani.popisek = QStringLiteral("Zařadit do daňového přiznání");
        priznani.druh = D::Zaskrtavatko;
        priznani.vychozi = QStringLiteral("1");
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            const int su = jako_cislo(d.text(QStringLiteral("scSu")));
            const int au = jako_cislo(d.text(QStringLiteral("scAu")));
            const bool zmena = d.Tag != DetailDialog::Opravit || su != d.puvodni().value(QStringLiteral("SU")).toInt()
                || au != d.puvodni().value(QStringLiteral("AU")).toInt();
            if (zmena && Tdm::instance()) {
                const auto existuje = existuje_zaznam(dm().dbData(), QStringLiteral("OSNOVA"),
                                                      {QStringLiteral("SU = ? AND AU = ?"), {su, au}});
                if (existuje && *existuje)
                    blokujici << (d.Tag == DetailDialog::Opravit ? QStringLiteral("Kombinace SU, AU již existuje.")
                                                                 : QStringLiteral("Kombinace SU a AU již existuje."));
            }
            if (d.text(QStringLiteral("scNazev")).trimmed().isEmpty())
                blokujici << QStringLiteral("Zadejte název.");
            QString cislice;
            for (const QChar c : d.text(QStringLiteral("scSu")))
                if (c.isDigit())
                    cislice += c;
            if (cislice.toInt() == 0)
                blokujici << QStringLiteral("SU nesmí být nulové nebo prázdné.");
        };
        return new DetailDialog(QStringLiteral("TForm5"), QStringLiteral("Účtový rozvrh"),
                                {cele("SU", "scSu", "SU", 3, P::Nula, "0"), cele("AU", "scAu", "AU", 3, P::Nula, "0"),
                                 text("NAZEV", "scNazev", "Název", 40), aktivni, priznani, rozsahy("STREDISKA", "scStrediska")},
                                validace, rodic);
    };
    return p;
}

PopisAgendy strediska()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm7");
    p.titulek = QStringLiteral("Střediska");
    p.tabulka = QStringLiteral("STREDISKA");
    p.select = QStringLiteral("SELECT * FROM STREDISKA");
    p.razeni = QStringLiteral("ORDER BY STRED");
    p.sloupce = {sloupec("STRED", "Středisko", 80, FormatSloupce::Cislo), sloupec("TEXT", "Název", 300)};
    p.filtry = {filtr("scNazev", "Název", F::Obsahuje, "TEXT"), filtr("scStredOd", "Středisko od", F::Od, "STRED", true),
                filtr("scStredDo", "do", F::Do, "STRED", true)};
    p.sablona = QStringLiteral("uc_strediska");
    p.detail = [](QWidget* rodic) {
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            if (jako_cislo(d.text(QStringLiteral("scStred"))) < 0 || d.text(QStringLiteral("scStred")).trimmed().isEmpty())
                blokujici << QStringLiteral("Středisko musí být vyplněno.");
            if (d.text(QStringLiteral("scText")).trimmed().isEmpty())
                blokujici << QStringLiteral("Název musí být vyplněn.");
        };
        return new DetailDialog(QStringLiteral("TForm8"), QStringLiteral("Středisko"),
                                {cele("STRED", "scStred", "Středisko", 2), text("TEXT", "scText", "Název", 20)}, validace,
                                rodic);
    };
    return p;
}

PopisAgendy povolene_vykony()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm9");
    p.titulek = QStringLiteral("Povolené výkony");
    p.tabulka = QStringLiteral("VYKONY");
    p.select = QStringLiteral("SELECT ID, VYKON, TEXT, STREDISKA FROM VYKONY");
    p.razeni = QStringLiteral("ORDER BY VYKON");
    p.sloupce = {sloupec("VYKON", "Výkon", 70, FormatSloupce::Cislo), sloupec("TEXT", "Název", 300),
                 sloupec("STREDISKA", "Povolená střediska", 250)};
    p.filtry = {filtr("scNazev", "Název", F::Obsahuje, "TEXT"), filtr("scVykonOd", "Výkon od", F::Od, "VYKON", true),
                filtr("scVykonDo", "do", F::Do, "VYKON", true)};
    p.sablona = QStringLiteral("uc_povolene_vykony");
    p.detail = [](QWidget* rodic) {
        // The column holds 30 characters: a longer name would fail when saved.
        return new DetailDialog(QStringLiteral("TForm10"), QStringLiteral("Povolený výkon"),
                                {cele("VYKON", "scVykon", "Výkon", 3, P::Nula), text("TEXT", "scText", "Název", 30),
                                 rozsahy("STREDISKA", "scStrediska")},
                                {}, rodic);
    };
    return p;
}

PopisAgendy kalkulacni_jednotky()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm6");
    p.titulek = QStringLiteral("Kalkulační jednotky");
    p.tabulka = QStringLiteral("KALK_JED");
    p.select = QStringLiteral("SELECT * FROM KALK_JED");
    p.razeni = QStringLiteral("ORDER BY CISLO");
    p.sloupce = {sloupec("CISLO", "Číslo", 80, FormatSloupce::Cislo), sloupec("TEXT", "Název", 300)};
    p.filtry = {filtr("scTextFiltr", "Text", F::Obsahuje, "TEXT"),
                filtr("scCisloFiltr", "Číslo", F::Rovno, "CISLO", true, "0")};
    p.sablona = QStringLiteral("uc_kalk_jed");
    p.detail = [](QWidget* rodic) {
        return new DetailDialog(QStringLiteral("TForm33"), QStringLiteral("Kalkulační jednotka"),
                                {cele("CISLO", "scCislo", "Číslo", 5, P::Nula), text("TEXT", "scText", "Název", 20)}, {},
                                rodic);
    };
    return p;
}

PopisAgendy predsazovane_texty()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm11");
    p.titulek = QStringLiteral("Předsazované texty");
    p.tabulka = QStringLiteral("TEXTY");
    p.select = QStringLiteral("SELECT * FROM TEXTY");
    p.razeni = QStringLiteral("ORDER BY MD_SU, MD_AU, MD_ST, MD_VYKON, DAL_SU, DAL_AU, DAL_ST, DAL_VYKON");
    p.sloupce = {sloupec("MD_SU", "MD SU", 55, FormatSloupce::Cislo),    sloupec("MD_AU", "MD AU", 55, FormatSloupce::Cislo),
                 sloupec("MD_ST", "MD St.", 55, FormatSloupce::Cislo),   sloupec("MD_VYKON", "MD Výk.", 60, FormatSloupce::Cislo),
                 sloupec("DAL_SU", "D SU", 55, FormatSloupce::Cislo),    sloupec("DAL_AU", "D AU", 55, FormatSloupce::Cislo),
                 sloupec("DAL_ST", "D St.", 55, FormatSloupce::Cislo),   sloupec("DAL_VYKON", "D Výk.", 60, FormatSloupce::Cislo),
                 sloupec("TEXT", "Předsazovaný text", 260)};
    p.filtry = {filtr("scNazev", "Předsazovaný text", F::Obsahuje, "TEXT")};
    p.sablona = QStringLiteral("uc_predsazovane_texty");
    p.detail = [](QWidget* rodic) {
        QList<PoleDetailu> pole = souradnice({"MD_SU", "MD_AU", "MD_ST", "MD_VYKON"}, QStringLiteral("scMd"), "MD");
        pole << souradnice({"DAL_SU", "DAL_AU", "DAL_ST", "DAL_VYKON"}, QStringLiteral("scDal"), "Dal");
        pole << text("TEXT", "scText", "Dosadit předsazovaný text", 30);
        return new DetailDialog(QStringLiteral("TForm12"), QStringLiteral("Předsazovaný text"), pole, {}, rodic);
    };
    return p;
}

PopisAgendy souvztaznosti()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm13");
    p.titulek = QStringLiteral("Souvztažnosti");
    p.tabulka = QStringLiteral("SOUVZTAZ");
    p.select = QStringLiteral("SELECT * FROM SOUVZTAZ");
    p.razeni = QStringLiteral("ORDER BY PODVOJNOST, ID");
    p.sloupce = {sloupec("PODVOJNOST", "Číslo", 55, FormatSloupce::Cislo), sloupec("SU_MD", "MD SU", 55, FormatSloupce::Cislo),
                 sloupec("AU_MD", "MD AU", 55, FormatSloupce::Cislo),      sloupec("ST_MD", "MD St.", 55, FormatSloupce::Cislo),
                 sloupec("VYKON_MD", "MD Výk.", 60, FormatSloupce::Cislo), sloupec("SU_D", "D SU", 55, FormatSloupce::Cislo),
                 sloupec("AU_D", "D AU", 55, FormatSloupce::Cislo),        sloupec("ST_D", "D St.", 55, FormatSloupce::Cislo),
                 sloupec("VYKON_D", "D Výk.", 60, FormatSloupce::Cislo),   sloupec("TEXT", "Text", 200),
                 sloupec("KCS", "Částka", 100, FormatSloupce::Castka),     sloupec("POZNAMKA", "Poznámka", 150)};
    p.filtry = {filtr("scText", "Text", F::Obsahuje, "TEXT")};
    p.sablona = QStringLiteral("uc_souvztaznosti");
    p.detail = [](QWidget* rodic) {
        QList<PoleDetailu> pole{cele("PODVOJNOST", "scPodvojnost", "Při zadání čísla", 3, P::NulaJeNull)};
        pole << souradnice({"SU_MD", "AU_MD", "ST_MD", "VYKON_MD"}, QStringLiteral("scMd"), "MD");
        pole << souradnice({"SU_D", "AU_D", "ST_D", "VYKON_D"}, QStringLiteral("scDal"), "Dal");
        pole << text("TEXT", "scText", "Text", 30);
        PoleDetailu castka = text("KCS", "scKcs", "Částka", 0);
        castka.druh = D::Desetinne;
        castka.prazdne = P::Nula;
        castka.vychozi = QStringLiteral("0");
        pole << castka << text("POZNAMKA", "scPoznamka", "Poznámka", 20);
        return new DetailDialog(QStringLiteral("TForm14"), QStringLiteral("Souvztažnost"), pole, {}, rodic);
    };
    return p;
}
