/*
 * DetailDialog turns a list of field declarations into a form with one control per field, placed
 * in the main layout or on a tab and registered by name together with its layout. Values go in
 * through nastav, nastav_texty and nastav_vychozi, which all end in vypln: it writes the texts
 * into the controls, validates, and takes a snapshot of hodnoty() in pri_otevreni_. Values come
 * out by column through text(), texty() and hodnoty(). validuj gathers blocking messages and
 * warnings from the built-in checks and the agenda's validace_, shows them, copies them to the
 * data module and enables saving only without blocking ones. reject compares against the snapshot
 * before discarding anything.
 */
#include "ui/detail.h"

#include "core/seznamy.h"
#include "core/znaky_cp1250.h"
#include "core/cisla.h"
#include "db/tdm.h"
#include "ui/akce.h"
#include "core/barvy.h"
#include "ui/pole_data.h"
#include "ui/tfdotaz.h"
#include "ui/vzhled.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The check box of a date field that may be empty: "scPripomenout" has "cbPripomenout".
QString nazev_zaskrtnuti(const QString& nazev)
{
    // Any other name gets "Zapnuto" appended: "edDatum" gives "edDatumZapnuto".
    return nazev.startsWith(QLatin1String("sc")) ? QStringLiteral("cb") + nazev.mid(2) : nazev + QStringLiteral("Zapnuto");
}

// A message memo keeps its room while hidden, so the dialog does not change size and move
// its buttons away from under the mouse as messages come and go while one types.
void drz_misto(QWidget* memo)
{
    QSizePolicy zasady = memo->sizePolicy();
    zasady.setRetainSizeWhenHidden(true);
    memo->setSizePolicy(zasady);
}

} // namespace

void carka_pri_psani(QLineEdit* pole)
{
    // Reacts only to the user's typing; setText does not emit textEdited, so the replacement does
    // not call itself again.
    QObject::connect(pole, &QLineEdit::textEdited, pole, [pole](const QString& text) {
        const QString s_carkou = desetinna_carka(text);
        // When nothing changes the text is left alone, so the cursor does not move.
        if (s_carkou == text)
            return;
        const int pozice = pole->cursorPosition();
        pole->setText(s_carkou);
        // setText puts the cursor at the end, so it is put back where it was.
        pole->setCursorPosition(pozice);
    });
}

QLineEdit* pole_meze(QWidget* rodic, const QString& nazev, int nejvys)
{
    auto* pole = new QLineEdit(rodic);
    pole->setObjectName(nazev);
    // Accepts integers from 0 to nejvys; the validator is parented to the edit.
    pole->setValidator(new QIntValidator(0, nejvys, pole));
    return pole;
}

std::optional<int> mez_pole(const QLineEdit* pole)
{
    const QString text = pole->text().trimmed();
    // A blank or whitespace-only edit means no limit; anything else is read with toInt.
    return text.isEmpty() ? std::nullopt : std::optional<int>(text.toInt());
}

