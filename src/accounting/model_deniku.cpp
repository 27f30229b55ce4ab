#include "accounting/model_deniku.h"

#include "accounting/model_uctovani.h"
#include "core/cisla.h"
#include "ui/barvy.h"

VyberDeniku vyber_deniku(FiltrDeniku filtr, const QString& puvod, int davka, int doklad)
{
    switch (filtr) {
    case FiltrDeniku::VsechnyZaznamy: return {};
    case FiltrDeniku::VsechnaZauctovani: return {puvod, std::nullopt, std::nullopt};
    case FiltrDeniku::AktualniZaznam: return {puvod, davka, doklad};
    }
    return {};
}

namespace {

QString datum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString();
}

QString ano_ne(bool hodnota)
{
    return hodnota ? QStringLiteral("ANO") : QStringLiteral("ne");
}

bool je_text(int sloupec)
{
    switch (sloupec) {
    case ModelDeniku::Text:
    case ModelDeniku::Puvod:
    case ModelDeniku::A1:
    case ModelDeniku::A2:
    case ModelDeniku::A3:
    case ModelDeniku::A4:
    case ModelDeniku::DphDoklad:
    case ModelDeniku::Dic:
    case ModelDeniku::Banka:
    case ModelDeniku::KhSekce:
    case ModelDeniku::KhPomer:
    case ModelDeniku::Kh44Zdph:
        return true;
    default:
        return false;
    }
}

QVariant hodnota(const ZaznamDeniku& z, int sloupec)
{
    switch (sloupec) {
    case ModelDeniku::Pocitadlo: return z.pocitadlo;
    case ModelDeniku::Mesic: return z.mesic_zuctovani;
    case ModelDeniku::Rok: return z.rok_zuctovani;
    case ModelDeniku::Davka: return z.davka;
    case ModelDeniku::Zuctovano: return datum(z.datum_zuctovani);
    case ModelDeniku::Doklad: return z.doklad;
    case ModelDeniku::SU: return z.su;
    case ModelDeniku::AU: return z.au;
    case ModelDeniku::St: return z.st;
    case ModelDeniku::Vykon: return z.vykon;
    case ModelDeniku::MD: return format_castka(z.kcs_md);
    case ModelDeniku::DAL: return format_castka(z.kcs_dal);
    case ModelDeniku::Text: return z.text;
    case ModelDeniku::CFA: return text_cisla(z.cfa, -1, false);
    case ModelDeniku::KJ: return z.kalk_jed;
    case ModelDeniku::NJ1: return z.nj1;
    case ModelDeniku::NJ2: return z.nj2;
    case ModelDeniku::Puvod: return z.puvod;
    case ModelDeniku::Zapsano: return datum(z.datum_zapisu);
    case ModelDeniku::Vystaveno: return datum(z.datum_vystaveni);
    case ModelDeniku::Splatno: return datum(z.datum_splatnosti);
    case ModelDeniku::DodOdb: return z.dod_odb;
    case ModelDeniku::A1: return z.a1;
    case ModelDeniku::A2: return z.a2;
    case ModelDeniku::A3: return z.a3;
    case ModelDeniku::A4: return z.a4;
    case ModelDeniku::Kcs: return format_castka(z.kcs);
    case ModelDeniku::Plneni: return datum(z.datum_zdanitelneho_plneni);
    case ModelDeniku::Dph22Kod: return z.dph22_kod;
    case ModelDeniku::Dph22Kcs: return format_castka(z.dph22_kcs);
    case ModelDeniku::Dph22Zaklad: return format_castka(z.dph22_zaklad);
    case ModelDeniku::Dph5Kod: return z.dph5_kod;
    case ModelDeniku::Dph5Kcs: return format_castka(z.dph5_kcs);
    case ModelDeniku::Dph5Zaklad: return format_castka(z.dph5_zaklad);
    case ModelDeniku::DphDoklad: return z.dph_doklad;
    case ModelDeniku::Dph10Kod: return z.dph10_kod;
    case ModelDeniku::Dph10Kcs: return format_castka(z.dph10_kcs);
    case ModelDeniku::Dph10Zaklad: return format_castka(z.dph10_zaklad);
    case ModelDeniku::Dic: return z.dic;
    case ModelDeniku::Banka: return z.banka;
    case ModelDeniku::KhSekce: return z.kh_sekce;
    case ModelDeniku::DatumPd: return datum(z.datum_pd);
    case ModelDeniku::KhPredmet: return z.kh_predmet;
    case ModelDeniku::KhRezim: return z.kh_rezim;
    case ModelDeniku::KhPomer: return ano_ne(z.kh_pomer);
    case ModelDeniku::Kh44Zdph: return ano_ne(z.kh_44zdph);
    }
    return {};
}

} // namespace

int ModelDeniku::rowCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : static_cast<int>(zaznamy_.size());
}

int ModelDeniku::columnCount(const QModelIndex& rodic) const
{
    return rodic.isValid() ? 0 : pocet_sloupcu;
}

QVariant ModelDeniku::headerData(int sekce, Qt::Orientation smer, int role) const
{
    if (smer != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(sekce, smer, role);
    static const QStringList titulky = {
        QStringLiteral("#"), QStringLiteral("Měs"), QStringLiteral("Rok"), QStringLiteral("Dávka"),
        QStringLiteral("Zúčtováno"), QStringLiteral("Doklad"), QStringLiteral("SU"), QStringLiteral("AU"),
        QStringLiteral("St"), QStringLiteral("Výk"), QStringLiteral("MD"), QStringLiteral("DAL"), QStringLiteral("Text"),
        QStringLiteral("Číslo faktury"), QStringLiteral("KJ"), QStringLiteral("NJ1"), QStringLiteral("NJ2"),
        QStringLiteral("Původ"), QStringLiteral("Zapsáno"), QStringLiteral("Vystaveno"), QStringLiteral("Splatno"),
        QStringLiteral("Číslo adr."), QStringLiteral("Název"), QStringLiteral("Dodatek"), QStringLiteral("Ulice"),
        QStringLiteral("Obec"), QStringLiteral("Částka"), QStringLiteral("Plnění"), QStringLiteral("Kód1"),
        QStringLiteral("DPH1"), QStringLiteral("Základ1"), QStringLiteral("Kód2"), QStringLiteral("DPH2"),
        QStringLiteral("Základ2"), QStringLiteral("Doklad DPH"), QStringLiteral("Kod3"), QStringLiteral("DPH3"),
        QStringLiteral("Základ3"), QStringLiteral("DIČ"), QStringLiteral("Banka"), QStringLiteral("KH sekce"),
        QStringLiteral("Přijetí"), QStringLiteral("KH předmět"), QStringLiteral("KH režim"), QStringLiteral("KH poměr"),
        QStringLiteral("KH §44")};
    Q_ASSERT(titulky.size() == pocet_sloupcu);
    return titulky.value(sekce);
}

QVariant ModelDeniku::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= zaznamy_.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return hodnota(zaznamy_.at(index.row()), index.column());
    case Qt::BackgroundRole:
        if ((index.row() + 1) % 2 == 0)
            return barvy::sudy_radek;
        break;
    case Qt::TextAlignmentRole:
        if (!je_text(index.column()))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return {};
}

void ModelDeniku::nastav(QList<ZaznamDeniku> zaznamy)
{
    beginResetModel();
    zaznamy_ = std::move(zaznamy);
    endResetModel();
}
