/*
 * Builds the page declarations of the address book's printed outputs and registers them, together
 * with the XLS export page, with the output chooser. Two helpers fill name, caption, description
 * and template for envelopes and lists, and the customer card adds optional text objects and a
 * detail query. tisk_adresare rebuilds the whole list on each call and picks one entry by
 * component name. The chooser gets factories that call it later with the captured name. The export
 * page reads the address book's records through the shared output source TFSkupiny::zdroj().
 */
#include "office/tisky_adresare.h"

#include "db/tdm.h"
#include "report/datova_sada.h"
#include "ui/tfskupiny.h"
#include "ui/tform48.h"

namespace {

// Every envelope description ends with the common sentence about one envelope per address with the
// firm as sender. Component name and template are read as Latin-1, caption and description as
// UTF-8 because they hold Czech letters.
PopisStranky obalka(const char* nazev, const char* titulek, const char* popis, const char* sablona)
{
    PopisStranky p;
    p.nazev = QString::fromLatin1(nazev);
    p.titulek = QString::fromUtf8(titulek);
    p.popis = QString::fromUtf8(popis)
              + QStringLiteral(" Každá adresa se tiskne na samostatnou obálku, odesílatelem je vaše firma.");
    p.sablona = QString::fromLatin1(sablona);
    return p;
}

// Lists differ from envelopes only in clearing vsechny_zaznamy; envelopes keep the default value
// of PopisStranky.
PopisStranky seznam(const char* nazev, const char* titulek, const char* sablona)
{
    PopisStranky p;
    p.nazev = QString::fromLatin1(nazev);
    p.titulek = QString::fromUtf8(titulek);
    p.popis = QStringLiteral("Všechny adresy zobrazené v adresáři, s jeho filtrem a tříděním.");
    p.sablona = QString::fromLatin1(sablona);
    p.vsechny_zaznamy = false;
    return p;
}

PopisStranky karta_zakaznika()
{
    PopisStranky p;
    p.nazev = QStringLiteral("Form153");
    p.titulek = QStringLiteral("Karta zákazníka");
    p.popis = QStringLiteral("Údaje obchodního partnera na samostatné stránce, s vybranými texty.");
    p.sablona = QStringLiteral("adresy_karta_zakaznika");
    // Each pair joins a caption to a template object name; these are the four texts the user may
    // leave off the card.
    p.objekty = {{QStringLiteral("Kontakt"), QStringLiteral("MemoKontakt")},
                 {QStringLiteral("Úkoly"), QStringLiteral("MemoUkoly")},
                 {QStringLiteral("Události"), QStringLiteral("MemoUdalosti")},
                 {QStringLiteral("Poznámky"), QStringLiteral("MemoPoznamka")}};
    // The list leaves the long texts out; the card reads them for the partners it prints.
    p.detaily = {{QStringLiteral("Texty"),
                  QStringLiteral("SELECT t.ID, t.UKOLY, t.UDALOSTI, t.POZNAMKA FROM ADRESY t "
                                 "WHERE t.ID IN (SELECT q.ID FROM (%1) q)")}};
    return p;
}

} // namespace

PopisStranky tisk_adresare(const QString& nazev)
{
    const QList<PopisStranky> stranky = {
        obalka("Form146", "Obálka malá C6", "Obálka C6 (162 × 114 mm) vložená do tiskárny na šířku.", "adresy_obalka_c6"),
        obalka("Form147", "Obálka dlouhá DL", "Obálka DL (220 × 110 mm) vložená do tiskárny na šířku.", "adresy_obalka_dl"),
        obalka("Form148", "Obálka střední C5", "Obálka C5 (229 × 162 mm) vložená do tiskárny na šířku.",
               "adresy_obalka_c5"),
        obalka("Form150", "Obálka C5 s okénkem",
               "Obálka C5 (229 × 162 mm) s okénkem 90 × 45 mm vlevo, vložená do tiskárny na šířku; "
               "adresát se tiskne do místa okénka.",
               "adresy_obalka_c5_okenko"),
        seznam("Form151", "Adresář", "uc_adresar"),
        seznam("Form152", "Přehled adres", "adresy_prehled"),
        karta_zakaznika(),
    };
    // Linear search over the seven entries, with the list built afresh on each call; a name
    // matching none of them falls through to the empty declaration.
    for (const PopisStranky& p : stranky)
        if (p.nazev == nazev)
            return p;
    return {};
}

void registruj_tisky_adresare()
{
    // The lambda captures a pointer to a string literal, which has static storage, so the pointer
    // is still valid when the chooser runs the factory later.
    for (const char* nazev : {"Form146", "Form147", "Form148", "Form150", "Form151", "Form152", "Form153"})
        registruj_stranku_vystupu(QString::fromLatin1(nazev),
                                  [nazev] { return new StrankaSestavy(tisk_adresare(QString::fromLatin1(nazev))); });
    registruj_stranku_vystupu(QStringLiteral("Form48"), [] {
        // TForm48 gets a loader it runs when it needs data, not when the page is made.
        return new TForm48([]() -> Vysledek<DatovaSada> {
            const ZdrojVystupu& zdroj = TFSkupiny::zdroj();
            // Without a query in the shared source there is nothing to export, so the loader
            // returns an error telling the user where to start.
            if (!zdroj.prikaz)
                return Chyba{QStringLiteral("Export adres čte záznamy adresáře; otevřete ho tlačítkem Výstupy v adresáři.")};
            // zdroj_z_prikazu turns the query into a loader, and that loader is called at once.
            return zdroj_z_prikazu(zdroj.prikaz)();
        });
    });
}
