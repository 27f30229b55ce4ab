/*
 * Builds the "Tisk ceníku" dialog: seven from/to range lines, the sort and sum line numbers,
 * reconstruction or a date, a title, and three radio groups. parametry() reads every widget into
 * one ParametryTiskuCeniku, and nastav() writes one back. The constructor ends with
 * nastav(vychozi_tisk_ceniku()), and "Výchozí" does the same again. "Náhled" takes the parameters
 * first and checks them with chyby_tisku_ceniku. Only when that list is empty does it preview the
 * report, which also reads the company's stock rules.
 */
#include "invoicing/tform119.h"

#include "db/tdm.h"
#include "invoicing/tform113.h"
#include "report/sestava.h"
#include "ui/akce.h"
#include "ui/nahled.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A line edit with its objectName and a maximum length, used for every text field of the dialog.
QLineEdit* pole(QWidget* rodic, const QString& nazev, int delka)
{
    auto* p = new QLineEdit(rodic);
    p->setObjectName(nazev);
    p->setMaxLength(delka);
    return p;
}

// A group of choices, one radio button each, the first checked.
QButtonGroup* volby(QWidget* rodic, QVBoxLayout* sloupec, const QString& nazev, const QString& titulek,
                    const QStringList& polozky)
{
    auto* ramec = new QGroupBox(titulek, rodic);
    auto* rozlozeni = new QVBoxLayout(ramec);
    // Each button's id is its index in polozky, so checkedId() and button(id) translate directly
    // to the option's position in the list. The group is owned by the frame.
    auto* skupina = new QButtonGroup(ramec);
    skupina->setObjectName(nazev);
    for (int i = 0; i < polozky.size(); ++i) {
        auto* tlacitko = new QRadioButton(polozky[i], ramec);
        skupina->addButton(tlacitko, i);
        rozlozeni->addWidget(tlacitko);
    }
    sloupec->addWidget(ramec);
    return skupina;
}

} // namespace

