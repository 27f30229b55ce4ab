#include "payroll/prohlizeni_mezd.h"

#include "core/cisla.h"
#include "db/tdm.h"
#include "payroll/vysledky_mezd.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

FormatSloupce format(SloupecVysledku::Druh druh)
{
    using D = SloupecVysledku::Druh;
    switch (druh) {
    case D::Cislo:
    case D::Desetinne:
        return FormatSloupce::Cislo;
    case D::Stredisko:
        return FormatSloupce::Stredisko;
    case D::Castka:
        return FormatSloupce::Castka;
    case D::Datum:
        return FormatSloupce::Datum;
    case D::Text:
        break;
    }
    return FormatSloupce::Text;
}

// The sums of the rows the filters let through, read again whenever the list is.
void pridej_soucty(AgendaForm& agenda, VysledkyMezd druh)
{
    const PopisVysledku& popis = popis_vysledku(druh);
    auto* pnSoucty = new QWidget(&agenda);
    pnSoucty->setObjectName(QStringLiteral("pnSoucty"));
    auto* radek = new QHBoxLayout(pnSoucty);
    QList<QLabel*> hodnoty;
    for (const QString& pole : popis.soucty) {
        for (const SloupecVysledku& s : popis.sloupce)
            if (s.pole == pole)
                radek->addWidget(new QLabel(s.titulek + QLatin1Char(':'), pnSoucty));
        auto* hodnota = new QLabel(pnSoucty);
        hodnota->setObjectName(QStringLiteral("lbSoucet_") + pole);
        hodnota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        hodnota->setMinimumWidth(110);
        radek->addWidget(hodnota);
        radek->addSpacing(20);
        hodnoty << hodnota;
    }
    radek->addStretch();
    agenda.pridej_pod_mrizku(pnSoucty);
    // Summing reads every row the filters let through: it follows once the grid is shown, and
    // once only for several keys typed in a row, as the count of records does.
    auto* casovac = new QTimer(pnSoucty);
    casovac->setObjectName(QStringLiteral("tmSoucty"));
    casovac->setSingleShot(true);
    casovac->setInterval(0);
    QObject::connect(agenda.model(), &QAbstractItemModel::modelReset, casovac, qOverload<>(&QTimer::start));
    QObject::connect(casovac, &QTimer::timeout, pnSoucty, [&agenda, druh, hodnoty] {
        QList<double> soucty(hodnoty.size(), 0.0);
        // An empty list sums to nothing, and a list cleared as the company closes must not be read.
        if (agenda.model()->rowCount() > 0 && Tdm::instance() && dm().databaze_otevrena()) {
            const auto spocteno = soucty_vysledku(dm().dbData(), druh, agenda.pnFiltr->stav());
            if (!spocteno) {
                hodnoty.constFirst()->setText(spocteno.chyba());
                return;
            }
            soucty = *spocteno;
        }
        for (qsizetype i = 0; i < hodnoty.size(); ++i)
            hodnoty[i]->setText(format_castka(soucty[i]));
    });
}

PopisAgendy prohlizeni(VysledkyMezd druh, const char* trida, const char* titulek)
{
    const PopisVysledku& vysledky = popis_vysledku(druh);
    PopisAgendy p;
    p.trida = QString::fromLatin1(trida);
    p.titulek = QString::fromUtf8(titulek);
    p.tabulka = vysledky.tabulka;
    p.select = select_mrizky(druh);
    for (const RazeniVysledku& r : vysledky.razeni)
        p.razeni_volby.append({r.titulek, r.razeni});
    p.razeni = p.razeni_volby.constFirst().razeni;
    for (const SloupecVysledku& s : vysledky.sloupce)
        p.sloupce.append({s.pole, s.titulek, 0, format(s.druh)});
    p.filtry = filtry_vysledku();
    p.sablona = vysledky.sablona;
    p.jen_oprava = true;
    p.doplnit = [druh](AgendaForm& agenda) {
        if (auto* trideni = agenda.pnFiltr->findChild<QComboBox*>(QStringLiteral("scTrideni")))
            trideni->setObjectName(QStringLiteral("scTridit"));
        for (const char* mesic : {"scfMesicOd", "scfMesicDo"})
            agenda.filtr(QString::fromLatin1(mesic))->setMaxLength(2);
        agenda.filtr(QStringLiteral("scfCisloPracovnika"))->setMaxLength(9);
        for (const char* cislo : {"scfModul", "scfSloupec"})
            agenda.filtr(QString::fromLatin1(cislo))->setMaxLength(4);
        // Nothing here is edited: the row has no dialog, and the preview wants a row to print.
        QObject::connect(&agenda, &AgendaForm::radek_zmenen, &agenda, [&agenda](int id) {
            agenda.acOpravit->setVisible(false);
            agenda.acOpravit->setEnabled(false);
            agenda.acNahled->setEnabled(id > 0);
        });
        // The print reads the table's own columns, whose precision gives its amounts their
        // decimals; the places of the columns, and so any order, are the grid's.
        QObject::disconnect(agenda.acNahled, &QAction::triggered, &agenda, nullptr);
        QObject::connect(agenda.acNahled, &QAction::triggered, &agenda, [&agenda, druh] {
            agenda.nastav_select(QStringLiteral("SELECT * FROM ") + popis_vysledku(druh).tabulka);
            agenda.nahled();
            agenda.nastav_select(select_mrizky(druh));
        });
        pridej_soucty(agenda, druh);
    };
    return p;
}

} // namespace

PopisAgendy hrube_mzdy()
{
    return prohlizeni(VysledkyMezd::Hrube, "TForm111", "Hrubé mzdy");
}

PopisAgendy vyplatni_listiny()
{
    return prohlizeni(VysledkyMezd::Listiny, "TForm112", "Výplatní listiny");
}