DetailDialog::DetailDialog(const QString& trida, const QString& titulek, QList<PoleDetailu> pole, Validace validace,
                           QWidget* rodic)
    : QDialog(rodic), pole_(std::move(pole)), validace_(std::move(validace))
{
    // The object name is the class text without its first character.
    setObjectName(trida.mid(1));
    setWindowTitle(titulek);
    auto* formular = new QFormLayout;
    // The tab widget is created only with the first field that names a tab. Each distinct tab name
    // gets one page, in the order the names first appear.
    QTabWidget* pcZalozky = nullptr;
    QMap<QString, QFormLayout*> zalozky;
    QString prvni_v_radku; // the field whose row a field "vedle" joins
    for (const PoleDetailu& p : pole_) {
        QFormLayout* cil = formular;
        if (!p.zalozka.isEmpty()) {
            if (!pcZalozky) {
                pcZalozky = new QTabWidget(this);
                pcZalozky->setObjectName(QStringLiteral("pcZalozky"));
            }
            cil = zalozky.value(p.zalozka);
            if (!cil) {
                auto* stranka = new QWidget(pcZalozky);
                cil = new QFormLayout(stranka);
                pcZalozky->addTab(stranka, p.zalozka);
                zalozky.insert(p.zalozka, cil);
            }
        }
        // A field marked vedle that has an earlier row joins that row with its own caption through
        // pridej_vedle. Otherwise the field starts a new row and becomes the one later vedle
        // fields join. Headings and check boxes do not come through here, so neither becomes that
        // row.
        const auto pridej_radek = [&](QWidget* ovladac) {
            if (p.vedle && !prvni_v_radku.isEmpty()) {
                auto* dvojice = new QWidget(this);
                auto* vedle = new QHBoxLayout(dvojice);
                vedle->setContentsMargins(8, 0, 0, 0);
                auto* popisek = new QLabel(p.popisek, dvojice);
                popisek->setBuddy(ovladac);
                vedle->addWidget(popisek);
                vedle->addWidget(ovladac);
                pridej_vedle(prvni_v_radku, dvojice);
                return;
            }
            prvni_v_radku = p.nazev;
            // With no caption the control spans the whole row.
            if (p.popisek.isEmpty()) {
                cil->addRow(ovladac);
                return;
            }
            auto* popisek = new QLabel(p.popisek, this);
            popisek->setBuddy(ovladac);
            if (!p.napoveda_popisku.isEmpty())
                popisek->setToolTip(p.napoveda_popisku);
            cil->addRow(popisek, ovladac);
        };
        QWidget* ovladac = nullptr;
        switch (p.druh) {
        case PoleDetailu::Druh::Nadpis: {
            auto* radek = new QLabel(p.popisek, this);
            radek->setWordWrap(true);
            // The heading is registered as a control too, so ukaz_pole can hide its row.
            ovladac = radek;
            cil->addRow(radek);
            break;
        }
        case PoleDetailu::Druh::Zaskrtavatko: {
            auto* box = new QCheckBox(p.popisek, this);
            if (p.validovat)
                connect(box, &QCheckBox::toggled, this, &DetailDialog::validuj);
            ovladac = box;
            // The check box carries its own caption, so the label column stays empty.
            cil->addRow(QString(), box);
            break;
        }
        case PoleDetailu::Druh::Volba: {
            auto* seznam = new QComboBox(this);
            seznam->addItems(p.polozky);
            if (p.validovat)
                connect(seznam, &QComboBox::currentIndexChanged, this, &DetailDialog::validuj);
            ovladac = seznam;
            pridej_radek(seznam);
            break;
        }
        case PoleDetailu::Druh::Datum: {
            auto* datum = new PoleData(this);
            // A new date starts at the working date until vypln sets it.
            datum->setDate(pracovni_datum());
            // Every date is checked, so an impossible one is refused with its message.
            connect(datum, &QLineEdit::textChanged, this, &DetailDialog::validuj);
            ovladac = datum;
            if (!p.volitelne) {
                pridej_radek(datum);
                break;
            }
            // An optional date is a check box and the date edit in one row widget. The edit stays
            // disabled until the box is checked, and text() gives an empty string while the box is
            // unchecked.
            auto* radek = new QWidget(this);
            auto* vedle = new QHBoxLayout(radek);
            vedle->setContentsMargins(0, 0, 0, 0);
            auto* box = new QCheckBox(radek);
            box->setObjectName(nazev_zaskrtnuti(p.nazev));
            datum->setParent(radek);
            datum->setEnabled(false);
            connect(box, &QCheckBox::toggled, datum, &QWidget::setEnabled);
            if (p.validovat)
                connect(box, &QCheckBox::toggled, this, &DetailDialog::validuj);
            if (!p.napoveda.isEmpty())
                box->setToolTip(p.napoveda);
            vedle->addWidget(box);
            vedle->addWidget(datum, 1);
            pridej_radek(radek);
            break;
        }
        case PoleDetailu::Druh::Memo: {
            auto* memo = new QPlainTextEdit(this);
            memo->setTabChangesFocus(true);
            if (p.delka > 0)
                // Cut what goes over the column's length, as an edit's limit does.
                connect(memo, &QPlainTextEdit::textChanged, memo, [memo, delka = p.delka] {
                    const QString text = memo->toPlainText();
                    if (text.size() <= delka)
                        return;
                    // The cursor is clamped to the cut length. Example: with delka 10, pasting 15
                    // characters with the cursor at 15 leaves 10 characters and the cursor at 10.
                    // The textChanged emitted by setPlainText then finds the size within the limit
                    // and returns.
                    const int pozice = qMin(memo->textCursor().position(), delka);
                    memo->setPlainText(text.left(delka));
                    QTextCursor kurzor = memo->textCursor();
                    kurzor.setPosition(pozice);
                    memo->setTextCursor(kurzor);
                });
            if (p.validovat)
                connect(memo, &QPlainTextEdit::textChanged, this, &DetailDialog::validuj);
            ovladac = memo;
            pridej_radek(memo);
            break;
        }
        default: {
            auto* radek = new QLineEdit(this);
            // Only plain text gets a length limit; other kinds are shaped by the pattern from
            // vzor_pole.
            if (p.delka > 0 && p.druh == PoleDetailu::Druh::Text)
                radek->setMaxLength(p.delka);
            if (const QString vzor = vzor_pole(p); !vzor.isEmpty())
                radek->setValidator(new QRegularExpressionValidator(QRegularExpression(vzor), radek));
            if (p.druh == PoleDetailu::Druh::Desetinne)
                carka_pri_psani(radek);
            if (p.velka_pismena)
                connect(radek, &QLineEdit::textEdited, radek, [radek](const QString& text) {
                    const QString velke = text.toUpper();
                    if (velke == text)
                        return;
                    const int pozice = radek->cursorPosition();
                    radek->setText(velke);
                    radek->setCursorPosition(pozice);
                });
            if (p.validovat)
                connect(radek, &QLineEdit::textChanged, this, &DetailDialog::validuj);
            ovladac = radek;
            pridej_radek(radek);
            break;
        }
        }
        // Set after the switch so every kind gets its name. For an optional date the name goes to
        // the date edit, not to its row widget.
        ovladac->setObjectName(p.nazev);
        if (!p.napoveda.isEmpty())
            ovladac->setToolTip(p.napoveda);
        // QMap::insert replaces an earlier entry, so a repeated name keeps only the last control
        // and its layout.
        ovladace_.insert(p.nazev, ovladac);
        formulare_.insert(p.nazev, cil);
    }

    // The single message memo serves both kinds of message until oddel_varovani splits them;
    // validuj sets its colour.
    scChyby = new QPlainTextEdit(this);
    scChyby->setObjectName(QStringLiteral("scChyby"));
    scChyby->setReadOnly(true);
    scChyby->setMaximumHeight(70);
    scChyby->setFocusPolicy(Qt::NoFocus);
    drz_misto(scChyby);

    // The save action runs validuj before it decides whether to accept.
    std::tie(acUlozit, acZpet) = akce_ulozit_zpet(this, [this] { validuj(); });

    pnUlozit = new QWidget(this);
    pnUlozit->setObjectName(QStringLiteral("pnUlozit"));
    auto* tlacitka = new QHBoxLayout(pnUlozit);
    tlacitka->addWidget(scChyby, 1);
    tlacitka->addWidget(tlacitko_akce(acUlozit, pnUlozit, QSize(110, 36)));
    tlacitka->addWidget(tlacitko_akce(acZpet, pnUlozit, QSize(110, 36)));

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(formular);
    if (pcZalozky)
        rozlozeni->addWidget(pcZalozky);
    rozlozeni->addWidget(pnUlozit);
    rozlozeni->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border
    // A snapshot taken at construction, so a dialog that has not been filled counts as unchanged.
    pri_otevreni_ = hodnoty();
}