TForm119::TForm119(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form119"));
    setWindowTitle(QStringLiteral("Tisk ceníku"));
    auto* mrizka = new QGridLayout;
    mrizka->addWidget(new QLabel(QStringLiteral("Od"), this), 0, 1);
    mrizka->addWidget(new QLabel(QStringLiteral("Do"), this), 0, 2);
    for (int i = 0; i < 7; ++i) {
        // Maximum lengths: the third line (index 2) takes 15 characters, the fourth (index 3)
        // takes 30, and every other line takes 12.
        const int delka = i == 2 ? 15 : i == 3 ? 30 : 12;
        scOd << pole(this, QStringLiteral("scOd%1").arg(i + 1), delka);
        scDo << pole(this, QStringLiteral("scDo%1").arg(i + 1), delka);
        // radky_tisku_ceniku() must hold at least seven captions, one for each of grid rows 1 to
        // 7. Row 0 holds the Od/Do headers.
        mrizka->addWidget(new QLabel(radky_tisku_ceniku()[i], this), i + 1, 0);
        mrizka->addWidget(scOd.last(), i + 1, 1);
        mrizka->addWidget(scDo.last(), i + 1, 2);
    }
    scTrideni = pole(this, QStringLiteral("scTrideni"), 1);
    scSoucty = pole(this, QStringLiteral("scSoucty"), 1);
    scRekonstrukce = new QCheckBox(QStringLiteral("Rekonstrukce ke konci účetního období"), this);
    scRekonstrukce->setObjectName(QStringLiteral("scRekonstrukce"));
    scKeDni = pole(this, QStringLiteral("scKeDni"), 10);
    scNadpis = pole(this, QStringLiteral("scNadpis"), 60);
    // The remaining controls continue below the seven range rows.
    int radek = 8;
    for (const auto& [popisek, ovladac] : {std::pair<QString, QWidget*>{QStringLiteral("Kterým řádkem třídit"), scTrideni},
                                           {QStringLiteral("Po kterém řádku dělat součty"), scSoucty},
                                           {QString(), scRekonstrukce},
                                           {QStringLiteral("nebo ke dni"), scKeDni},
                                           {QStringLiteral("Nadpis sestavy"), scNadpis}}) {
        mrizka->addWidget(new QLabel(popisek, this), radek, 0);
        // Each control spans both the Od and Do columns. Because radek++ comes after use, the
        // controls land on rows 8 to 12, in the order of the list.
        mrizka->addWidget(ovladac, radek++, 1, 1, 2);
    }
    auto* vpravo = new QVBoxLayout;
    rgZustatek = volby(this, vpravo, QStringLiteral("rgZustatek"), QStringLiteral("Zůstatek"), volby_zustatku());
    rgStav = volby(this, vpravo, QStringLiteral("rgStav"), QStringLiteral("Stav"), volby_cen());
    rgTyp = volby(this, vpravo, QStringLiteral("rgTyp"), QStringLiteral("Typ"), volby_typu());
    vpravo->addStretch();

    acVychozi = vytvor_akci(this, QStringLiteral("acVychozi"), QStringLiteral("Výchozí"),
                            QStringLiteral("Vrátit všechny parametry na výchozí hodnoty."));
    acNahled = vytvor_akci(this, QStringLiteral("acNahled"), QStringLiteral("Náhled"), {}, {QKeySequence(Qt::Key_F2)});
    acZpet = vytvor_akci(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {}, {QKeySequence(Qt::Key_Escape)});
    connect(acVychozi, &QAction::triggered, this, [this] { nastav(vychozi_tisk_ceniku()); });
    connect(acNahled, &QAction::triggered, this, [this] {
        // A snapshot of the fields at the click. The report lambda captures it by value, so it
        // uses these values even if the fields change later.
        const ParametryTiskuCeniku p = parametry();
        // All errors are shown together, one per line, and any error stops the preview before the
        // rules are read.
        if (const QStringList chyby = chyby_tisku_ceniku(p); !chyby.isEmpty()) {
            QMessageBox::information(this, QStringLiteral("Tarvel"), chyby.join(QLatin1Char('\n')));
            return;
        }
        // Unreadable rules return their error from here, and the information box below then shows
        // it.
        const auto sestava = [p]() -> Vysledek<Sestava> {
            ZKUS_PRIRAD(const PravidlaSkladu pravidla, pravidla_skladu_firmy());
            return sestava_tisku_ceniku(dm().dbData(), dm().slozka_sablon, dm().ucetni_rok, p, pravidla.vydej_zacina);
        };
        if (const Stav s = nahled_sestavy(QStringLiteral("za_tisk_ceniku.html"), sestava, this); !s)
            QMessageBox::information(this, QStringLiteral("Tarvel"), s.chyba());
    });
    connect(acZpet, &QAction::triggered, this, &QDialog::reject);

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    for (QAction* a : {acVychozi, acNahled, acZpet})
        tlacitka->addWidget(tlacitko_akce(a, this, QSize(120, 32)));
    auto* obsah = new QHBoxLayout;
    obsah->addLayout(mrizka, 3);
    obsah->addLayout(vpravo, 1);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(obsah);
    rozlozeni->addLayout(tlacitka);
    // Called last, because nastav() needs every field and all three radio groups to exist already.
    nastav(vychozi_tisk_ceniku());
}

ParametryTiskuCeniku TForm119::parametry() const
{
    ParametryTiskuCeniku p;
    // Range i comes from the pair of fields on grid row i + 1.
    for (int i = 0; i < 7; ++i)
        p.rozsahy[i] = {scOd[i]->text(), scDo[i]->text()};
    p.trideni = scTrideni->text();
    p.soucty = scSoucty->text();
    p.rekonstrukce = scRekonstrukce->isChecked();
    p.ke_dni = scKeDni->text();
    p.nadpis = scNadpis->text();
    // checkedId() gives -1 while no button in the group is checked.
    p.zustatek = rgZustatek->checkedId();
    p.stav = rgStav->checkedId();
    p.typ = rgTyp->checkedId();
    return p;
}

void TForm119::nastav(const ParametryTiskuCeniku& p)
{
    for (int i = 0; i < 7; ++i) {
        scOd[i]->setText(p.rozsahy[i].od);
        scDo[i]->setText(p.rozsahy[i].do_);
    }
    scTrideni->setText(p.trideni);
    scSoucty->setText(p.soucty);
    scRekonstrukce->setChecked(p.rekonstrukce);
    scKeDni->setText(p.ke_dni);
    scNadpis->setText(p.nadpis);
    // Each stored id must be one of the group's indices; button() of any other id is null.
    rgZustatek->button(p.zustatek)->setChecked(true);
    rgStav->button(p.stav)->setChecked(true);
    rgTyp->button(p.typ)->setChecked(true);
}
