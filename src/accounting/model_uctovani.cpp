/*
 * Backs the posting dialog's grid with an in-memory list of PolozkaUctovani, one row per line and
 * one column per Sloupec value. data() turns each line into display text, colours, bold font, row
 * striping and alignment according to the role asked for. nastav, pridej, oprav and smaz change
 * the list and send the matching reset, insert, change or remove signals, so attached views stay
 * in step.
 */
#include "accounting/model_uctovani.h"

#include "core/cisla.h"
#include "core/barvy.h"
#include "core/texty.h"

#include <QColor>
#include <QFont>

int ModelUctovani::rowCount(const QModelIndex& rodic) const
{
    // A flat table: only the invisible root has children, so a valid parent has no rows.
    // columnCount follows the same rule for columns.
    return rodic.isValid() ? 0 : static_cast<int>(polozky_.size());
}

int ModelUctovani::columnCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : pocet_sloupcu;
}

QVariant ModelUctovani::headerData(int sekce, Qt::Orientation smer, int role) const
{
    if (smer != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(sekce, smer, role);
    // The titles are in the order of the Sloupec enum, so a section number is also a column index.
    // value() gives an empty text for a section outside the list.
    static const QStringList titulky = {
        QStringLiteral("MD"), QStringLiteral("DAL"), QStringLiteral("SU"), QStringLiteral("AU"), QStringLiteral("St"),
        QStringLiteral("Vykon"), QStringLiteral("Text"), QStringLiteral("Sazba"), QStringLiteral("Základ"),
        QStringLiteral("Daň"), QStringLiteral("Kód"), QStringLiteral("Sekce"), QStringLiteral("Předmět"),
        QStringLiteral("Režim"), QStringLiteral("Poměr"), QStringLiteral("§44"), QStringLiteral("Párovací symbol"),
        QStringLiteral("KJ"), QStringLiteral("NJ1"), QStringLiteral("NJ2")};
    return titulky.value(sekce);
}

QVariant ModelUctovani::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= polozky_.size())
        return {};
    const PolozkaUctovani& p = polozky_.at(index.row());
    const int s = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (s) {
        case MD: return format_castka(p.md);
        case DAL: return format_castka(p.dal);
        case SU: return p.su;
        case AU: return p.au;
        case St: return p.st;
        case Vykon: return p.vykon;
        case Text: return p.text;
        case Sazba: return text_cisla(p.sazba, -1, false);
        case Zaklad: return format_castka(p.zaklad);
        case Dan: return format_castka(p.dan);
        case Kod: return p.kod;
        case Sekce: return p.sekce;
        case Predmet: return p.predmet;
        case Rezim: return p.rezim;
        case Pomer: return ano_ne(p.pomer);
        case Par44: return ano_ne(p.par44);
        case PS: return text_cisla(p.ps, -1, false);
        case KJ: return p.kj;
        case NJ1: return text_cisla(p.nj1, -1, false);
        case NJ2: return text_cisla(p.nj2, -1, false);
        }
        break;
    case Qt::ForegroundRole: {
        // A missing synthetic account is checked first, so an SU of 0 is drawn red rather than
        // white. Other zero amounts and codes are drawn in white text.
        if (s == SU && p.su == 0)
            return QColor(Qt::red);
        const bool nula = (s == St && p.st == 0) || (s == Vykon && p.vykon == 0) || (s == KJ && p.kj == 0)
            || (s == NJ1 && p.nj1 == 0) || (s == NJ2 && p.nj2 == 0) || (s == MD && p.md == 0) || (s == DAL && p.dal == 0);
        if (nula)
            return QColor(Qt::white);
        break;
    }
    case Qt::FontRole:
        if ((s == MD && p.md != 0) || (s == DAL && p.dal != 0)) {
            QFont pismo;
            pismo.setBold(true);
            return pismo;
        }
        break;
    case Qt::BackgroundRole:
        // Rows are counted from one, as the older grids numbered their records.
        if ((index.row() + 1) % 2 == 0)
            return QColor(barvy::sudy_radek);
        break;
    case Qt::TextAlignmentRole:
        // Every column is right-aligned except the free texts and the two yes/no columns.
        if (s != Text && s != Sekce && s != Pomer && s != Par44)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return {};
}

void ModelUctovani::nastav(QList<PolozkaUctovani> polozky)
{
    beginResetModel();
    polozky_ = std::move(polozky);
    endResetModel();
}

void ModelUctovani::pridej(const PolozkaUctovani& polozka)
{
    const int radek = static_cast<int>(polozky_.size());
    // The new row's index is the old size: with three lines, rows 3 to 3 are announced before the
    // append.
    beginInsertRows({}, radek, radek);
    polozky_.append(polozka);
    endInsertRows();
}

void ModelUctovani::oprav(int radek, const PolozkaUctovani& polozka)
{
    // An index outside the list is ignored, and no signal is sent.
    if (radek < 0 || radek >= polozky_.size())
        return;
    polozky_[radek] = polozka;
    // The whole row from MD to NJ2 is reported as changed, since any of its fields may differ.
    Q_EMIT dataChanged(index(radek, 0), index(radek, pocet_sloupcu - 1));
}

void ModelUctovani::smaz(int radek)
{
    if (radek < 0 || radek >= polozky_.size())
        return;
    beginRemoveRows({}, radek, radek);
    polozky_.removeAt(radek);
    endRemoveRows();
}
