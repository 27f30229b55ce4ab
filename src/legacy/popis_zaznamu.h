#pragma once
// One description of a previous-version table bound to a record struct of ours: for each field
// its name, Paradox type and width, the member that holds it, and its column title and width
// where a grid shows it. Reading, writing, creating the table and printing a record all go
// through it, so each field is written down once and a member of the wrong kind does not compile.
#include "legacy/paradox.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <initializer_list>
#include <type_traits>
#include <variant>

template <class Z>
struct PoleZaznamu {
    using Clen = std::variant<int Z::*, double Z::*, QString Z::*, QDate Z::*, bool Z::*>;

    template <class M>
    PoleZaznamu(const char* nazev, TypPole typ, int delka, M Z::*clen_, const char* titulek_ = "", int sirka_ = 0)
        : pole{QString::fromLatin1(nazev), typ, delka}, clen(clen_), titulek(QString::fromUtf8(titulek_)), sirka(sirka_)
    {
    }

    PoleTabulky pole;
    Clen clen;
    QString titulek; // the column title where a grid shows the record
    int sirka = 0;   // that column's width in pixels; 0 leaves the grid's default
};

// A field's value as the command line prints it: dates d.M.yyyy, amounts (Mena) with a decimal
// point and two decimals, other numbers as short as exact, logical values 1 and 0.
QString text_pole(TypPole typ, const QVariant& hodnota);

template <class Z>
class PopisZaznamu {
public:
    PopisZaznamu(std::initializer_list<PoleZaznamu<Z>> pole) : pole_(pole) {}

    const QList<PoleZaznamu<Z>>& pole() const { return pole_; }

    // The fields as this program creates the table.
    QList<PoleTabulky> pole_tabulky() const
    {
        QList<PoleTabulky> vysledek;
        for (const PoleZaznamu<Z>& p : pole_)
            vysledek.append(p.pole);
        return vysledek;
    }

    // Where each described field lies in the table, which may hold them in any order and with
    // types of an older layout: all of them, or "V tabulce X chybí pole Y.".
    Vysledek<QVector<int>> indexy(const TabulkaParadoxu& tabulka) const
    {
        QStringList nazvy;
        for (const PoleZaznamu<Z>& p : pole_)
            nazvy.append(p.pole.nazev);
        return tabulka.indexy_poli(nazvy);
    }

    // The position of a member's field in the description.
    template <class M>
    int index(M Z::*clen) const
    {
        for (int i = 0; i < pole_.size(); ++i)
            if (const auto* c = std::get_if<M Z::*>(&pole_.at(i).clen); c && *c == clen)
                return i;
        Q_ASSERT(false);
        return -1;
    }

    Z precti(const RadekTabulky& radek, const QVector<int>& indexy) const
    {
        Z z;
        for (int i = 0; i < pole_.size(); ++i) {
            const int p = indexy.at(i);
            std::visit(
                [&](auto clen) {
                    using M = std::remove_cvref_t<decltype(z.*clen)>;
                    if constexpr (std::is_same_v<M, int>)
                        z.*clen = static_cast<int>(radek.cele(p));
                    else if constexpr (std::is_same_v<M, double>)
                        z.*clen = radek.cislo(p);
                    else if constexpr (std::is_same_v<M, QString>)
                        z.*clen = radek.text(p);
                    else if constexpr (std::is_same_v<M, QDate>)
                        z.*clen = radek.datum(p);
                    else
                        z.*clen = radek.logicke(p);
                },
                pole_.at(i).clen);
        }
        return z;
    }

    // A field's value; an invalid date is an empty field.
    QVariant hodnota(const Z& z, int i) const
    {
        return std::visit(
            [&](auto clen) -> QVariant {
                const auto& h = z.*clen;
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(h)>, QDate>)
                    return h.isValid() ? QVariant(h) : QVariant();
                else
                    return QVariant::fromValue(h);
            },
            pole_.at(i).clen);
    }

    // The record in a table's layout of pocet_poli fields; a field at index -1 is not stored.
    Zaznam zaznam(const Z& z, const QVector<int>& indexy, int pocet_poli) const
    {
        Zaznam vysledek(pocet_poli);
        for (int i = 0; i < pole_.size(); ++i)
            if (indexy.at(i) >= 0)
                vysledek[indexy.at(i)] = hodnota(z, i);
        return vysledek;
    }

    // "FIELD=value; FIELD=value" in the order of the description.
    QString radek_textem(const Z& z) const
    {
        QStringList casti;
        for (int i = 0; i < pole_.size(); ++i)
            casti.append(pole_.at(i).pole.nazev + QLatin1Char('=') + text_pole(pole_.at(i).pole.typ, hodnota(z, i)));
        return casti.join(QStringLiteral("; "));
    }

private:
    QList<PoleZaznamu<Z>> pole_;
};