QDate pracovni_datum()
{
    // The data module's accounting date when the module exists and the date is valid; otherwise
    // today. The instance is checked before dm() is called.
    return Tdm::instance() && dm().ucetni_datum.isValid() ? dm().ucetni_datum : QDate::currentDate();
}

QWidget* DetailDialog::pole(const QString& nazev) const
{
    // An unknown name gives nullptr, which every caller here checks or casts safely.
    return ovladace_.value(nazev);
}

QString DetailDialog::text(const QString& nazev) const
{
    QWidget* ovladac = pole(nazev);
    // Checked before QLineEdit because a date field is a QLineEdit too and would otherwise be read
    // as plain text.
    if (auto* datum = qobject_cast<PoleData*>(ovladac)) {
        const auto* box = findChild<QCheckBox*>(nazev_zaskrtnuti(nazev));
        // An unchecked optional date gives an empty text; a date without a check box is always
        // read.
        return box && !box->isChecked() ? QString() : datum->text();
    }
    if (auto* radek = qobject_cast<QLineEdit*>(ovladac))
        return radek->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(ovladac))
        return memo->toPlainText();
    if (auto* box = qobject_cast<QCheckBox*>(ovladac))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // The combo's index is mapped to the declared stored value. Index -1, or an index beyond
    // hodnoty, gives an empty text.
    if (auto* seznam = qobject_cast<QComboBox*>(ovladac))
        for (const PoleDetailu& p : pole_)
            if (p.nazev == nazev)
                return p.hodnoty.value(seznam->currentIndex());
    return {};
}

