/*
 * Builds the worker card on DetailDialog from the column list of pole_pracovnika. The public
 * constructor loads that list once and passes it on, and pole_ keeps it for the checks, the
 * defaults, the fill from a stored row and the values read back. The check adds
 * kontrola_pracovnika's messages to the framework's. The constructor places name labels beside the
 * two schedule-number fields and a tax note beside the tax choice, and three controls re-run
 * ukaz_zavisla to show or hide dependent fields. dialog_ditete builds the child dialog from its
 * own field list and check.
 */
#include "payroll/tform92.h"

#include "db/tdm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString tab_pracovnika = QStringLiteral("pcZalozky");

} // namespace

TForm92::TForm92(QWidget* rodic) : TForm92(pole_pracovnika(nacti_hodnoty_karty()), rodic) {}

TForm92::TForm92(const QList<PoleDetailu>& seznam, QWidget* rodic)
    : DetailDialog(QStringLiteral("TForm92"), QStringLiteral("Pracovník"), seznam,
                   [this](const DetailDialog& d, QStringList& blokujici, QStringList& varovani) {
                       // The framework already names a picker's day that does not exist.
                       QStringList moje;
                       // The worker's own blocking messages go into a separate list first, so one
                       // the framework has already given is not added twice; warnings go straight
                       // into varovani.
                       kontrola_pracovnika(pole_, d.texty(), moje, varovani);
                       for (const QString& zprava : moje)
                           if (!blokujici.contains(zprava))
                               blokujici << zprava;
                   },
                   rodic),
      pole_(seznam)
{
    oddel_varovani();
    pole_pri_oprave = QStringLiteral("scCislo");
    const auto stitek = [this](const char* nazev) {
        auto* s = new QLabel(this);
        s->setObjectName(QString::fromLatin1(nazev));
        return s;
    };
    lbRpdNazev = stitek("lbRpdNazev");
    lbRpdNazevMin = stitek("lbRpdNazevMin");
    lbPoznamkaDane = stitek("lbPoznamkaDane");
    lbPoznamkaDane->setText(poznamka_srazkove_dane());
    lbPoznamkaDane->setWordWrap(true);
    lbPoznamkaDane->setMaximumWidth(260);
    pridej_vedle(QStringLiteral("scRpdCislo"), lbRpdNazev);
    pridej_vedle(QStringLiteral("scRpdCisloMin"), lbRpdNazevMin);
    pridej_vedle(QStringLiteral("scJakaDan"), lbPoznamkaDane);
    // Each schedule-number field updates its label on every text change with nazev_kalendare for
    // the typed number. The label is empty while no data module exists or no database is open. The
    // label is the connection's context, so the link ends with the label.
    for (const auto& [pole, stitek_rpd] : {std::pair{"scRpdCislo", lbRpdNazev}, std::pair{"scRpdCisloMin", lbRpdNazevMin}}) {
        auto* cislo = qobject_cast<QLineEdit*>(this->pole(QString::fromLatin1(pole)));
        connect(cislo, &QLineEdit::textChanged, stitek_rpd, [stitek_rpd = stitek_rpd](const QString& text) {
            stitek_rpd->setText(Tdm::instance() && dm().databaze_otevrena() ? nazev_kalendare(dm().dbData(), text) : QString());
        });
    }
    connect(qobject_cast<QComboBox*>(pole(QStringLiteral("scCSSZ111"))), &QComboBox::currentIndexChanged, this,
            &TForm92::ukaz_zavisla);
    connect(qobject_cast<QComboBox*>(pole(QStringLiteral("scJakaDan"))), &QComboBox::currentIndexChanged, this,
            &TForm92::ukaz_zavisla);
    connect(qobject_cast<QCheckBox*>(pole(QStringLiteral("scPodepsalProhlaseni"))), &QCheckBox::toggled, this,
            &TForm92::ukaz_zavisla);
}

void TForm92::nastav_noveho()
{
    Tag = Pridat;
    // Defaults are computed for the current date; the card then opens on its first page with focus
    // on the worker number.
    nastav_texty(vychozi_texty_pracovnika(pole_, QDate::currentDate()));
    ukaz_zavisla();
    if (auto* zalozky = findChild<QTabWidget*>(tab_pracovnika))
        zalozky->setCurrentIndex(0);
    pole(QStringLiteral("scCislo"))->setFocus();
}

void TForm92::nastav_radek(const QVariantMap& radek)
{
    Tag = Opravit;
    // The shown fields' visibility is re-applied after the texts are set, since those texts change
    // the three controls it depends on.
    nastav_texty(texty_pracovnika(pole_, radek));
    ukaz_zavisla();
}

Vysledek<QVariantMap> TForm92::hodnoty_karty() const
{
    // Converts the current texts back into column values using the same field list the card was
    // built from.
    return hodnoty_pracovnika(pole_, texty());
}

void TForm92::ukaz_zavisla()
{
    const auto* duchod = qobject_cast<QComboBox*>(pole(QStringLiteral("scCSSZ111")));
    // The pension date is shown for any pension choice but the first, and the declaration's months
    // only while the declaration box is checked.
    ukaz_pole(QStringLiteral("scCssz112"), duchod->currentIndex() > 0);
    ukaz_pole(QStringLiteral("scProhlaseniMesice"), qobject_cast<QCheckBox*>(pole(QStringLiteral("scPodepsalProhlaseni")))->isChecked());
    // The tax note is visible only for the second tax choice (index 1).
    lbPoznamkaDane->setVisible(qobject_cast<QComboBox*>(pole(QStringLiteral("scJakaDan")))->currentIndex() == 1);
}

DetailDialog* dialog_ditete(QWidget* rodic)
{
    // The child's fields are built for the current date; its check fills blocking and warning
    // lists directly.
    auto* dialog = new DetailDialog(
        QStringLiteral("TForm34"), QStringLiteral("Dítě"), pole_ditete(QDate::currentDate()),
        [](const DetailDialog& d, QStringList& blokujici, QStringList& varovani) { kontrola_ditete(d.texty(), blokujici, varovani); },
        rodic);
    dialog->oddel_varovani();
    return dialog;
}
