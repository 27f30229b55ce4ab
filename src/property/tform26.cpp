/*
 * Describes the register of small long-term property for the generic list, its item dialog and the
 * disposal of pieces. drobny_majetek gives the columns, query, filters and orders, and detail_ddm
 * builds the item dialog, whose saving is blocked by kontrola_ddm. TForm26 adds actions to dispose
 * of pieces of the current row and to browse the disposed register. Disposal opens TForm60 with
 * the row's values. Every keystroke recomputes its totals and messages through kontrola_vyrazeni,
 * and saving hands the values to vyrad_ddm, after which the list refreshes at the same row.
 */
#include "property/tform26.h"

#include "accounting/ciselniky.h"
#include "core/cisla.h"
#include "core/zaokrouhleni.h"
#include "db/tdm.h"
#include "property/ciselniky_majetku.h"
#include "property/ddm.h"
#include "ui/akce.h"
#include "ui/detail.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using D = PoleDetailu::Druh;
using F = FiltrAgendy::Druh;
using S = FormatSloupce;

// A number range of the filter panel: "Středisko od-do".
QList<FiltrAgendy> rozsah(const char* od, const char* do_, const char* popisek, const char* sloupec)
{
    return {ciselny_filtr(od, popisek, F::Od, sloupec), ciselny_filtr(do_, "", F::Do, sloupec)};
}

DetailDialog* detail_ddm(QWidget* rodic)
{
    // The month and year of entry default to the working date at the time the dialog is created.
    const QDate den = pracovni_datum();
    PoleDetailu mesic = cele_pole("MES_ZAR", "scMesZar", "Měsíc a rok zařazení", 2);
    mesic.vychozi = QString::number(den.month());
    PoleDetailu rok = cele_pole("ROK_ZAR", "scRokZar", "", 4);
    rok.vychozi = QString::number(den.year());
    rok.vedle = true;
    // The fields go into PolozkaDdm in its order: number, name, pieces, month and year of entry.
    // Every message blocks saving.
    const auto validace = [](const DetailDialog& d, QStringList& blokujici, QStringList&) {
        blokujici << kontrola_ddm({d.text(QStringLiteral("scCislo")), d.text(QStringLiteral("scNazev")), cislo_pole(d, "scKusy"),
                                   cislo_pole(d, "scMesZar"), cislo_pole(d, "scRokZar")});
    };
    auto* dialog = new DetailDialog(
        QStringLiteral("TForm57"), QStringLiteral("Detail DDM"),
        {kod_s_nulami(cele_pole("STRED", "scStred", "Středisko", 2)), mesic, rok,
         cele_pole("MISTNOST", "scMistnost", "Místnost", 6), cele_pole("OSOBA", "scOsoba", "Odpovědná osoba", 6),
         cele_pole("SKUPINA", "scSkupina", "Skupina", 6), pole_detailu("CISLO", "scCislo", "Číslo DDM", D::Text, 20),
         pole_detailu("NAZEV", "scNazev", "Název", D::Text, 30), cele_pole("KUSY", "scKusy", "Počet kusů", 8),
         pole_castky("CENA", "scCena", "Cena za kus", 10), pole_castky("CELKEM", "scCelkem", "Celkem Kč", 12),
         pole_detailu("KLICE", "scKlice", "Rozlišovací klíče", D::Text, 100)},
        validace, rodic);
    pridej_vyber(*dialog, "scStred", strediska, "STRED");
    pridej_vyber(*dialog, "scMistnost", mistnosti, "CISLO");
    pridej_vyber(*dialog, "scOsoba", osoby, "CISLO");
    pridej_vyber(*dialog, "scSkupina", skupiny_ddm, "CISLO");
    pocitej_celkem(*dialog);
    return dialog;
}

} // namespace

