/*
 * The address book's logic without windows: filter conditions, card checks, VAT number completion,
 * partner numbering, a partner's texts, and register page addresses. The card checks ask about
 * duplicates through a PocetJinych callable. pocet_jinych_adres builds that callable over a
 * database handle and a per-column memory of the last answer, which all copies of the callable
 * share. Register hosts come from the data module's settings when one exists, cut of trailing
 * slashes, and fall back to built-in defaults otherwise.
 */
#include "office/adresar.h"

#include "db/chyba_db.h"
#include "core/cisla.h"
#include "core/kontrolni_cisla.h"
#include "db/sql_pomocnici.h"
#include "db/tdm.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <memory>

namespace {

// Trims blanks and every trailing slash, so "host/" and "host//" both become "host", and a path
// appended after it starts with one slash.
QString bez_lomitka(QString hostitel)
{
    hostitel = hostitel.trimmed();
    while (hostitel.endsWith(QLatin1Char('/')))
        hostitel.chop(1);
    return hostitel;
}

QString nastaveny_hostitel(const char* klic, const char* vychozi)
{
    // Without a data module instance there are no settings to read, so the default is returned.
    if (!Tdm::instance())
        return QString::fromLatin1(vychozi);
    const QString hostitel =
        bez_lomitka(dm().cti_nastaveni(QStringLiteral("Adresar"), QString::fromLatin1(klic), QString()));
    // An empty or slash-only setting falls back to the default too.
    return hostitel.isEmpty() ? QString::fromLatin1(vychozi) : hostitel;
}

} // namespace

const QList<RozsahPripomenuti>& rozsahy_pripomenuti()
{
    // Built once, on the first call. Each condition is an SQL fragment for the list query, shown
    // under its caption; the header's default caption "Do dneška" is one of them.
    static const QList<RozsahPripomenuti> rozsahy{
        {QStringLiteral("Jenom dnes"), QStringLiteral("PRIPOMENOUT = CAST('NOW' AS DATE)")},
        {QStringLiteral("Jenom zítra"), QStringLiteral("PRIPOMENOUT = CAST('NOW' AS DATE) + 1")},
        {QStringLiteral("Do dneška"), QStringLiteral("PRIPOMENOUT <= CAST('NOW' AS DATE)")},
        {QStringLiteral("Do zítřka"), QStringLiteral("PRIPOMENOUT <= CAST('NOW' AS DATE) + 1")},
        {QStringLiteral("Do 10 dní"), QStringLiteral("PRIPOMENOUT <= CAST('NOW' AS DATE) + 10")},
        {QStringLiteral("Nesplněné"), QStringLiteral("PRIPOMENOUT < CAST('NOW' AS DATE)")},
        {QStringLiteral("Vše"), QStringLiteral("PRIPOMENOUT IS NOT NULL")},
    };
    return rozsahy;
}

PocetJinych pocet_jinych_adres(const QSqlDatabase& db, int vlastni_id)
{
    struct Odpoved {
        QVariant hodnota;
        int pocet = 0;
    };
    // Held by shared pointer, so the memory outlives this call and every copy of the returned
    // callable sees the same answers.
    auto pamet = std::make_shared<QHash<QString, Odpoved>>();
    return [db, vlastni_id, pamet](const QString& sloupec, const QVariant& hodnota) {
        // A column that je_nazev_sql rejects is never put into the SQL text; the count is then 0.
        if (!je_nazev_sql(sloupec))
            return 0;
        const auto znama = pamet->constFind(sloupec);
        // Only the latest value per column is kept. Asking about IC 1, then 2, then 1 again
        // queries three times, while the same value repeated queries once.
        if (znama != pamet->constEnd() && znama->hodnota == hodnota)
            return znama->pocet;
        // The value and the card's own ID are bound, and "ID <> ?" leaves the card itself out, so
        // a saved partner is not its own duplicate.
        const auto pocet = pocet_zaznamu(db, QStringLiteral("ADRESY"),
                                         {sloupec + QStringLiteral(" = ? AND ID <> ?"), {hodnota, vlastni_id}});
        // A failed count is remembered and reported as 0, so it never produces a duplicate
        // message.
        pamet->insert(sloupec, {hodnota, pocet ? *pocet : 0});
        return pocet ? *pocet : 0;
    };
}