void DetailDialog::nastav(const QVariantMap& zaznam)
{
    // Each column's value is turned into its shown text by text_hodnoty. The record is kept in
    // puvodni_, and a combo whose value is not found falls back to the first item.
    QHash<QString, QString> texty;
    for (const PoleDetailu& p : pole_)
        if (!p.sloupec.isEmpty())
            texty.insert(p.sloupec, text_hodnoty(p, zaznam.value(p.sloupec)));
    puvodni_ = zaznam;
    vypln(texty, false);
}

QHash<QString, QString> DetailDialog::texty() const
{
    QHash<QString, QString> vysledek;
    for (const PoleDetailu& p : pole_)
        if (!p.sloupec.isEmpty())
            vysledek.insert(p.sloupec, text(p.nazev));
    return vysledek;
}

void DetailDialog::nastav_texty(const QHash<QString, QString>& texty)
{
    // The texts are already in shown form, so no record is kept. bez_volby lets an empty combo
    // text leave the combo without a selection.
    puvodni_.clear();
    vypln(texty, true);
}

void DetailDialog::vypln(const QHash<QString, QString>& texty, bool bez_volby)
{
    for (const PoleDetailu& p : pole_) {
        if (p.sloupec.isEmpty())
            continue;
        // A column missing from texty is filled as empty.
        const QString text = texty.value(p.sloupec);
        QWidget* ovladac = pole(p.nazev);
        if (auto* datum = qobject_cast<PoleData*>(ovladac)) {
            // An empty date shows the working date, unchecked where the field may be empty.
            const QDate den = datum_pole(text);
            datum->setDate(den.isValid() ? den : pracovni_datum());
            if (auto* zapnuto = findChild<QCheckBox*>(nazev_zaskrtnuti(p.nazev)))
                zapnuto->setChecked(den.isValid());
        } else if (auto* radek = qobject_cast<QLineEdit*>(ovladac))
            radek->setText(text);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(ovladac))
            memo->setPlainText(text);
        else if (auto* box = qobject_cast<QCheckBox*>(ovladac))
            box->setChecked(text == QLatin1String("1"));
        else if (auto* seznam = qobject_cast<QComboBox*>(ovladac)) {
            // Example: without bez_volby an unknown text gives indexOf -1, which qMax turns into
            // 0, the first item. With bez_volby an empty or unknown text stays -1, which leaves no
            // selection.
            const int index = text.isEmpty() && bez_volby ? -1 : int(p.hodnoty.indexOf(text));
            seznam->setCurrentIndex(bez_volby ? index : qMax(0, index));
        }
    }
    // Validation runs before the snapshot, and the snapshot is taken after filling, so the loaded
    // values count as unchanged for zmeneno and reject.
    validuj();
    pri_otevreni_ = hodnoty();
}