PopisAgendy drobny_majetek()
{
    PopisAgendy p;
    p.trida = QStringLiteral("TForm26");
    p.titulek = QStringLiteral("DHIM - Drobný dlouhodobý majetek");
    p.tabulka = QStringLiteral("DHIM");
    // The room's name is looked up for the rows fetched only: MISTNOST has no index on its
    // number, and a join would scan the rooms for every item before the sort.
    p.select = QStringLiteral("SELECT d.*, (SELECT FIRST 1 m.NAZEV FROM MISTNOST AS m WHERE m.CISLO = d.MISTNOST) "
                              "AS MISTNOST_SLOVY FROM DHIM AS d");
    p.sloupce = {sloupec_agendy("STRED", "Středisko", 65, S::Stredisko),  sloupec_agendy("MISTNOST", "Místnost", 65, S::Cislo),
                 sloupec_agendy("MISTNOST_SLOVY", "Místnost popis", 150), sloupec_agendy("OSOBA", "Osoba", 55, S::Cislo),
                 sloupec_agendy("SKUPINA", "Skupina", 55, S::Cislo),      sloupec_agendy("CISLO", "Číslo", 110),
                 sloupec_agendy("NAZEV", "Název", 200),                   sloupec_agendy("KUSY", "Kusů", 55, S::Cislo),
                 sloupec_agendy("CENA", "Cena/kus", 90, S::Castka),       sloupec_agendy("CELKEM", "Celkem", 100, S::Castka),
                 sloupec_agendy("MES_ZAR", "Měs. zař.", 60, S::Cislo),    sloupec_agendy("ROK_ZAR", "Rok zař.", 60, S::Cislo),
                 sloupec_agendy("KLICE", "Rozlišovací klíče", 200)};
    p.filtry << rozsah("scStredOd", "scStredDo", "Středisko od-do", "d.STRED")
             << rozsah("scMistnostOd", "scMistnostDo", "Místnost od-do", "d.MISTNOST")
             << rozsah("scOsobaOd", "scOsobaDo", "Osoba od-do", "d.OSOBA")
             << rozsah("scSkupinaOd", "scSkupinaDo", "Skupina od-do", "d.SKUPINA")
             << filtr_agendy("scCisloFiltr", "Číslo", F::Obsahuje, "d.CISLO")
             << rozsah("scCenaOd", "scCenaDo", "Cena od-do", "d.CENA")
             << rozsah("scCelkemOd", "scCelkemDo", "Celkem od-do", "d.CELKEM")
             << filtr_agendy("scNazevFiltr", "Název", F::Obsahuje, "d.NAZEV")
             << filtr_agendy("scKliceFiltr", "Klíče", F::Obsahuje, "d.KLICE");
    // Every order except the one by name ends with the number, so rows with equal keys still come
    // out in a fixed order.
    p.razeni_volby = {{QStringLiteral("Inventární číslo"), QStringLiteral("ORDER BY CISLO")},
                      {QStringLiteral("Středisko, Inventární číslo"), QStringLiteral("ORDER BY STRED,CISLO")},
                      {QStringLiteral("Místnost, Inventární číslo"), QStringLiteral("ORDER BY MISTNOST,CISLO")},
                      {QStringLiteral("Osoba, Inventární číslo"), QStringLiteral("ORDER BY OSOBA,CISLO")},
                      {QStringLiteral("Skupina, Inventární číslo"), QStringLiteral("ORDER BY SKUPINA,CISLO")},
                      {QStringLiteral("Název"), QStringLiteral("ORDER BY NAZEV")}};
    // The first order, by number, is the default.
    p.razeni = p.razeni_volby.first().razeni;
    p.hodnota_razeni = QStringLiteral("ma_ddm_trideni");
    // Each new or edited item opens a fresh dialog from detail_ddm.
    p.detail = detail_ddm;
    return p;
}

TForm26::TForm26(QWidget* rodic) : AgendaForm(drobny_majetek(), rodic)
{
    acPridat->setText(QStringLiteral("Zařadit"));
    acPridat->setToolTip(QStringLiteral("Zařadit novou položku"));
    acVyradit = vytvor_akci(this, QStringLiteral("acVyradit"), QStringLiteral("Vyřadit"),
                            QStringLiteral("Vyřadit kusy položky do evidence vyřazeného majetku"));
    acProhlizetVyrazeny = vytvor_akci(this, QStringLiteral("acProhlizetVyrazeny"), QStringLiteral("Prohlížet vyřazený"),
                                      QStringLiteral("Evidence vyřazeného drobného majetku"));
    pridej_tlacitko(acVyradit, acObnovit);
    pridej_tlacitko(acProhlizetVyrazeny, acObnovit);
    pridej_tisk(*this, "ma_ddm_soupis", "Soupis DDM");
    connect(acVyradit, &QAction::triggered, this, &TForm26::vyrad);
    // The disposed register opens as its own list, and what it returns is discarded.
    connect(acProhlizetVyrazeny, &QAction::triggered, this, [this] { (void)AgendaForm::vyber(vyrazeny_ddm(), this); });
    // Disposal is enabled only while the current row has an id above 0, the same test vyrad makes.
    connect(this, &AgendaForm::radek_zmenen, this, [this](int id) { acVyradit->setEnabled(id > 0); });
}

void TForm26::vyrad()
{
    // Without a row nothing happens. The grid is refreshed at the same id only when the dialog is
    // accepted, and focus returns to the grid either way.
    const int id = aktualni_id();
    if (id <= 0)
        return;
    TForm60 dialog(id, aktualni_zaznam(), this);
    if (dialog.exec() == QDialog::Accepted)
        obnov_mrizku(id);
    mrizka()->setFocus();
}