void validuj_kartu(const KartaAdresy& karta, const PocetJinych& pocet_jinych, QStringList& blokujici,
                   QStringList& varovani)
{
    // Trimmed once, and every IČO check below reads this value, so surrounding blanks do not count
    // toward the length.
    const QString ic = karta.ic.trimmed();
    if (karta.firma.trimmed().isEmpty())
        blokujici << QStringLiteral("Název firmy musí být vyplněn.");
    if (ic.isEmpty())
        varovani << QStringLiteral("Doporučujeme vyplnit IČO.");
    // Example: "1234567" blocks saving; "12345678" goes on to the check digit test.
    if (!ic.isEmpty() && ic.size() < 8)
        blokujici << QStringLiteral("Případně vyplněné IČO musí mít alespoň 8 znaků.");
    // A foreign partner's identifier may look otherwise, so a failed check only warns.
    if (ic.size() >= 8 && !ico_plati(ic))
        varovani << QStringLiteral("IČO %1 nemá správnou kontrolní číslici.").arg(ic);
    // A duplicate IČO only warns, unlike a duplicate number below.
    if (!ic.isEmpty() && pocet_jinych(QStringLiteral("IC"), ic) > 0)
        varovani << QStringLiteral("IČO už existuje.");
    const QString banka = karta.banka_kod.trimmed();
    // The bank code is joined with a slash: " 19-123 " and "0800" give "19-123/0800". Without a
    // code, only the number part is checked.
    const QString ucet = karta.banka_ucet.trimmed() + (banka.isEmpty() ? QString() : QLatin1Char('/') + banka);
    if (!karta.banka_ucet.trimmed().isEmpty() && !cislo_uctu_plati(ucet))
        varovani << QStringLiteral("Číslo účtu %1 není platné číslo tuzemského účtu.").arg(ucet);
    const int cislo = text_na_int(karta.cislo);
    // Any result below 1 blocks saving.
    if (cislo < 1)
        blokujici << QStringLiteral("Číslo musí být vyplněno.");
    // Only a number can be looked for; any other text has been refused above.
    if (cislo >= 1 && pocet_jinych(QStringLiteral("CISLO"), cislo) > 0)
        blokujici << QStringLiteral("Číslo už existuje.");
}

std::optional<QString> doplnene_dic(const QString& dic, const QString& ico)
{
    const QString ic = ico.trimmed();
    // Only an exact "CZ" is completed: "cz", " CZ" or a whole number give nothing. The IČO is
    // trimmed, so " 12345678 " gives "CZ12345678".
    if (dic != QLatin1String("CZ") || ic.isEmpty())
        return std::nullopt;
    return QStringLiteral("CZ") + ic;
}

Vysledek<int> dalsi_cislo_adresy(const QSqlDatabase& db)
{
    // The highest CISLO plus one, so a number freed below the maximum is not reused.
    ZKUS_PRIRAD(const int nejvyssi, max_hodnota(db, QStringLiteral("ADRESY"), QStringLiteral("CISLO")));
    return nejvyssi + 1;
}

Vysledek<QVariantMap> texty_adresy(const QSqlDatabase& db, int id)
{
    QSqlQuery dotaz(db);
    dotaz.prepare(QStringLiteral("SELECT FIRMA, UKOLY, UDALOSTI, POZNAMKA FROM ADRESY WHERE ID = ?"));
    dotaz.addBindValue(id);
    // A failed query gives the database error; an ID without a row is not an error.
    if (!dotaz.exec())
        return chyba_db(dotaz.lastError());
    QVariantMap texty;
    // When no row is found, each of the four keys still maps to an empty text, so callers can read
    // them all without checking.
    const bool je = dotaz.next();
    for (const char* sloupec : {"FIRMA", "UKOLY", "UDALOSTI", "POZNAMKA"})
        texty.insert(QString::fromLatin1(sloupec), je ? dotaz.value(QString::fromLatin1(sloupec)).toString() : QString());
    return texty;
}

QString hostitel_registru_dph()
{
    return nastaveny_hostitel("RegistrDph", "https://adisspr.mfcr.cz");
}

QString hostitel_vyhledavani_ares()
{
    return nastaveny_hostitel("AresVyhledavani", "https://ares.gov.cz");
}

QString adresa_registru_dph(const QString& hostitel, const QString& dic)
{
    // The bare page is returned when there are no digits to ask about.
    QString adresa = bez_lomitka(hostitel) + QStringLiteral("/dpr/DphReg");
    // The register knows Czech numbers only; only their digits go into the address.
    QString cislo = dic.trimmed().toUpper();
    // Example: " cz12345678 " becomes "12345678" and is appended. "SK1234" keeps its letters,
    // fails the digit test and leaves the bare page.
    if (cislo.startsWith(QLatin1String("CZ")))
        cislo = cislo.mid(2);
    const bool jen_cislice =
        !cislo.isEmpty() && std::all_of(cislo.cbegin(), cislo.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (jen_cislice)
        adresa += QStringLiteral("?id=1&pocet=1&fu=&OK=+Search+&ZPRAC=RDPHI1&dic=") + cislo;
    return adresa;
}

QString adresa_vyhledavani_ares(const QString& hostitel, const QString& ico)
{
    QString adresa = bez_lomitka(hostitel) + QStringLiteral("/ekonomicke-subjekty");
    const QString cislo = ico.trimmed();
    const bool jen_cislice =
        cislo.size() == 8 && std::all_of(cislo.cbegin(), cislo.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (jen_cislice)
        adresa += QStringLiteral("?ico=") + cislo;
    return adresa;
}
