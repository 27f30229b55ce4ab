/*
 * Builds the issued-invoice dialog on top of the shared DialogDruhuFaktury and adds two tabs: the
 * delivery address, placed after the address tab, and the texts printed before and after the
 * items, placed after the items tab. nastav keeps the whole invoice and fills the added fields
 * inside the callback it hands to nastav_spolecne. faktura() starts from that kept copy, takes the
 * shared fields, lays the address and texts over them and recalculates the sums with the chosen
 * rounding. zkontroluj rebuilds the invoice so it can mark the texts tab before it runs the shared
 * checks.
 */
#include "invoicing/tform56.h"

#include "core/cisla.h"
#include "invoicing/tform102.h"
#include "ui/vzhled.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

TForm56::TForm56(const NastaveniFaktur& nastaveni, QWidget* rodic)
    : DialogDruhuFaktury({QStringLiteral("Form56"), QStringLiteral("Detail faktury vydané"), QStringLiteral("Číslo"),
                     QStringLiteral("Vystavení"), QStringLiteral("odběratele"), QStringLiteral("fv_pol_mj"),
                     {QString(), QStringLiteral("PDP"), QStringLiteral("Záloha")}, QStringLiteral("Smazat položku faktury?"),
                     true, true},
                    nastaveni, rodic)
{
    scDAdrNazev = pole_faktury(this, "scDAdrNazev", 60);
    scDAdrKontakt = pole_faktury(this, "scDAdrKontakt", 40);
    scDAdrUlice = pole_faktury(this, "scDAdrUlice", 40);
    scDAdrPsc = pole_faktury(this, "scDAdrPsc", 5, "[0-9]*");
    scDAdrMesto = pole_faktury(this, "scDAdrMesto", 40);
    auto* dodaci = new QFormLayout;
    dodaci->addRow(QStringLiteral("Název"), scDAdrNazev);
    dodaci->addRow(QStringLiteral("Kontakt"), scDAdrKontakt);
    dodaci->addRow(QStringLiteral("Ulice"), scDAdrUlice);
    // The postcode and town share one form row. The stretch factors 1 and 4 give the town four
    // times the postcode's share of any spare width.
    auto* dobec = new QHBoxLayout;
    dobec->addWidget(scDAdrPsc, 1);
    dobec->addWidget(scDAdrMesto, 4);
    dodaci->addRow(QStringLiteral("PSČ, obec"), dobec);
    // The new tab goes right after the address tab. If zalozka_adresy_ were not in pcZalozky,
    // indexOf would return -1 and the tab would be inserted at position 0.
    pcZalozky->insertTab(pcZalozky->indexOf(zalozka_adresy_) + 1, stranka_faktury(this, dodaci),
                         QStringLiteral("     Dodací adresa     "));

    scText1 = memo_faktury(this, "scText1");
    scText2 = memo_faktury(this, "scText2");
    auto* texty = new QFormLayout;
    texty->addRow(QStringLiteral("Text před položkami"), scText1);
    texty->addRow(QStringLiteral("Text za položkami"), scText2);
    // Kept in a member so that zkontroluj can find this tab again and change its caption.
    zalozka_textu_ = stranka_faktury(this, texty);
    pcZalozky->insertTab(pcZalozky->indexOf(zalozka_polozek_) + 1, zalozka_textu_, QStringLiteral("     Texty     "));
    // Makes the items tab the one shown when the dialog opens, whatever the inserts above left
    // current.
    pcZalozky->setCurrentWidget(zalozka_polozek_);

    for (QObject* pole : std::initializer_list<QObject*>{scDAdrNazev, scDAdrKontakt, scDAdrUlice, scDAdrPsc, scDAdrMesto,
                                                         scText1, scText2})
        sleduj(pole);
    uprav_vzhled(this);
}

void TForm56::nastav(const FakturaVydana& f)
{
    // The full invoice is kept so that faktura() can return the fields this dialog has no widget
    // for.
    faktura_ = f;
    nastav_spolecne(f, [&] {
        const std::pair<QLineEdit*, QString> texty[] = {{scDAdrNazev, f.dadr_nazev},
                                                        {scDAdrKontakt, f.dadr_kontakt},
                                                        {scDAdrUlice, f.dadr_ulice},
                                                        {scDAdrPsc, f.dadr_psc},
                                                        {scDAdrMesto, f.dadr_mesto}};
        for (const auto& [edit, text] : texty)
            edit->setText(text);
        scText1->setPlainText(f.text1);
        scText2->setPlainText(f.text2);
        // The stored rounding choice is used directly as the combo index, so it must match the
        // order of scZaokrouhlit's items.
        scZaokrouhlit->setCurrentIndex(f.soucty.zaokrouhlit);
    });
}

FakturaVydana TForm56::faktura() const
{
    // Starting from the kept copy carries over every field the form does not show. The shared
    // fields come next and this dialog's own fields come last.
    FakturaVydana f = faktura_;
    prevezmi_spolecne(f);
    f.dadr_nazev = scDAdrNazev->text();
    f.dadr_kontakt = scDAdrKontakt->text();
    f.dadr_ulice = scDAdrUlice->text();
    f.dadr_psc = scDAdrPsc->text();
    f.dadr_mesto = scDAdrMesto->text();
    f.text1 = scText1->toPlainText();
    f.text2 = scText2->toPlainText();
    // The recalculation runs after every field is in place, so the sums follow the items and the
    // rounding chosen at this moment.
    prepocitej_fakturu(f, scZaokrouhlit->currentIndex());
    return f;
}

SouctyDokladu TForm56::zkontroluj(QStringList& blokujici, QStringList& varovani)
{
    // The whole invoice is built here only to compare its two texts with the defaults.
    const FakturaVydana f = faktura();
    // An asterisk marks the tab when either text differs from the default texts in the settings.
    // Both captions are 15 characters long, so the tab keeps its width.
    pcZalozky->setTabText(pcZalozky->indexOf(zalozka_textu_), f.text1 != nastaveni_.text1 || f.text2 != nastaveni_.text2
                                                                  ? QStringLiteral("   * Texty     ")
                                                                  : QStringLiteral("     Texty     "));
    return DialogDruhuFaktury::zkontroluj(blokujici, varovani);
}

TForm102* TForm56::dialog_polozky()
{
    // The item dialog gets the VAT rates from the settings, with this dialog as its parent.
    return new TForm102(nastaveni_.sazby, this);
}
