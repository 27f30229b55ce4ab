#include "app/tform85.h"

#include "core/cesty.h"
#include "db/tdm.h"
#include "legacy/slozka_dat.h"
#include "office/tfares.h"
#include "ui/akce.h"
#include "ui/chyby_dialogu.h"
#include "ui/detail.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using D = PoleNastaveni::Druh;

const QString tisk_osob = QStringLiteral("uc_doklad_tisk_osob");
const QStringList osoby = {QStringLiteral("uc_doklad_prikazce"), QStringLiteral("uc_doklad_spravce"),
                           QStringLiteral("uc_doklad_prubezna_kontrola"), QStringLiteral("uc_doklad_nasledna_kontrola")};

// Notes shown at the head of a page (by tab, or by page of a tab).
QString poznamka_stranky(const QString& stranka)
{
    if (stranka == QLatin1String("Účty"))
        return QStringLiteral("Příklad zápisu rozsahu účtů: 500-580,591,597-599");
    if (stranka == QLatin1String("Finanční úřad"))
        return QStringLiteral(
            "Zde zadáváme údaje společné pro všechna elektronická i tisková podání na finanční úřad.");
    return {};
}

bool slozka_t7_existuje(const QString& nastavena)
{
    const auto slozka = slozka_dat(nastavena, jednotky_z_nastaveni(dm().soubor_nastaveni()));
    return slozka.ok() && QFileInfo(*slozka).isDir();
}

} // namespace

TForm85::TForm85(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("Form85"));
    setWindowTitle(QStringLiteral("Nastavení aktuální firmy"));

    std::tie(acUlozit, acZpet) = akce_ulozit_zpet(this, [this] { over(); });
    acAres = vytvor_akci(this, QStringLiteral("acAres"), QStringLiteral("ARES"),
                         QStringLiteral("Vyplní údaje firmy z registru ARES podle IČO."));
    acSlozka = vytvor_akci(this, QStringLiteral("acSlozka"), QStringLiteral("..."),
                           QStringLiteral("Výběr složky dat Tarvel 7."));
    connect(acAres, &QAction::triggered, this, &TForm85::ares);
    connect(acSlozka, &QAction::triggered, this, &TForm85::vyber_slozku);

    // Tabs and their pages in the order of the table.
    pcKarty = new QTabWidget(this);
    pcKarty->setObjectName(QStringLiteral("pcKarty"));
    QStringList karty;
    QHash<QString, QStringList> stranky;
    QHash<QString, QList<const PoleNastaveni*>> pole_stranek;
    for (const PoleNastaveni& p : pole_nastaveni_firmy()) {
        if (!karty.contains(p.karta))
            karty << p.karta;
        if (!stranky[p.karta].contains(p.stranka))
            stranky[p.karta] << p.stranka;
        pole_stranek[p.karta + QLatin1Char('/') + p.stranka] << &p;
    }
    for (const QString& karta : karty) {
        const QStringList& seznam = stranky.value(karta);
        if (seznam.size() == 1 && seznam.first().isEmpty()) {
            pcKarty->addTab(vytvor_stranku(pole_stranek.value(karta + QLatin1Char('/')), {}), karta);
            continue;
        }
        auto* pcStranky = new QTabWidget(pcKarty);
        pcStranky->setObjectName(QStringLiteral("pcStranky") + QString::number(pcKarty->count()));
        for (const QString& stranka : seznam)
            pcStranky->addTab(vytvor_stranku(pole_stranek.value(karta + QLatin1Char('/') + stranka),
                                             poznamka_stranky(stranka)),
                              stranka);
        pcKarty->addTab(pcStranky, karta);
    }

    QWidget* pnUlozit = paticka_dialogu(this, &scChyby, acUlozit, acZpet);

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(pcKarty, 1);
    rozlozeni->addWidget(pnUlozit);
    resize(900, 700);

    const auto nactene = nacti_nastaveni_firmy(dm().dbData(), dm().tbGetDefHodnotu);
    const auto meze = nacti_meze_sloupcu(dm().dbData(), dm().tbGetDefHodnotu);
    if (nactene)
        nactene_ = *nactene;
    if (meze)
        meze_ = *meze;
    nastav_texty(nactene_);
    if (!nactene || !meze) {
        // Nothing read is nothing to save over the company's values.
        const QString chyba = nactene ? meze.chyba() : nactene.chyba();
        QMessageBox::warning(this, QStringLiteral("Tarvel"), QStringLiteral("Nastavení firmy nelze načíst.\n") + chyba);
        acUlozit->setEnabled(false);
        chyby_ << chyba;
        return;
    }
    over();
}