void DetailDialog::ukaz_pole(const QString& nazev, bool viditelne)
{
    QFormLayout* formular = formulare_.value(nazev);
    // The row holds the field itself or the widget it was put into with its neighbours.
    for (QWidget* w = pole(nazev); w && formular; w = w->parentWidget()) {
        int radek = -1;
        QFormLayout::ItemRole role;
        formular->getWidgetPosition(w, &radek, &role);
        // The first ancestor the layout knows gives the row, and its label is shown or hidden with
        // it. A name with no row found changes nothing.
        if (radek >= 0) {
            formular->setRowVisible(radek, viditelne);
            return;
        }
    }
}

void DetailDialog::nastav_vychozi()
{
    QVariantMap vychozi;
    for (const PoleDetailu& p : pole_)
        if (!p.sloupec.isEmpty())
            vychozi.insert(p.sloupec, p.vychozi);
    nastav(vychozi);
    // Cleared afterwards, so a new record has no original record behind it.
    puvodni_.clear();
}

bool DetailDialog::zmeneno() const
{
    // Compares the stored values, not the shown texts, with the snapshot from the last filling.
    return hodnoty() != pri_otevreni_;
}

void DetailDialog::reject()
{
    // Esc is pressed by habit; work typed into the card is not thrown away without asking.
    if (zmeneno() && !dotaz(QStringLiteral("Zahodit provedené změny?"), this))
        return;
    // Esc and the Zpět action both arrive here through the action's connection to reject.
    QDialog::reject();
}

QVariantMap DetailDialog::hodnoty() const
{
    QVariantMap vysledek;
    for (const PoleDetailu& p : pole_)
        if (!p.sloupec.isEmpty())
            vysledek.insert(p.sloupec, ulozena_hodnota(p, text(p.nazev)));
    return vysledek;
}

void DetailDialog::validuj()
{
    QStringList blokujici, varovani;
    for (const PoleDetailu& p : pole_)
        if (p.druh == PoleDetailu::Druh::Datum) {
            const QString datum = text(p.nazev).trimmed();
            if (datum.isEmpty() && !p.volitelne)
                blokujici << QStringLiteral("%1: datum musí být zadáno.").arg(p.popisek);
            else if (!datum.isEmpty() && !datum_pole(datum).isValid())
                blokujici << QStringLiteral("%1: datum „%2“ neexistuje.").arg(p.popisek, datum);
        } else if (p.druh == PoleDetailu::Druh::Text || p.druh == PoleDetailu::Druh::Memo) {
            // Said while typing, by the field's caption; the write would refuse it anyway.
            const QString popisek = p.popisek.isEmpty() ? p.zalozka : p.popisek;
            if (const QString chyba = kontrola_cp1250(popisek, text(p.nazev)); !chyba.isEmpty())
                blokujici << chyba;
        }
    if (validace_)
        validace_(*this, blokujici, varovani);
    if (Tdm::instance()) {
        // The lists are copied to the data module only when it exists.
        dm().chyby_nepropustne = blokujici;
        dm().chyby_propustne = varovani;
    }
    if (scChybyNepropustne) {
        scChybyNepropustne->setPlainText(blokujici.join(QLatin1Char('\n')));
        scChybyNepropustne->setVisible(!blokujici.isEmpty());
        scChybyPropustne->setPlainText(varovani.join(QLatin1Char('\n')));
        scChybyPropustne->setVisible(!varovani.isEmpty());
    } else {
        // With a single memo, blocking messages come first. The memo is green when there are only
        // warnings and red when any message blocks.
        scChyby->setPlainText((blokujici + varovani).join(QLatin1Char('\n')));
        QPalette paleta = scChyby->palette();
        paleta.setColor(QPalette::Text, blokujici.isEmpty() ? barvy::jen_varovani : barvy::blokujici);
        scChyby->setPalette(paleta);
        scChyby->setVisible(!blokujici.isEmpty() || !varovani.isEmpty());
    }
    // Only blocking messages disable saving; warnings never do.
    acUlozit->setEnabled(blokujici.isEmpty());
}

