/*
 * Imports a supplier's ISDOC e-invoice into a book of received invoices, with every step reported
 * to the user. The short overload supplies a file dialog and a yes/no question to the full one,
 * which does the work. The steps run in a fixed order: choose a file, load the import rules,
 * prepare the invoice, ask about differences, save, write a log entry. Any step that fails or is
 * declined ends the import with no ID.
 */
#include "invoicing/import_isdoc_ui.h"

#include "db/tdm.h"
#include "invoicing/isdoc_import.h"
#include "ui/detail.h"
#include "ui/okna.h"
#include "ui/tfdotaz.h"

#include <QFileDialog>

std::optional<int> importuj_isdoc_s_dotazem(QWidget* rodic, int kniha)
{
    // The real dialogs are passed in here so the full overload can be driven without them.
    return importuj_isdoc_s_dotazem(
        rodic, kniha,
        [rodic] {
            return QFileDialog::getOpenFileName(rodic, QStringLiteral("Import e-faktury ISDOC"), QString(),
                                                QStringLiteral("E-faktura ISDOC (*.isdoc *.isdocx)"));
        },
        [rodic](const QString& otazka) { return dotaz(otazka, rodic); });
}

std::optional<int> importuj_isdoc_s_dotazem(QWidget* rodic, int kniha, const VolbaIsdoc& zvol,
                                            const DotazImportu& potvrd)
{
    const QString soubor = zvol();
    // An empty name means the dialog was cancelled; this is not an error and nothing is shown.
    if (soubor.isEmpty())
        return std::nullopt;
    const auto pravidla = nacti_pravidla_importu(dm().dbData(), dm().tbGetDefHodnotu);
    // ukaz_chybu returns false when it had an error to show, so each refusal is shown once and
    // ends the import.
    if (!ukaz_chybu(rodic, pravidla.chyba()))
        return std::nullopt;
    auto import = priprav_import_isdoc(*pravidla, soubor, kniha, pracovni_datum());
    if (!ukaz_chybu(rodic, import.chyba()))
        return std::nullopt;
    const QStringList rozdily = rozdily_souctu(*import);
    // The user is asked only when the file's totals differ from those computed from its items or
    // when preparing the import left warnings. Otherwise the invoice is saved straight away.
    if (!rozdily.isEmpty() || !import->upozorneni.isEmpty()) {
        QStringList otazka;
        if (!rozdily.isEmpty())
            otazka << QStringLiteral("Součty v souboru se liší od součtů spočtených z položek:") << rozdily << QString();
        if (!import->upozorneni.isEmpty())
            otazka << import->upozorneni << QString();
        otazka << QStringLiteral("Uložit fakturu %1 dodavatele %2 přesto?").arg(import->faktura.cfa, import->faktura.adr_nazev);
        if (!potvrd(otazka.join(QLatin1Char('\n'))))
            return std::nullopt;
    }
    QSqlDatabase db = dm().dbData();
    // The invoice is saved under the current accounting year and the working date, the same date
    // it was prepared with.
    const auto id = uloz_import_isdoc(db, *import, dm().ucetni_rok, pracovni_datum());
    if (!ukaz_chybu(rodic, id.chyba()))
        return std::nullopt;
    // The log entry is written only after a successful save and records the file and our document
    // number.
    dm().zapis_log(QStringLiteral("ImportIsdoc"),
                   QStringLiteral("Import ISDOC: %1 jako %2").arg(soubor, import->faktura.doklad));
    return *id;
}
