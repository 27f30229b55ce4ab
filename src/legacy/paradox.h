#pragma once
// Tables of the previous version (Paradox .DB files) read and written through pxlib.
// A table opened for writing keeps every change in memory until uloz(): a failure before
// then, or a table changed meanwhile by another program, leaves the file as it was. Texts are
// CP1250 on disk (CP852 when the table says so), converted and cut to the field width here,
// never by pxlib. A file that is not a Paradox table, or is damaged, gives a Czech message.
#include "core/vysledek.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

enum class TypPole { Text, Kratke, Cele, Pocitadlo, Cislo, Mena, Datum, CasovaZnacka, Logicke, Bcd, Jine };

struct PoleTabulky {
    QString nazev;
    TypPole typ = TypPole::Text;
    int delka = 0; // bytes of a text field; other kinds have a size of their own
};

// Values in field order. A null QVariant is an empty field; accepted kinds: QString (and
// QByteArray for bytes already in the table's code page), integers, double, QDate,
// QDateTime, bool.
using Zaznam = QVector<QVariant>;

class TabulkaParadoxu;

// One stored record, valid while the callback that received it runs. The getters convert
// between related kinds: cele() of a number field rounds, text() of a number writes it.
class RadekTabulky {
public:
    bool je_prazdne(int pole) const;
    QString text(int pole) const;
    qint64 cele(int pole) const;
    double cislo(int pole) const;
    QDate datum(int pole) const;
    bool logicke(int pole) const;
    QVariant hodnota(int pole) const;
    // The value as writing it back reproduces it byte for byte (texts as raw bytes).
    QVariant surova_hodnota(int pole) const;

private:
    friend class TabulkaParadoxu;
    RadekTabulky(const TabulkaParadoxu& tabulka, const char* data) : tabulka_(tabulka), data_(data) {}
    const TabulkaParadoxu& tabulka_;
    const char* data_;
};

class TabulkaParadoxu {
public:
    enum class Rezim { Cteni, Zapis };

    static Vysledek<std::unique_ptr<TabulkaParadoxu>> otevri(const QString& soubor, Rezim rezim = Rezim::Cteni);
    // A new empty table; an existing file is never replaced.
    static Stav vytvor(const QString& soubor, const QList<PoleTabulky>& pole);
    ~TabulkaParadoxu();
    TabulkaParadoxu(const TabulkaParadoxu&) = delete;
    TabulkaParadoxu& operator=(const TabulkaParadoxu&) = delete;

    QString soubor() const;
    const QList<PoleTabulky>& pole() const;
    // Field names match without regard to letter case; -1 when missing.
    int index_pole(const QString& nazev) const;
    // All the fields or "V tabulce X chybí pole Y.".
    Vysledek<QVector<int>> indexy_poli(const QStringList& nazvy) const;
    int pocet_zaznamu() const;

    // Every record in the table's order; stops when zpracuj returns false.
    Stav cti(const std::function<bool(int cislo, const RadekTabulky& radek)>& zpracuj) const;
    Vysledek<Zaznam> precti(int cislo) const;

    // Writing (Rezim::Zapis only). Record numbers after a deleted one move down by one.
    Vysledek<int> pridej(const Zaznam& zaznam);
    Stav oprav(int cislo, const Zaznam& zaznam);
    Stav smaz(int cislo);
    // Writes the changes in place; refused when the file changed on disk since it was opened.
    Stav uloz();

    struct Vnitrek;

private:
    friend class RadekTabulky;
    explicit TabulkaParadoxu(std::unique_ptr<Vnitrek> vnitrek);
    std::unique_ptr<Vnitrek> d_;
};