void DetailDialog::oddel_varovani()
{
    // A second call does nothing, because the two memos already exist.
    if (scChybyNepropustne)
        return;
    const auto pamet = [this](const char* nazev, const char* napoveda) {
        auto* memo = new QPlainTextEdit(pnUlozit);
        memo->setObjectName(QString::fromLatin1(nazev));
        memo->setToolTip(QString::fromUtf8(napoveda));
        memo->setReadOnly(true);
        memo->setMaximumHeight(70);
        memo->setFocusPolicy(Qt::NoFocus);
        drz_misto(memo);
        memo->hide();
        return memo;
    };
    scChybyNepropustne = pamet("scChybyNepropustne", "Nepropustné chyby. Záznamu nepůjde uložit.");
    scChybyPropustne = pamet("scChybyPropustne", "Propustné chyby, které nebrání uložení záznamu.");
    // Relies on pnUlozit's layout being the QHBoxLayout made in the constructor.
    auto* tlacitka = static_cast<QHBoxLayout*>(pnUlozit->layout());
    tlacitka->insertWidget(0, scChybyPropustne, 1);
    // Both memos are inserted at position 0, so the order becomes blocking messages, warnings,
    // then the buttons.
    tlacitka->insertWidget(0, scChybyNepropustne, 1);
    tlacitka->removeWidget(scChyby);
    scChyby->hide();
    // Run at once so the new memos show the current messages.
    validuj();
}

void DetailDialog::pridej_vedle(const QString& nazev, QWidget* obsah)
{
    QWidget* ovladac = pole(nazev);
    QFormLayout* formular = formulare_.value(nazev);
    // An unknown name, or one without a layout, adds nothing.
    if (!ovladac || !formular)
        return;
    const QString nazev_radku = QStringLiteral("rd") + nazev;
    // After the first call the control sits in its "rd" holder, so later neighbours are appended
    // to that holder.
    if (ovladac->parentWidget() && ovladac->parentWidget()->objectName() == nazev_radku) {
        static_cast<QHBoxLayout*>(ovladac->parentWidget()->layout())->addWidget(obsah);
        return;
    }
    int radek = -1;
    QFormLayout::ItemRole role;
    formular->getWidgetPosition(ovladac, &radek, &role);
    // A control that is not directly in the layout has no row, and nothing is added.
    if (radek < 0)
        return;
    auto* nositel = new QWidget(this);
    nositel->setObjectName(nazev_radku);
    auto* vedle = new QHBoxLayout(nositel);
    vedle->setContentsMargins(0, 0, 0, 0);
    // The control is moved into the holder, which takes its row and role, so any label of the row
    // stays in place.
    formular->removeWidget(ovladac);
    vedle->addWidget(ovladac, 1);
    vedle->addWidget(obsah);
    formular->setWidget(radek, role, nositel);
}

void DetailDialog::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    // The look is applied and messages are computed every time the dialog is shown. When editing,
    // the focus then goes to the field the agenda names for that, if it exists.
    uprav_vzhled(this);
    validuj();
    if (Tag == Opravit && !pole_pri_oprave.isEmpty())
        if (QWidget* ovladac = pole(pole_pri_oprave))
            ovladac->setFocus();
}