QWidget* TForm85::vytvor_pole(const PoleNastaveni& p, QWidget* rodic)
{
    QWidget* ovladac = nullptr;
    switch (p.druh) {
    case D::AnoNe: {
        auto* box = new QCheckBox(p.sloupec.isEmpty() ? p.popisek : QString(), rodic);
        connect(box, &QCheckBox::toggled, this, [this] { over(); });
        ovladac = box;
        break;
    }
    case D::Volba:
    case D::KodZeSeznamu: {
        auto* seznam = new QComboBox(rodic);
        seznam->addItems(p.polozky);
        connect(seznam, &QComboBox::currentIndexChanged, this, [this] { over(); });
        ovladac = seznam;
        break;
    }
    default: {
        auto* radek = new QLineEdit(rodic);
        if (p.sirka > 0)
            radek->setMaxLength(p.sirka);
        if (p.druh == D::Desetinne || p.druh == D::Mena)
            carka_pri_psani(radek);
        if (p.druh == D::Ucty)
            radek->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,-]*")), radek));
        if (p.jen_zobrazit)
            radek->setReadOnly(true);
        // Short fields are as wide as their input.
        if (p.sirka > 0 && p.sirka <= 12)
            radek->setMaximumWidth(radek->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (p.sirka + 3) + 16);
        connect(radek, &QLineEdit::textChanged, this, [this] { over(); });
        ovladac = radek;
        break;
    }
    }
    ovladac->setObjectName(p.klic());
    if (!p.napoveda.isEmpty())
        ovladac->setToolTip(p.napoveda);
    pole_.insert(p.klic(), ovladac);
    return ovladac;
}

QWidget* TForm85::vytvor_stranku(const QList<const PoleNastaveni*>& pole, const QString& poznamka)
{
    auto* obsah = new QWidget;
    auto* svisle = new QVBoxLayout(obsah);
    if (!poznamka.isEmpty()) {
        auto* lb = new QLabel(poznamka, obsah);
        lb->setWordWrap(true);
        svisle->addWidget(lb);
    }
    QFormLayout* formular = nullptr;
    for (qsizetype i = 0; i < pole.size();) {
        const PoleNastaveni& p = *pole[i];
        if (p.skupina.isEmpty()) {
            if (!formular) {
                formular = new QFormLayout;
                svisle->addLayout(formular);
            }
            QWidget* ovladac = vytvor_pole(p, obsah);
            QWidget* radek = ovladac;
            QAction* tlacitko = p.nazev == QLatin1String("fir_ic") ? acAres
                : p.nazev == QLatin1String("fir_dir_dat_tarvel7") ? acSlozka
                                                                  : nullptr;
            if (tlacitko || p.jen_zobrazit) {
                radek = new QWidget(obsah);
                auto* vodorovne = new QHBoxLayout(radek);
                vodorovne->setContentsMargins(0, 0, 0, 0);
                ovladac->setParent(radek);
                vodorovne->addWidget(ovladac);
                if (tlacitko)
                    vodorovne->addWidget(tlacitko_akce(tlacitko, radek, QSize(80, 24)));
                if (p.jen_zobrazit)
                    vodorovne->addWidget(new QLabel(QStringLiteral("Časovač zapnete/vypnete v Nastavení programu."), radek));
                vodorovne->addStretch();
            }
            if (p.druh == D::AnoNe)
                formular->addRow(QString(), radek);
            else
                formular->addRow(p.popisek, radek);
            if (auto* popisek = qobject_cast<QLabel*>(formular->labelForField(radek)))
                popisek->setObjectName(QStringLiteral("lb_") + p.klic());
            ++i;
            continue;
        }
        // A group: its fields, as a table when they have columns.
        formular = nullptr;
        qsizetype konec = i;
        while (konec < pole.size() && pole[konec]->skupina == p.skupina)
            ++konec;
        auto* skupina = new QGroupBox(p.skupina, obsah);
        QStringList radky, sloupce;
        for (qsizetype j = i; j < konec; ++j) {
            if (!radky.contains(pole[j]->popisek))
                radky << pole[j]->popisek;
            if (!sloupce.contains(pole[j]->sloupec))
                sloupce << pole[j]->sloupec;
        }
        if (sloupce.size() == 1 && sloupce.first().isEmpty()) {
            auto* f = new QFormLayout(skupina);
            for (qsizetype j = i; j < konec; ++j) {
                QWidget* ovladac = vytvor_pole(*pole[j], skupina);
                if (pole[j]->druh == D::AnoNe)
                    f->addRow(QString(), ovladac);
                else
                    f->addRow(pole[j]->popisek, ovladac);
            }
        } else {
            auto* mrizka = new QGridLayout(skupina);
            for (int s = 0; s < sloupce.size(); ++s)
                mrizka->addWidget(new QLabel(sloupce[s], skupina), 0, s + 1);
            for (int r = 0; r < radky.size(); ++r)
                mrizka->addWidget(new QLabel(radky[r], skupina), r + 1, 0);
            for (qsizetype j = i; j < konec; ++j)
                mrizka->addWidget(vytvor_pole(*pole[j], skupina), int(radky.indexOf(pole[j]->popisek)) + 1,
                                  int(sloupce.indexOf(pole[j]->sloupec)) + 1);
            mrizka->setColumnStretch(int(sloupce.size()) + 1, 1);
        }
        svisle->addWidget(skupina);
        i = konec;
    }
    svisle->addStretch();
    auto* posuv = new QScrollArea;
    posuv->setWidgetResizable(true);
    posuv->setFrameShape(QFrame::NoFrame);
    posuv->setWidget(obsah);
    return posuv;
}