// The pieces and the price per piece are taken once, from the row as shown when the dialog opens.
// The price is rounded to hellers, and every total below is based on these two values.
TForm60::TForm60(int id, const QVariantMap& polozka, QWidget* rodic)
    : QDialog(rodic), id_(id), kusu_pred_(polozka.value(QStringLiteral("KUSY")).toInt()),
      cena_(zaokrouhli_na_halere(polozka.value(QStringLiteral("CENA")).toDouble()))
{
    setObjectName(QStringLiteral("Form60"));
    setWindowTitle(QStringLiteral("Vyřazení DDM"));
    auto* formular = new QFormLayout;
    const auto popisek = [&](const char* nazev, const char* titulek, const QString& text) {
        auto* lb = new QLabel(text, this);
        lb->setObjectName(QString::fromLatin1(nazev));
        formular->addRow(QString::fromUtf8(titulek), lb);
        return lb;
    };
    // Each edit gets a validator only when a pattern is given, and any change in it recomputes
    // through prepocitej.
    const auto pole = [&](const char* nazev, const char* titulek, const QString& vychozi, const char* vzor) {
        auto* le = new QLineEdit(vychozi, this);
        le->setObjectName(QString::fromLatin1(nazev));
        if (*vzor)
            le->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(vzor)), le));
        formular->addRow(QString::fromUtf8(titulek), le);
        connect(le, &QLineEdit::textChanged, this, &TForm60::prepocitej);
        return le;
    };
    popisek("lbCislo", "Číslo DDM", polozka.value(QStringLiteral("CISLO")).toString());
    popisek("lbNazev", "Název", polozka.value(QStringLiteral("NAZEV")).toString());
    popisek("lbCena", "Cena za kus", format_castka(cena_) + QStringLiteral(" Kč"));
    popisek("lbKusyPred", "Kusů před vyřazením", QString::number(kusu_pred_));
    popisek("lbCelkemPred", "Celkem před vyřazením", format_castka(zaokrouhli_na_halere(kusu_pred_ * cena_)));
    // The patterns allow up to eight digits for pieces and document and two for the month, an
    // empty field included. The text has no pattern but is capped at 30 characters.
    scKusy = pole("scKusy", "Vyřadit kusů", QStringLiteral("0"), "\\d{0,8}");
    scDoklad = pole("scDoklad", "Číslo dokladu", QStringLiteral("0"), "\\d{0,8}");
    scText = pole("scText", "Text", QString(), "");
    scText->setMaxLength(30);
    scMesic = pole("scMesic", "Měsíc vyřazení", QString::number(pracovni_datum().month()), "\\d{0,2}");
    lbKusyPo = popisek("lbKusyPo", "Kusů po vyřazení", QString());
    lbVyrazenoCelkem = popisek("lbVyrazenoCelkem", "Vyřazeno celkem", QString());
    lbCelkemPo = popisek("lbCelkemPo", "Celkem po vyřazení", QString());
    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setMaximumHeight(70);
    std::tie(acUlozit, acZpet) = akce_ulozit_zpet(this, [this] { prepocitej(); });
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(tlacitko_akce(acUlozit, this, QSize(120, 32)));
    tlacitka->addWidget(tlacitko_akce(acZpet, this, QSize(120, 32)));
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addLayout(formular);
    hlavni->addWidget(scChyby);
    hlavni->addLayout(tlacitka);
    // Fills the derived labels and messages before the dialog is first shown.
    prepocitej();
}

void TForm60::prepocitej()
{
    bool ok = false;
    const int kusy = scKusy->text().toInt(&ok);
    const bool platne = ok && kusy >= 0 && kusy <= kusu_pred_;
    const auto text = [platne](const QString& hodnota) { return platne ? hodnota : QStringLiteral("???"); };
    // With 10 pieces at 25.50 and 4 disposed: 6 left, 102.00 disposed and 153.00 remaining.
    lbKusyPo->setText(text(QString::number(kusu_pred_ - kusy)));
    lbVyrazenoCelkem->setText(text(format_castka(zaokrouhli_na_halere(kusy * cena_))));
    lbCelkemPo->setText(text(format_castka(zaokrouhli_na_halere((kusu_pred_ - kusy) * cena_))));
    // An empty month passes -1 so the check can report it; the document number goes through
    // cislo_z_cislic.
    const QStringList zpravy = kontrola_vyrazeni(kusu_pred_, {ok ? kusy : -1, cislo_z_cislic(scDoklad->text()), scText->text(),
                                                              scMesic->text().isEmpty() ? -1 : cislo_z_cislic(scMesic->text())});
    scChyby->setPlainText(zpravy.join(QLatin1Char('\n')));
    // Saving is possible only while the check gives no messages.
    acUlozit->setEnabled(zpravy.isEmpty());
}

void TForm60::accept()
{
    // vyrad_ddm writes both parts or neither and refuses the same values as the dialog's checks.
    const Stav vyrazeno = vyrad_ddm(dm().dbData(), id_,
                                    {scKusy->text().toInt(), scDoklad->text().toInt(), scText->text(), scMesic->text().toInt()});
    // On failure the error is shown and the dialog stays open with the typed values; only success
    // closes it as accepted.
    if (!vyrazeno) {
        QMessageBox::warning(this, QStringLiteral("Tarvel"), vyrazeno.chyba());
        return;
    }
    QDialog::accept();
}
