/*
 * Builds the bank statement line dialog on DetailDialog from a list of field descriptions. Its
 * check converts the typed values into a RadekVypisu and adds every message from
 * chyby_radku_vypisu as blocking. Values pass between the fields and a RadekVypisu through
 * nastav_radek and radek_z_hodnot, while the line's ID is held apart in id_. accept saves through
 * the caller's ulozit before closing. A label beside the amount shows income or expense and is
 * updated as the amount text changes.
 */
#include "accounting/tform138.h"

#include "accounting/radek_vypisu.h"
#include "ui/okna.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using D = PoleDetailu::Druh;
using P = PoleDetailu::Prazdne;

// The amount field has two decimals, treats an empty entry as zero, and defaults to 0.
PoleDetailu castka()
{
    PoleDetailu p = pole_detailu("CELKEM", "scCelkem", "Částka celkem", D::Desetinne, 10,
                                 "Kladná částka je příjem, záporná výdej");
    p.desetinnych = 2;
    p.prazdne = P::Nula;
    p.vychozi = QStringLiteral("0");
    return p;
}

// A text field that accepts only digit characters, up to the given length.
PoleDetailu cislice(const char* sloupec, const char* nazev, const char* popisek, int delka)
{
    PoleDetailu p = pole_detailu(sloupec, nazev, popisek, D::Text, delka);
    p.znaky = QStringLiteral("[0-9]");
    return p;
}

// Reads the dialog's values by column name. A missing value becomes the QVariant default, such as
// 0 or an invalid date.
RadekVypisu radek_z_hodnot(const QVariantMap& h)
{
    RadekVypisu r;
    r.doklad = h.value(QStringLiteral("DOKLAD")).toString();
    r.d_vypisu = h.value(QStringLiteral("D_VYPISU")).toDate();
    r.vypis = h.value(QStringLiteral("VYPIS")).toInt();
    r.radek = h.value(QStringLiteral("RADEK")).toInt();
    r.d_transakce = h.value(QStringLiteral("D_TRANSAKCE")).toDate();
    r.celkem = h.value(QStringLiteral("CELKEM")).toDouble();
    // An empty symbol is none: 0.
    r.vs = h.value(QStringLiteral("VS")).toString().toLongLong();
    r.ban_ucet = h.value(QStringLiteral("BAN_UCET")).toString();
    r.ban_kod = h.value(QStringLiteral("BAN_KOD")).toString();
    r.poznamka = h.value(QStringLiteral("POZNAMKA")).toString();
    return r;
}

} // namespace

TForm138::TForm138(QWidget* rodic)
    : DetailDialog(QStringLiteral("TForm138"), QStringLiteral("Bankovní výpis"),
                   {pole_detailu("D_VYPISU", "scDVypisu", "Datum výpisu", D::Datum),
                    ciselne_pole("VYPIS", "scVypis", "Výpis číslo", 6, P::Nula, "0"),
                    ciselne_pole("RADEK", "scRadek", "Řádek", 6, P::Nula, "0"),
                    pole_detailu("D_TRANSAKCE", "scDTransakce", "Datum transakce", D::Datum), castka(),
                    cislice("VS", "scVS", "Variabilní symbol", 15),
                    pole_detailu("BAN_UCET", "scBanUcet", "Protiúčet", D::Text, 20),
                    cislice("BAN_KOD", "scBanKod", "Banka", 4),
                    pole_detailu("DOKLAD", "scDoklad", "Doklad", D::Text, 13,
                                 "Identifikace transakce bankou; v bankovních výpisech jen jednou"),
                    pole_detailu("POZNAMKA", "scPoznamka", "Poznámka", D::Text, 200)},
                   [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
                       // Checks the whole line, with today as the reference date. All its messages
                       // block saving; none is passed as a warning.
                       blokujici << chyby_radku_vypisu(radek_z_hodnot(d.hodnoty()), QDate::currentDate());
                   },
                   rodic)
{
    // The amount field is taken as a QLineEdit to reach its length limit and its textChanged
    // signal.
    auto* celkem = static_cast<QLineEdit*>(pole(QStringLiteral("scCelkem")));
    // Thirteen characters hold the column's largest amount with its sign and haléře.
    celkem->setMaxLength(13);
    lbPrijemVydej = new QLabel(this);
    lbPrijemVydej->setObjectName(QStringLiteral("lbPrijemVydej"));
    lbPrijemVydej->setMinimumWidth(50);
    pridej_vedle(QStringLiteral("scCelkem"), lbPrijemVydej);
    connect(celkem, &QLineEdit::textChanged, this, &TForm138::ukaz_smer);
    // Called once at the start so the label matches the default amount of 0, which hides it.
    ukaz_smer();
}

void TForm138::nastav_radek(const RadekVypisu& r)
{
    id_ = r.id;
    // A symbol of 0 is shown as an empty field, the reverse of radek_z_hodnot, so a line without a
    // symbol comes back as 0.
    nastav({{QStringLiteral("DOKLAD"), r.doklad},
            {QStringLiteral("D_VYPISU"), r.d_vypisu},
            {QStringLiteral("VYPIS"), r.vypis},
            {QStringLiteral("RADEK"), r.radek},
            {QStringLiteral("D_TRANSAKCE"), r.d_transakce},
            {QStringLiteral("CELKEM"), r.celkem},
            {QStringLiteral("VS"), r.vs == 0 ? QString() : QString::number(r.vs)},
            {QStringLiteral("BAN_UCET"), r.ban_ucet},
            {QStringLiteral("BAN_KOD"), r.ban_kod},
            {QStringLiteral("POZNAMKA"), r.poznamka}});
}

RadekVypisu TForm138::radek() const
{
    // The ID is not one of the fields, so it is restored from id_.
    RadekVypisu r = radek_z_hodnot(hodnoty());
    r.id = id_;
    return r;
}

void TForm138::accept()
{
    // Without a save callback the dialog closes without writing anything.
    if (ulozit) {
        const auto ulozeno = ulozit(radek());
        // When the save is refused, the message is shown and the dialog stays open. On success the
        // returned ID is kept so that radek reports it.
        if (!ukaz_chybu(this, ulozeno.chyba()))
            return;
        id_ = *ulozeno;
    }
    DetailDialog::accept();
}

void TForm138::ukaz_smer()
{
    // Reads the amount through the same conversion as radek. For example, -150.5 shows Výdej and
    // 200 shows Příjem, while 0 hides the label.
    const double celkem = radek().celkem;
    lbPrijemVydej->setText(celkem > 0 ? QStringLiteral("Příjem") : celkem < 0 ? QStringLiteral("Výdej") : QString());
    lbPrijemVydej->setVisible(celkem != 0);
}