TextyNastaveni TForm85::texty() const
{
    TextyNastaveni texty;
    for (const PoleNastaveni& p : pole_nastaveni_firmy()) {
        QWidget* ovladac = pole_.value(p.klic());
        QString text;
        if (auto* radek = qobject_cast<QLineEdit*>(ovladac)) {
            text = radek->text();
        } else if (auto* box = qobject_cast<QCheckBox*>(ovladac)) {
            text = box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        } else if (auto* seznam = qobject_cast<QComboBox*>(ovladac)) {
            // A stored value no item shows is kept as it was.
            const int i = seznam->currentIndex();
            if (i < 0)
                text = nactene_.value(p.klic());
            else
                text = p.druh == D::Volba ? QString::number(i + p.posun) : p.polozky.value(i).left(3);
        }
        texty.insert(p.klic(), text);
    }
    return texty;
}

void TForm85::nastav_texty(const TextyNastaveni& texty)
{
    plneni_ = true;
    for (const PoleNastaveni& p : pole_nastaveni_firmy()) {
        QWidget* ovladac = pole_.value(p.klic());
        const QString text = texty.value(p.klic());
        if (auto* radek = qobject_cast<QLineEdit*>(ovladac)) {
            // A longer value stored by another way is shown whole, not cut and saved cut.
            if (p.sirka > 0)
                radek->setMaxLength(qMax(p.sirka, int(text.size())));
            radek->setText(text);
        } else if (auto* box = qobject_cast<QCheckBox*>(ovladac)) {
            box->setChecked(text == QLatin1String("1"));
        } else if (auto* seznam = qobject_cast<QComboBox*>(ovladac)) {
            bool ok = false;
            const int cislo = text.trimmed().toInt(&ok);
            const int i = p.druh == D::Volba ? (ok ? cislo - p.posun : -1) : polozka_uradu(text);
            seznam->setCurrentIndex(i >= 0 && i < seznam->count() ? i : -1);
        }
    }
    plneni_ = false;
    ukaz_osoby();
    over();
}

void TForm85::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    uprav_vzhled(this);
    pcKarty->setCurrentIndex(0);
    for (auto* stranky : pcKarty->findChildren<QTabWidget*>())
        stranky->setCurrentIndex(0);
    over();
    if (QWidget* rok = pole(QStringLiteral("fir_ucetni_rok")))
        rok->setFocus();
}

void TForm85::ukaz_osoby()
{
    auto* box = qobject_cast<QCheckBox*>(pole(tisk_osob));
    const bool viditelne = box && box->isChecked();
    for (const QString& klic : osoby) {
        if (QWidget* ovladac = pole(klic))
            ovladac->setVisible(viditelne);
        if (auto* popisek = findChild<QLabel*>(QStringLiteral("lb_") + klic))
            popisek->setVisible(viditelne);
    }
}

void TForm85::over()
{
    // Fields report changes while the dialog is still being built and filled.
    if (plneni_ || !scChyby)
        return;
    ukaz_osoby();
    chyby_ = chyby_nastaveni_firmy(texty(), meze_, slozka_t7_existuje);
    ukaz_chyby(scChyby, acUlozit, chyby_);
}

void TForm85::accept()
{
    over();
    if (!chyby_.isEmpty())
        return;
    if (const Stav ulozeno = uloz_nastaveni_firmy(dm().dbData(), dm().tbGetDefHodnotu, texty()); !ulozeno) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"),
                             QStringLiteral("Nastavení firmy se nepodařilo uložit, zůstává, jak bylo.\n") + ulozeno.chyba());
        return;
    }
    if (const Stav obnoveno = obnov_udaje_firmy(dm()); !obnoveno)
        QMessageBox::warning(this, QStringLiteral("Tarvel"), obnoveno.chyba());
    QDialog::accept();
}

void TForm85::ares()
{
    auto* ico = qobject_cast<QLineEdit*>(pole(QStringLiteral("fir_ic")));
    const auto prenos = TFAres::prenos(ico->text().trimmed(), this);
    if (!prenos)
        return;
    // The card fields the look-up fills, and the company's values they stand for.
    const std::pair<const char*, const char*> pole_karty[] = {
        {"FIRMA", "fir_nazev1"}, {"ULICE", "fir_ulice"}, {"OBEC", "fir_obec"}, {"PSC", "fir_psc"}, {"DIC", "fir_dic"}};
    for (const auto& [karta, hodnota] : pole_karty)
        if (prenos->contains(QString::fromLatin1(karta)))
            if (auto* radek = qobject_cast<QLineEdit*>(pole(QString::fromLatin1(hodnota))))
                radek->setText(prenos->value(QString::fromLatin1(karta)));
}

void TForm85::vyber_slozku()
{
    auto* radek = qobject_cast<QLineEdit*>(pole(QStringLiteral("fir_dir_dat_tarvel7")));
    const QString slozka = QFileDialog::getExistingDirectory(this, QStringLiteral("Vyber složku Tarvel 7"), radek->text());
    if (!slozka.isEmpty())
        radek->setText(bez_koncoveho_oddelovace(slozka));
}
