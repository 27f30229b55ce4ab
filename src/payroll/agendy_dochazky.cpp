/*
 * Builds the agendas for working-time schedules, attendance activities and work blocks. Each
 * function fills a PopisAgendy with its table, query, ordering, columns, filters and print
 * template. Schedules and activities pass writing to a doklad callback, which opens a dialog of
 * their own and returns the written row's ID or none. Blocks instead get a generated DetailDialog
 * with validation. The helpers share one convention: a failed read or write is shown in a warning
 * box and gives no ID, so the agenda has no row to move to.
 */
#include "payroll/agendy_dochazky.h"

#include "db/tdm.h"
#include "db/zaznam.h"
#include "payroll/dochazka.h"
#include "payroll/rpd.h"
#include "payroll/tform144.h"
#include "payroll/tform39.h"
#include "ui/detail.h"

#include <QAction>
#include <QDate>
#include <QMessageBox>
#include <memory>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;
using F = FiltrAgendy::Druh;
using S = FormatSloupce;

// A written row's ID, or the refusal shown and none.
std::optional<int> zapsano(const Vysledek<int>& id, QWidget* rodic)
{
    // Vysledek tests true when it holds an ID; otherwise its error text goes to a warning box
    // owned by the agenda.
    if (id)
        return *id;
    QMessageBox::warning(rodic, QStringLiteral("Tarvel"), id.chyba());
    return std::nullopt;
}

// Opens the day grid for a new schedule or the current one and saves what it gives. The month
// shown last is where the grid opens next time while the agenda stays open.
std::optional<int> uprav_kalendar(AgendaForm& agenda, int tag, int& mesic)
{
    const QSqlDatabase db = dm().dbData();
    Rpd rpd;
    if (tag == DetailDialog::Opravit) {
        auto nacteny = nacti_rpd(db, agenda.aktualni_id());
        if (!nacteny)
            return zapsano(Chyba{nacteny.chyba()}, &agenda);
        rpd = *nacteny;
    } else {
        auto cislo = dalsi_cislo_rpd(db);
        if (!cislo)
            return zapsano(Chyba{cislo.chyba()}, &agenda);
        // A new schedule starts empty in the accounting year with the next free number.
        rpd = prazdny_rpd(dm().ucetni_rok, *cislo);
        if (tag == DetailDialog::Kopirovat)
            return std::nullopt;
    }
    // The grid asks for holidays by year, so months in another year get their own days; an empty
    // list is the fallback.
    const auto svatky = [db](int rok) { return svatky_roku(db, rok).nebo({}); };
    // A new schedule opens at January. Editing opens at the month remembered in mesic: after
    // leaving the grid at May, the next edit opens at May.
    TForm39 editor(rpd, svatky, tag == DetailDialog::Pridat ? 1 : mesic, &agenda);
    const bool ulozit = editor.exec() == QDialog::Accepted;
    // The month is kept even when the grid is cancelled, so the next opening follows where the
    // user left off.
    mesic = editor.mesic();
    if (!ulozit)
        return std::nullopt;
    return zapsano(uloz_rpd(db, editor.rpd()), &agenda);
}

// Edits or writes one attendance activity in TForm144. Adding starts from defaults; any other tag
// starts from the current record.
std::optional<int> uprav_cinnost(AgendaForm& agenda, int tag)
{
    TForm144 dialog(&agenda);
    dialog.Tag = tag;
    if (tag == DetailDialog::Pridat)
        dialog.nastav_vychozi();
    else
        dialog.nastav_cinnost(agenda.aktualni_zaznam());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Only Opravit rewrites the current row and keeps its ID. Any other accepted tag inserts a new
    // row, so a copy becomes a new record with the current values.
    if (tag == DetailDialog::Opravit) {
        const int id = agenda.aktualni_id();
        if (const Stav opraveno = oprav_zaznam(dm().dbData(), QStringLiteral("DOCHAZKA_CINNOSTI"), id, dialog.cinnost());
            !opraveno)
            return zapsano(Chyba{opraveno.chyba()}, &agenda);
        return id;
    }
    return zapsano(vloz_zaznam(dm().dbData(), QStringLiteral("DOCHAZKA_CINNOSTI"), dialog.cinnost()), &agenda);
}

// An amount field of up to 8 digits; an empty field is stored as zero and a new record starts at
// "0".
PoleDetailu castka(const char* sloupec, const char* nazev, const char* popisek)
{
    return ciselne_pole(sloupec, nazev, popisek, 8, P::Nula, "0");
}

} // namespace

