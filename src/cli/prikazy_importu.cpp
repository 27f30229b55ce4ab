/*
 * Runs the import of a data folder: it checks an optional --kroky selection, resolves the folder,
 * picks the import steps, reads the company's accounting year from the system values, then hands
 * it all to importuj. Progress for each finished step goes to the error stream as the step ends,
 * and one summary line per step goes to the output stream afterwards. The exit code is 1 when any
 * step failed or was cancelled, else 0.
 */
#include "cli/prikazy_importu.h"

#include "cli/prikaz.h"
#include "core/seznamy.h"
#include "db/hodnoty.h"
#include "legacy/import_kroky.h"
#include "legacy/slozka_dat.h"

#include <QRegularExpression>

int prikaz_import(Volani& volani)
{
    const Argumenty& a = volani.argumenty;
    const QString vyber = a.text(QStringLiteral("--kroky"));
    // The pattern takes comma-separated numbers or a-b ranges with no spaces, e.g. "1,2,5-9"; "1,
    // 2", "5-" or an empty --kroky value is wrong usage.
    static const QRegularExpression seznam(QStringLiteral("^\\d+(-\\d+)?(,\\d+(-\\d+)?)*$"));
    if (a.ma(QStringLiteral("--kroky")) && !seznam.match(vyber).hasMatch())
        return volani.pouziti(QStringLiteral("Kroky se zadávají čísly a rozsahy, například 1,2,5-9."));
    const auto slozka = slozka_dat(a.text(QStringLiteral("SLOŽKA")), vychozi_jednotky());
    if (!slozka)
        return volani.selhani(slozka.chyba());

    QList<const KrokImportu*> kroky;
    // A step is kept when no selection was given or its number lies in the ranges, and payroll
    // steps (mzdovy) are dropped whenever --bez-mezd is set.
    for (const KrokImportu& k : kroky_importu())
        if ((vyber.isEmpty() || cislo_v_rozsazich(k.cislo, vyber)) && !(k.mzdovy && a.ma(QStringLiteral("--bez-mezd"))))
            kroky << &k;
    // Every step of the previous version is declared or left out for good; the left-out ones
    // say why.
    if (!vyber.isEmpty())
        for (int cislo = 1; cislo <= 50; ++cislo)
            if (cislo_v_rozsazich(cislo, vyber) && !krok_importu(cislo))
                if (const QString proc = proc_se_krok_neprevadi(cislo); !proc.isEmpty())
                    volani.chyby << "Krok " << cislo << " se vynechává. " << proc << "\n";

    QSqlDatabase& db = volani.spojeni().db();
    const auto definice = nacti_definice(Prostredi::vychozi());
    if (!definice)
        return volani.selhani(definice.chyba());
    // The year is read as of nejnovejsi_datum and enters the import context through toInt, which
    // yields 0 on non-numeric text.
    const auto rok = precti_hodnotu(db, *definice, QStringLiteral("fir_ucetni_rok"), nejnovejsi_datum());
    if (!rok)
        return volani.selhani(rok.chyba());

    PrubehImportu prubeh;
    // importuj calls this as each step ends; the flush pushes the line out at once instead of
    // leaving it buffered while the next step runs.
    prubeh.krok_skoncil = [&](const SouhrnKroku& s) {
        volani.chyby << "Krok " << s.cislo << " " << s.popis << ": " << text_stavu(s.stav) << ", " << s.text()
                     << (s.chyba.isEmpty() ? QString() : QStringLiteral(" – ") + s.chyba) << "\n";
        volani.chyby.flush();
    };
    const auto souhrny = importuj(db, *slozka, kroky, KontextImportu{rok->text.toInt(), QDate::currentDate()}, prubeh);
    bool selhal = false;
    for (const SouhrnKroku& s : souhrny) {
        // Only failed or cancelled steps turn the exit code to 1; every other state, skipped steps
        // included, leaves it 0.
        selhal = selhal || s.stav == StavKroku::Selhal || s.stav == StavKroku::Zrusen;
        // POZNAMKA shows the step's error when there is one, else its note.
        volani.vystup << "KROK=" << s.cislo << "; POPIS=" << s.popis << "; CIL=" << s.cil << "; STAV=" << text_stavu(s.stav)
                      << "; PRECTENO=" << s.precteno << "; ZAPSANO=" << s.zapsano << "; PRESKOCENO=" << s.preskoceno
                      << "; POZNAMKA=" << (s.chyba.isEmpty() ? s.poznamka() : s.chyba) << "\n";
    }
    return selhal ? 1 : 0;
}
