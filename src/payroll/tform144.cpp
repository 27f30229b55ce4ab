/*
 * The attendance-activity dialog built on DetailDialog. Its fields are a code, a name, the hours,
 * a worked/not-worked choice and a colour, and chyby_cinnosti blocks saving. The hours and the
 * choice have no column of their own: nastav_cinnost splits a stored HODIN into the two, and
 * cinnost joins them back through ulozene_hodiny. A swatch beside the colour list follows its
 * index.
 */
#include "payroll/tform144.h"

#include "core/cisla.h"
#include "payroll/dochazka.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using D = PoleDetailu::Druh;

// A choice field whose stored values are the item indexes as text, "0", "1" and so on, with "0" as
// the default.
PoleDetailu volba(const char* sloupec, const char* nazev, const char* popisek, const QStringList& polozky)
{
    PoleDetailu p = pole_detailu(sloupec, nazev, popisek, D::Volba);
    p.polozky = polozky;
    for (int i = 0; i < polozky.size(); ++i)
        p.hodnoty << QString::number(i);
    p.vychozi = QStringLiteral("0");
    return p;
}

QList<PoleDetailu> pole_cinnosti()
{
    // The hours and the kind have no column; HODIN is computed from them in cinnost().
    PoleDetailu hodin = pole_detailu("", "scHodin", "Hodin", D::Desetinne, 2);
    hodin.desetinnych = 2;
    return {pole_detailu("CINNOST", "scCinnost", "Zkratka", D::Text, 10),
            pole_detailu("NAZEV", "scNazev", "Název činnosti", D::Text, 100), hodin,
            volba("", "scDruh", "", {QStringLiteral("Odpracovaná"), QStringLiteral("Neodpracovaná")}),
            volba("BARVA", "scBarva", "Rozlišovací barva", polozky_barev())};
}

} // namespace

TForm144::TForm144(QWidget* rodic)
    : DetailDialog(QStringLiteral("TForm144"), QStringLiteral("Docházka - činnost"), pole_cinnosti(),
                   [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
                       blokujici << chyby_cinnosti(d.text(QStringLiteral("scCinnost")), d.text(QStringLiteral("scNazev")),
                                                   d.text(QStringLiteral("scHodin")));
                   },
                   rodic)
{
    auto* vzorek = new QLabel(this);
    vzorek->setObjectName(QStringLiteral("lbVzorekBarvy"));
    vzorek->setFixedSize(40, 20);
    vzorek->setAutoFillBackground(true);
    pridej_vedle(QStringLiteral("scBarva"), vzorek);
    auto* barva = qobject_cast<QComboBox*>(this->pole(QStringLiteral("scBarva")));
    // Repaints the swatch with the colour for the selected index. It is called once here for the
    // initial index and again on every change.
    const auto ukaz = [vzorek, barva] {
        QPalette paleta = vzorek->palette();
        paleta.setColor(QPalette::Window, barva_cinnosti(barva->currentIndex()));
        vzorek->setPalette(paleta);
    };
    connect(barva, &QComboBox::currentIndexChanged, vzorek, ukaz);
    ukaz();
}

void TForm144::nastav_cinnost(const QVariantMap& zaznam)
{
    // HODIN is read before nastav fills the other fields. A stored -7.5 shows as 7.5 with the kind
    // Neodpracovaná (index 1), and 7.5 shows with Odpracovaná (index 0).
    const double hodin = zaznam.value(QStringLiteral("HODIN")).toDouble();
    nastav(zaznam);
    qobject_cast<QLineEdit*>(pole(QStringLiteral("scHodin")))->setText(text_cisla(hodin < 0 ? -hodin : hodin, 2, false));
    qobject_cast<QComboBox*>(pole(QStringLiteral("scDruh")))->setCurrentIndex(hodin < 0 ? 1 : 0);
    validuj();
}

QVariantMap TForm144::cinnost() const
{
    QVariantMap radek = hodnoty();
    const bool odpracovana = qobject_cast<QComboBox*>(pole(QStringLiteral("scDruh")))->currentIndex() == 0;
    // The typed hours are parsed after desetinna_carka is applied, and they are combined with the
    // worked flag by ulozene_hodiny.
    radek.insert(QStringLiteral("HODIN"),
                 ulozene_hodiny(text_na_float(desetinna_carka(text(QStringLiteral("scHodin")))), odpracovana));
    return radek;
}