PopisAgendy pracovni_kalendare()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm38");
    p.titulek = QStringLiteral("Pracovní kalendáře");
    p.tabulka = QStringLiteral("RPD");
    p.select = QStringLiteral("SELECT * FROM RPD");
    p.razeni = QStringLiteral("ORDER BY ROK DESC, CISLO");
    p.sloupce = {sloupec_agendy("ROK", "Rok", 60, S::Cislo), sloupec_agendy("CISLO", "Číslo", 60, S::Cislo),
                 sloupec_agendy("NAZEV", "Název", 300)};
    p.filtry = {filtr_agendy("scNazevFiltr", "Název", F::Obsahuje, "NAZEV"),
                ciselny_filtr("scRokFiltr", "Rok", F::Rovno, "ROK")};
    p.sablona = QStringLiteral("mz_rpd");
    // The month sits in a shared int so every copy of this callback reads and updates the same
    // value for as long as the agenda holds it.
    p.doklad = [mesic = std::make_shared<int>(1)](AgendaForm& agenda, int tag) {
        return uprav_kalendar(agenda, tag, *mesic);
    };
    return p;
}

PopisAgendy dochazka_cinnosti()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm143");
    p.titulek = QStringLiteral("Docházka činnosti");
    p.tabulka = QStringLiteral("DOCHAZKA_CINNOSTI");
    // The select comes from select_cinnosti, which is where the HODIN, HODIN_ABS and BARVA_NAZEV
    // columns used below must come from.
    p.select = select_cinnosti();
    p.razeni = QStringLiteral("ORDER BY HODIN DESC, CINNOST");
    p.sloupce = {sloupec_agendy("CINNOST", "Zkratka", 80), sloupec_agendy("NAZEV", "Název činnosti", 260),
                 sloupec_agendy("HODIN_ABS", "Hodin", 70, S::Castka), sloupec_agendy("TYP", "Typ", 110),
                 sloupec_agendy("BARVA_NAZEV", "Barva", 90)};
    FiltrAgendy text = filtr_agendy("scTextFiltr", "Zkratka nebo popis", F::Obsahuje, "CINNOST");
    // The text filter also searches NAZEV, so one entry matches either the code or the
    // description.
    text.dalsi_sloupce = {QStringLiteral("NAZEV")};
    p.filtry = {text};
    p.sablona = QStringLiteral("mz_dochazka_cinnosti");
    p.doklad = uprav_cinnost;
    p.doplnit = [](AgendaForm& agenda) {
        agenda.acNahled->setText(QStringLiteral("Tisk"));
        // Absences stand out from work.
        agenda.model()->nastav_barvu([](const ModelAgendy& m, int radek, const QString&) {
            // The colour follows the sign of HODIN while the grid shows HODIN_ABS: a row with -8
            // hours shows 8 in red. Other rows get an empty QColor.
            return m.hodnota(radek, QStringLiteral("HODIN")).toDouble() < 0 ? QColor(Qt::red) : QColor();
        });
    };
    return p;
}

