/*
 * Builds agenda declarations: each builder fills a fresh struct, converting names with fromLatin1
 * and captions and hints with fromUtf8, and leaves every other field at the struct's default. The
 * specialised builders start from the general one for their kind and then set only the fields that
 * make them special.
 */
#include "ui/deklarace.h"

SloupecAgendy sloupec_agendy(const char* pole, const char* titulek, int sirka, FormatSloupce format)
{
    SloupecAgendy s;
    s.pole = QString::fromLatin1(pole);
    s.titulek = QString::fromUtf8(titulek);
    s.sirka = sirka;
    s.format = format;
    return s;
}

// Takes the field by value and returns the modified copy, so it can wrap any builder call, as
// kod_s_nulami(pole_detailu(...)).
PoleDetailu kod_s_nulami(PoleDetailu pole)
{
    pole.nuly = true;
    return pole;
}

SloupecAgendy skryty_sloupec(const char* pole, const char* titulek, FormatSloupce format)
{
    // A hidden column is given width 0 and the skryty flag.
    SloupecAgendy s = sloupec_agendy(pole, titulek, 0, format);
    s.skryty = true;
    return s;
}

SloupecAgendy vypocteny_sloupec(const char* titulek, int sirka, std::function<QString(const ModelAgendy&, int radek)> vypocet)
{
    // The field name stays empty because the value comes from vypocet, not from a column of the
    // query.
    SloupecAgendy s = sloupec_agendy("", titulek, sirka);
    s.vypocet = std::move(vypocet);
    return s;
}

FiltrAgendy filtr_agendy(const char* nazev, const char* popisek, FiltrAgendy::Druh druh, const char* sloupec,
                         const char* napoveda)
{
    FiltrAgendy f;
    f.nazev = QString::fromLatin1(nazev);
    f.popisek = QString::fromUtf8(popisek);
    f.druh = druh;
    f.sloupec = QString::fromLatin1(sloupec);
    f.napoveda = QString::fromUtf8(napoveda);
    return f;
}

FiltrAgendy ciselny_filtr(const char* nazev, const char* popisek, FiltrAgendy::Druh druh, const char* sloupec,
                          const char* vychozi)
{
    FiltrAgendy f = filtr_agendy(nazev, popisek, druh, sloupec);
    // Marks the filter as numeric and keeps its default, the value at which it adds no condition.
    f.cislo = true;
    f.vychozi = QString::fromLatin1(vychozi);
    return f;
}

FiltrAgendy zaskrtavaci_filtr(const char* nazev, const char* popisek, const QString& podminka, const char* napoveda)
{
    // Has no column: the check box's effect is the condition it is given.
    FiltrAgendy f = filtr_agendy(nazev, popisek, FiltrAgendy::Druh::Zaskrtnuti, "", napoveda);
    f.podminka = podminka;
    return f;
}

FiltrAgendy volba_filtru(const char* nazev, const char* popisek, const QStringList& polozky, const QStringList& podminky)
{
    FiltrAgendy f = filtr_agendy(nazev, popisek, FiltrAgendy::Druh::Volba);
    f.polozky = polozky;
    f.podminky = podminky;
    // The first item becomes the default; with no items, value(0) gives an empty string.
    f.vychozi = polozky.value(0);
    return f;
}

PoleDetailu pole_detailu(const char* sloupec, const char* nazev, const char* popisek, PoleDetailu::Druh druh, int delka,
                         const char* napoveda)
{
    PoleDetailu p;
    p.sloupec = QString::fromLatin1(sloupec);
    p.nazev = QString::fromLatin1(nazev);
    p.popisek = QString::fromUtf8(popisek);
    p.druh = druh;
    p.delka = delka;
    p.napoveda = QString::fromUtf8(napoveda);
    return p;
}

PoleDetailu ciselne_pole(const char* sloupec, const char* nazev, const char* popisek, int cislic,
                         PoleDetailu::Prazdne prazdne, const char* vychozi, const char* napoveda)
{
    // For a whole-number field the length holds the number of digits.
    PoleDetailu p = pole_detailu(sloupec, nazev, popisek, PoleDetailu::Druh::Cele, cislic, napoveda);
    p.prazdne = prazdne;
    p.vychozi = QString::fromLatin1(vychozi);
    return p;
}

PoleDetailu nadpis(const char* nazev, const char* text)
{
    // A heading has no column, so the dialog skips it when filling and when reading values.
    return pole_detailu("", nazev, text, PoleDetailu::Druh::Nadpis);
}
