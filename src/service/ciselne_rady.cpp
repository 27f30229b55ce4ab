#include "service/ciselne_rady.h"

#include "core/seznamy.h"
#include "ui/detail.h"

namespace {

PoleDetailu pole(const char* sloupec, const char* nazev, const char* popisek, PoleDetailu::Druh druh, int delka,
                 const char* vychozi = "")
{
    PoleDetailu p = pole_detailu(sloupec, nazev, popisek, druh, delka);
    p.vychozi = QString::fromLatin1(vychozi);
    p.prazdne = druh == PoleDetailu::Druh::Cele ? PoleDetailu::Prazdne::Nula : PoleDetailu::Prazdne::Text;
    return p;
}

bool kladne_cislo(const QString& text)
{
    bool ok = false;
    return text.trimmed().toInt(&ok) >= 1 && ok;
}

} // namespace

PopisAgendy ciselne_rady()
{
    using D = PoleDetailu::Druh;
    PopisAgendy p;
    p.trida = QStringLiteral("TForm25");
    p.titulek = QStringLiteral("Číselné řady");
    p.tabulka = QStringLiteral("RADY");
    p.select = QStringLiteral("SELECT * FROM RADY");
    p.razeni = QStringLiteral("ORDER BY AGENDA");
    p.sloupce = {{QStringLiteral("AGENDA"), QStringLiteral("Agenda"), 80},
                 {QStringLiteral("POPIS"), QStringLiteral("Popis"), 220},
                 {QStringLiteral("PREFIX"), QStringLiteral("Prefix"), 70},
                 {QStringLiteral("DALSI"), QStringLiteral("Další číslo"), 90, FormatSloupce::Cislo},
                 {QStringLiteral("DELKA"), QStringLiteral("Délka"), 60, FormatSloupce::Cislo},
                 {QStringLiteral("SUFIX"), QStringLiteral("Sufix"), 70},
                 {QStringLiteral("VOLNE"), QStringLiteral("Volná čísla"), 200}};
    p.filtry = {{QStringLiteral("scfAgenda"), QStringLiteral("Agenda"), FiltrAgendy::Druh::Zacina, QStringLiteral("AGENDA")},
                {QStringLiteral("scfPopis"), QStringLiteral("Popis"), FiltrAgendy::Druh::Obsahuje, QStringLiteral("POPIS")}};
    p.sablona = QStringLiteral("ob_rady");
    p.detail = [](QWidget* rodic) {
        PoleDetailu agenda = pole("AGENDA", "scAgenda", "Agenda", D::Text, 6);
        agenda.velka_pismena = true;
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            if (d.text(QStringLiteral("scAgenda")).trimmed().isEmpty())
                blokujici << QStringLiteral("Agenda musí být zádána.");
            if (d.text(QStringLiteral("scPopis")).trimmed().isEmpty())
                blokujici << QStringLiteral("Popis musí být zádán.");
            if (!kladne_cislo(d.text(QStringLiteral("scDelka"))))
                blokujici << QStringLiteral("Délka čísla musí být zádána a >0.");
            if (!kladne_cislo(d.text(QStringLiteral("scDalsi"))))
                blokujici << QStringLiteral("Další číslo musí být zádáno a >0.");
            if (!seznam_cisel_plati(d.text(QStringLiteral("scVolne")).trimmed(), QLatin1Char(',')))
                blokujici << QStringLiteral("Volná čísla nemají správnou strukturu.");
        };
        return new DetailDialog(QStringLiteral("TForm97"), QStringLiteral("Číselná řada"),
                                {agenda, pole("POPIS", "scPopis", "Popis", D::Text, 30),
                                 pole("PREFIX", "scPrefix", "Prefix", D::Text, 6),
                                 pole("DALSI", "scDalsi", "Další číslo", D::Cele, 6, "1"),
                                 pole("DELKA", "scDelka", "Délka", D::Cele, 2, "4"),
                                 pole("SUFIX", "scSufix", "Sufix", D::Text, 6),
                                 pole("VOLNE", "scVolne", "Volná čísla", D::Cisla, 0)},
                                validace, rodic);
    };
    return p;
}