PopisAgendy bloky()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm109");
    p.titulek = QStringLiteral("Blok");
    p.tabulka = QStringLiteral("BLOK");
    p.select = QStringLiteral("SELECT * FROM BLOK");
    p.razeni = QStringLiteral("ORDER BY MESIC DESC, CISLO_PRACOVNIKA");
    p.sloupce = {sloupec_agendy("MESIC", "Měsíc", 50, S::Cislo),
                 sloupec_agendy("CISLO_PRACOVNIKA", "Pracovník", 70, S::Cislo),
                 sloupec_agendy("SOCIALNI_ZAKLAD_ABS", "Soc. základ abs.", 100, S::Cislo),
                 sloupec_agendy("SOCIALNI_ZAKLAD_DIF", "Soc. základ rozdíl", 100, S::Cislo),
                 sloupec_agendy("SOCIALNI_ABS", "Soc. abs.", 80, S::Cislo),
                 sloupec_agendy("SOCIALNI_DIF", "Soc. rozdíl", 80, S::Cislo),
                 sloupec_agendy("ZDRAVOTNI_ZAKLAD_ABS", "Zdr. základ abs.", 100, S::Cislo),
                 sloupec_agendy("ZDRAVOTNI_ZAKLAD_DIF", "Zdr. základ rozdíl", 100, S::Cislo),
                 sloupec_agendy("ZDRAVOTNI_ABS", "Zdr. abs.", 80, S::Cislo),
                 sloupec_agendy("ZDRAVOTNI_DIF", "Zdr. rozdíl", 80, S::Cislo),
                 sloupec_agendy("DAN_ZAKLAD_ABS", "Daň základ abs.", 100, S::Cislo),
                 sloupec_agendy("DAN_ZAKLAD_DIF", "Daň základ rozdíl", 100, S::Cislo),
                 sloupec_agendy("DAN_ABS", "Daň abs.", 80, S::Cislo),
                 sloupec_agendy("DAN_DIF", "Daň rozdíl", 80, S::Cislo)};
    // The month range adds a bound only where it narrows the year.
    p.filtry = {ciselny_filtr("scCisloPracovnikaFiltr", "Číslo pracovníka", F::Rovno, "CISLO_PRACOVNIKA"),
                ciselny_filtr("scMesicOd", "Měsíc od-do", F::Od, "MESIC", "1"),
                ciselny_filtr("scMesicDo", "", F::Do, "MESIC", "12")};
    p.sablona = QStringLiteral("mz_blok");
    p.detail = [](QWidget* rodic) {
        // A block is mostly entered after the month is closed: the month before today.
        PoleDetailu mesic = ciselne_pole("MESIC", "scMesic", "Měsíc", 2, P::Null);
        // Taken from today minus one month, so in January the default is 12.
        mesic.vychozi = QString::number(QDate::currentDate().addMonths(-1).month());
        const QList<PoleDetailu> pole{
            mesic,
            ciselne_pole("CISLO_PRACOVNIKA", "scCisloPracovnika", "Číslo  pracovníka", 6, P::Null, "0"),
            nadpis("lbSocialni", "Sociální pojištění"),
            castka("SOCIALNI_ZAKLAD_ABS", "scSocialniZakladAbs", "Základ – absolutně"),
            castka("SOCIALNI_ZAKLAD_DIF", "scSocialniZakladDif", "Základ – rozdíl"),
            castka("SOCIALNI_ABS", "scSocialniAbs", "Pojistné – absolutně"),
            castka("SOCIALNI_DIF", "scSocialniDif", "Pojistné – rozdíl"),
            nadpis("lbZdravotni", "Zdravotní pojištění"),
            castka("ZDRAVOTNI_ZAKLAD_ABS", "scZdravotniZakladAbs", "Základ – absolutně"),
            castka("ZDRAVOTNI_ZAKLAD_DIF", "scZdravotniZakladDif", "Základ – rozdíl"),
            castka("ZDRAVOTNI_ABS", "scZdravotniAbs", "Pojistné – absolutně"),
            castka("ZDRAVOTNI_DIF", "scZdravotniDif", "Pojistné – rozdíl"),
            nadpis("lbDan", "Daň z příjmu"),
            castka("DAN_ZAKLAD_ABS", "scDanZakladAbs", "Dílčí základ – absolutně"),
            castka("DAN_ZAKLAD_DIF", "scDanZakladDif", "Dílčí základ – rozdíl"),
            castka("DAN_ABS", "scDanAbs", "Sražená daň – absolutně"),
            castka("DAN_DIF", "scDanDif", "Sražená daň – rozdíl")};
        const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
            bool ok = false;
            // The month must parse and lie between 1 and 12; empty text fails the parse and blocks
            // saving.
            const int mesic = d.text(QStringLiteral("scMesic")).trimmed().toInt(&ok);
            if (!ok || mesic < 1 || mesic > 12)
                blokujici << QStringLiteral("Měsíc musí být zadán.");
            // toInt resets ok on each call, so reusing the flag is fine; the worker number must be
            // at least 1.
            const int cislo = d.text(QStringLiteral("scCisloPracovnika")).trimmed().toInt(&ok);
            if (!ok || cislo < 1)
                blokujici << QStringLiteral("Číslo pracovníka musí být zádáno.");
            for (const char* castka : {"scSocialniZakladAbs", "scSocialniZakladDif", "scSocialniAbs", "scSocialniDif",
                                       "scZdravotniZakladAbs", "scZdravotniZakladDif", "scZdravotniAbs", "scZdravotniDif",
                                       "scDanZakladAbs", "scDanZakladDif", "scDanAbs", "scDanDif"}) {
                // Amounts may stay empty, since castka stores empty as zero. Typed text must be a
                // whole number, so "12,5" or "1 000" blocks saving.
                const QString text = d.text(QString::fromLatin1(castka)).trimmed();
                text.toInt(&ok);
                if (!text.isEmpty() && !ok)
                    blokujici << QStringLiteral("Částka „%1“ není celé číslo.").arg(text);
            }
        };
        return new DetailDialog(QStringLiteral("TForm110"), QStringLiteral("Blok detail"), pole, validace, rodic);
    };
    return p;
}
