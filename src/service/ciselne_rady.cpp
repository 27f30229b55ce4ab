/*
 * Builds the description of the number-series agenda: the RADY table listed by AGENDA with its
 * columns, two filters and a report template, plus a factory that creates the edit dialog on
 * demand. The dialog's validation lambda collects every blocking message in one pass, so the user
 * sees all problems at once. It checks the required texts and the positive numbers, that the next
 * number fits its length, that no other series uses the same code in any letter case, and the
 * shape of the free-number list.
 */
#include "service/ciselne_rady.h"

#include "core/seznamy.h"
#include "db/rady.h"
#include "db/sql_pomocnici.h"
#include "db/tdm.h"
#include "ui/detail.h"

namespace {

// True only for a whole number of at least 1 after trimming spaces: "0", "-3", "" and "1.5" all
// fail. ok is read only after toInt has set it, because && evaluates left to right.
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
    p.sloupce = {sloupec_agendy("AGENDA", "Agenda", 80),
                 sloupec_agendy("POPIS", "Popis", 220),
                 sloupec_agendy("PREFIX", "Prefix", 70),
                 sloupec_agendy("DALSI", "Další číslo", 90, FormatSloupce::Cislo),
                 sloupec_agendy("DELKA", "Délka", 60, FormatSloupce::Cislo),
                 sloupec_agendy("SUFIX", "Sufix", 70),
                 sloupec_agendy("VOLNE", "Volná čísla", 200)};
    p.filtry = {filtr_agendy("scfAgenda", "Agenda", FiltrAgendy::Druh::Zacina, "AGENDA"),
                filtr_agendy("scfPopis", "Popis", FiltrAgendy::Druh::Obsahuje, "POPIS")};
    p.sablona = QStringLiteral("ob_rady");
    p.detail = [](QWidget* rodic) {
        using P = PoleDetailu::Prazdne;
        PoleDetailu agenda = pole_detailu("AGENDA", "scAgenda", "Agenda", D::Text, 6);
        agenda.velka_pismena = true;
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            if (d.text(QStringLiteral("scAgenda")).trimmed().isEmpty())
                blokujici << QStringLiteral("Agenda musí být zadána.");
            if (d.text(QStringLiteral("scPopis")).trimmed().isEmpty())
                blokujici << QStringLiteral("Popis musí být zadán.");
            // Reported independently of the next-number check below, so a bad length and a bad
            // next number give two messages.
            if (!kladne_cislo(d.text(QStringLiteral("scDelka"))))
                blokujici << QStringLiteral("Délka čísla musí být zadána a >0.");
            // The fit test runs only when both numbers passed, because toInt of bad text would
            // give 0. A length that is invalid on its own is not reported a second time as a
            // misfit.
            if (!kladne_cislo(d.text(QStringLiteral("scDalsi"))))
                blokujici << QStringLiteral("Další číslo musí být zadáno a >0.");
            else if (kladne_cislo(d.text(QStringLiteral("scDelka")))
                     && !cislo_se_vejde(d.text(QStringLiteral("scDalsi")).trimmed().toInt(),
                                        d.text(QStringLiteral("scDelka")).trimmed().toInt()))
                blokujici << QStringLiteral("Další číslo má víc číslic, než dovoluje délka čísla.");
            // Numbers are drawn by the code, so a second series of one code would never be used.
            const QString kod = d.text(QStringLiteral("scAgenda")).trimmed();
            // Empty codes are already reported above. The duplicate query also needs the data
            // module, so when Tdm::instance() is null the check is skipped.
            if (!kod.isEmpty() && Tdm::instance()) {
                // When editing, the record's own ID is excluded so that saving an unchanged series
                // does not match itself. A new record passes 0, so every row whose ID is not 0
                // counts.
                const int vlastni = d.Tag == DetailDialog::Opravit ? d.puvodni().value(QStringLiteral("ID")).toInt() : 0;
                const auto existuje = existuje_zaznam(
                    dm().dbData(), QStringLiteral("RADY"),
                    {QStringLiteral("UPPER(AGENDA) = UPPER(?) AND ID <> ?"), {kod, vlastni}});
                // Only a successful answer of true blocks. A query that fails adds no message
                // here.
                if (existuje && *existuje)
                    blokujici << QStringLiteral("Číselná řada %1 již existuje.").arg(kod);
            }
            if (!seznam_cisel_plati(d.text(QStringLiteral("scVolne")).trimmed(), QLatin1Char(',')))
                blokujici << QStringLiteral("Volná čísla nemají správnou strukturu.");
        };
        // The control names given to these fields must match the ones validace reads through
        // d.text. Renaming one only here would make the check read a different control.
        return new DetailDialog(QStringLiteral("TForm97"), QStringLiteral("Číselná řada"),
                                {agenda, pole_detailu("POPIS", "scPopis", "Popis", D::Text, 30),
                                 pole_detailu("PREFIX", "scPrefix", "Prefix", D::Text, 6),
                                 ciselne_pole("DALSI", "scDalsi", "Další číslo", 6, P::Nula, "1"),
                                 ciselne_pole("DELKA", "scDelka", "Délka", 2, P::Nula, "4"),
                                 pole_detailu("SUFIX", "scSufix", "Sufix", D::Text, 6),
                                 pole_detailu("VOLNE", "scVolne", "Volná čísla", D::Cisla)},
                                validace, rodic);
    };
    return p;
}
