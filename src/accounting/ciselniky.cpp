#include "accounting/ciselniky.h"

#include "db/osnova.h"
#include "db/sql_pomocnici.h"
#include "db/tdm.h"
#include "ui/detail.h"

#include <QLineEdit>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;
using F = FiltrAgendy::Druh;

PoleDetailu rozsahy(const char* sloupec, const char* nazev)
{
    return pole_detailu(sloupec, nazev, "Povolená střediska", D::Rozsahy, 50, "0,1-10,25,28,30-40,61,67,69,70-79");
}

// The coordinates of a posting side: an empty field or 0 is no coordinate (NULL).
QList<PoleDetailu> souradnice(const QStringList& sloupce, const QString& predpona, const char* strana)
{
    const char* popisky[] = {"SU", "AU", "Středisko", "Výkon"};
    const char* nazvy[] = {"Su", "Au", "St", "Vykon"};
    const int cislic[] = {3, 3, 2, 3};
    QList<PoleDetailu> pole;
    for (int i = 0; i < 4; ++i) {
        PoleDetailu p = ciselne_pole("", "", "", cislic[i], P::NulaJeNull);
        p.nuly = i < 3; // a performance is a number, the others are codes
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
        "SELECT ID, SU, AU, NAZEV, AKTIVNI, PRIZNANI,STREDISKA, CASE PRIZNANI WHEN 1 THEN 'Ano' ELSE 'Ne' END AS "
        "CASE_PRIZNANI, CASE AKTIVNI WHEN 'AKT' THEN 'Aktivní' WHEN 'PAS' THEN 'Pasivní' ELSE 'Podle zůstatku' END AS "
        "CASE_AKTIVNI FROM OSNOVA");
    p.razeni = QStringLiteral("ORDER BY SU, AU");
    p.sloupce = {sloupec_agendy("SU", "SU", 50, FormatSloupce::Ucet), sloupec_agendy("AU", "AU", 50, FormatSloupce::Ucet),
                 sloupec_agendy("NAZEV", "Název", 300), sloupec_agendy("CASE_AKTIVNI", "Akt./Pas./Zůst.", 120),
                 sloupec_agendy("CASE_PRIZNANI", "Do přiznání", 90), sloupec_agendy("STREDISKA", "Povolená střediska", 200)};
    p.filtry = {filtr_agendy("scNazev", "Název", F::Obsahuje, "NAZEV"), ciselny_filtr("scSuOd", "SU od-do", F::Od, "SU"),
                ciselny_filtr("scSuDo", "", F::Do, "SU"), ciselny_filtr("scAuOd", "AU od-do", F::Od, "AU"),
                ciselny_filtr("scAuDo", "", F::Do, "AU")};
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
        PoleDetailu aktivni = pole_detailu("AKTIVNI", "scAktivni", "Charakter účtu", D::Volba);
        aktivni.polozky = {QStringLiteral("Vždy aktivní"), QStringLiteral("Vždy pasivní"), QStringLiteral("Podle zústatku")};
        aktivni.hodnoty = {QStringLiteral("AKT"), QStringLiteral("PAS"), QStringLiteral("ZUS")};
        aktivni.vychozi = QStringLiteral("AKT");
        PoleDetailu priznani = pole_detailu("PRIZNANI", "scPriznani", "Zařadit do daňového přiznání", D::Zaskrtavatko);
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
                                {kod_s_nulami(ciselne_pole("SU", "scSu", "SU", 3, P::Nula, "0")),
                                 kod_s_nulami(ciselne_pole("AU", "scAu", "AU", 3, P::Nula, "0")),
                                 pole_detailu("NAZEV", "scNazev", "Název", D::Text, 40), aktivni, priznani, rozsahy("STREDISKA", "scStrediska")},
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
    p.sloupce = {sloupec_agendy("STRED", "Středisko", 80, FormatSloupce::Stredisko), sloupec_agendy("TEXT", "Název", 300)};
    p.filtry = {filtr_agendy("scNazev", "Název", F::Obsahuje, "TEXT"),
                ciselny_filtr("scStredOd", "Středisko od-do", F::Od, "STRED"), ciselny_filtr("scStredDo", "", F::Do, "STRED")};
    p.sablona = QStringLiteral("uc_strediska");
    p.detail = [](QWidget* rodic) {
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            if (jako_cislo(d.text(QStringLiteral("scStred"))) < 0 || d.text(QStringLiteral("scStred")).trimmed().isEmpty())
                blokujici << QStringLiteral("Středisko musí být vyplněno.");
            if (d.text(QStringLiteral("scText")).trimmed().isEmpty())
                blokujici << QStringLiteral("Název musí být vyplněn.");
        };
        return new DetailDialog(QStringLiteral("TForm8"), QStringLiteral("Středisko"),
                                {kod_s_nulami(ciselne_pole("STRED", "scStred", "Středisko", 2, P::Null)), pole_detailu("TEXT", "scText", "Název", D::Text, 20)}, validace,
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
    p.sloupce = {sloupec_agendy("VYKON", "Výkon", 70, FormatSloupce::Cislo), sloupec_agendy("TEXT", "Název", 300),
                 sloupec_agendy("STREDISKA", "Povolená střediska", 250)};
    p.filtry = {filtr_agendy("scNazev", "Název", F::Obsahuje, "TEXT"), ciselny_filtr("scVykonOd", "Výkon od-do", F::Od, "VYKON"),
                ciselny_filtr("scVykonDo", "", F::Do, "VYKON")};
    p.sablona = QStringLiteral("uc_povolene_vykony");
    p.detail = [](QWidget* rodic) {
        // The column holds 30 characters: a longer name would fail when saved.
        return new DetailDialog(QStringLiteral("TForm10"), QStringLiteral("Povolený výkon"),
                                {ciselne_pole("VYKON", "scVykon", "Výkon", 3, P::Nula), pole_detailu("TEXT", "scText", "Název", D::Text, 30),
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
    p.sloupce = {sloupec_agendy("CISLO", "Číslo", 80, FormatSloupce::Cislo), sloupec_agendy("TEXT", "Název", 300)};
    p.filtry = {filtr_agendy("scTextFiltr", "Text", F::Obsahuje, "TEXT"),
                ciselny_filtr("scCisloFiltr", "Číslo", F::Rovno, "CISLO", "0")};
    p.sablona = QStringLiteral("uc_kalk_jed");
    p.detail = [](QWidget* rodic) {
        return new DetailDialog(QStringLiteral("TForm33"), QStringLiteral("Kalkulační jednotka"),
                                {ciselne_pole("CISLO", "scCislo", "Číslo", 5, P::Nula), pole_detailu("TEXT", "scText", "Název", D::Text, 20)}, {},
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
    p.sloupce = {sloupec_agendy("MD_SU", "MD SU", 55, FormatSloupce::Ucet),    sloupec_agendy("MD_AU", "MD AU", 55, FormatSloupce::Ucet),
                 sloupec_agendy("MD_ST", "MD St.", 55, FormatSloupce::Stredisko),   sloupec_agendy("MD_VYKON", "MD Výk.", 60, FormatSloupce::Cislo),
                 sloupec_agendy("DAL_SU", "D SU", 55, FormatSloupce::Ucet),    sloupec_agendy("DAL_AU", "D AU", 55, FormatSloupce::Ucet),
                 sloupec_agendy("DAL_ST", "D St.", 55, FormatSloupce::Stredisko),   sloupec_agendy("DAL_VYKON", "D Výk.", 60, FormatSloupce::Cislo),
                 sloupec_agendy("TEXT", "Předsazovaný text", 260)};
    p.filtry = {filtr_agendy("scNazev", "Předsazovaný text", F::Obsahuje, "TEXT")};
    p.sablona = QStringLiteral("uc_predsazovane_texty");
    p.detail = [](QWidget* rodic) {
        QList<PoleDetailu> pole{nadpis("lbPoKombinaci", "Po kombinaci hodnot")};
        pole << souradnice({"MD_SU", "MD_AU", "MD_ST", "MD_VYKON"}, QStringLiteral("scMd"), "MD");
        pole << souradnice({"DAL_SU", "DAL_AU", "DAL_ST", "DAL_VYKON"}, QStringLiteral("scDal"), "Dal");
        pole << pole_detailu("TEXT", "scText", "Dosadit předsazovaný text", D::Text, 30);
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
    p.sloupce = {sloupec_agendy("PODVOJNOST", "Číslo", 55, FormatSloupce::Cislo), sloupec_agendy("SU_MD", "MD SU", 55, FormatSloupce::Ucet),
                 sloupec_agendy("AU_MD", "MD AU", 55, FormatSloupce::Ucet),      sloupec_agendy("ST_MD", "MD St.", 55, FormatSloupce::Stredisko),
                 sloupec_agendy("VYKON_MD", "MD Výk.", 60, FormatSloupce::Cislo), sloupec_agendy("SU_D", "D SU", 55, FormatSloupce::Ucet),
                 sloupec_agendy("AU_D", "D AU", 55, FormatSloupce::Ucet),        sloupec_agendy("ST_D", "D St.", 55, FormatSloupce::Stredisko),
                 sloupec_agendy("VYKON_D", "D Výk.", 60, FormatSloupce::Cislo),   sloupec_agendy("TEXT", "Text", 200),
                 sloupec_agendy("KCS", "Částka", 100, FormatSloupce::Castka),     sloupec_agendy("POZNAMKA", "Poznámka", 150)};
    p.filtry = {filtr_agendy("scText", "Text", F::Obsahuje, "TEXT")};
    p.sablona = QStringLiteral("uc_souvztaznosti");
    p.detail = [](QWidget* rodic) {
        QList<PoleDetailu> pole{ciselne_pole("PODVOJNOST", "scPodvojnost", "Při zadání čísla", 3, P::NulaJeNull),
                                nadpis("lbDosadit", "do účetního předpisu, dosadit následující hodnoty")};
        pole << souradnice({"SU_MD", "AU_MD", "ST_MD", "VYKON_MD"}, QStringLiteral("scMd"), "MD");
        pole << souradnice({"SU_D", "AU_D", "ST_D", "VYKON_D"}, QStringLiteral("scDal"), "Dal");
        pole << pole_detailu("TEXT", "scText", "Text", D::Text, 30);
        PoleDetailu castka = pole_detailu("KCS", "scKcs", "Částka", D::Desetinne);
        castka.prazdne = P::Nula;
        castka.vychozi = QStringLiteral("0");
        pole << castka << pole_detailu("POZNAMKA", "scPoznamka", "Poznámka", D::Text, 20);
        // A correlation fills posting lines: an account missing from the chart would reach the journal.
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            if (!Tdm::instance() || !dm().databaze_otevrena())
                return;
            for (const char* strana : {"scMd", "scDal"}) {
                const QString predpona = QString::fromLatin1(strana);
                over_ucet(dm().dbData(), jako_cislo(d.text(predpona + QStringLiteral("Su"))),
                          qMax(0, jako_cislo(d.text(predpona + QStringLiteral("Au")))), blokujici);
            }
        };
        return new DetailDialog(QStringLiteral("TForm14"), QStringLiteral("Souvztažnost"), pole, validace, rodic);
    };
    return p;
}
