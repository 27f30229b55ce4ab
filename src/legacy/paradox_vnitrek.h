#pragma once
// What an open Paradox table holds behind TabulkaParadoxu, shared by the files that make up the
// table: opening and saving, the header and block-chain checks, the field conversion.
#include "legacy/kodova_stranka.h"
#include "legacy/paradox.h"
#include "legacy/strankovy_proud.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QStringList>

namespace paradox {

struct PoleVnitrni {
    PoleTabulky popis;
    int posun = 0;
    int typ_px = 0;
};

struct Blok {
    int cislo;
    int pocet;
};

inline QString jmeno(const QString& soubor)
{
    return QFileInfo(soubor).fileName();
}

} // namespace paradox

struct TabulkaParadoxu::Vnitrek {
    QString soubor;
    Rezim rezim = Rezim::Cteni;
    QStringList chyby_pxlib;
    paradox::Proud proud;
    pxdoc_t* doc = nullptr;
    QList<PoleTabulky> pole;
    QVector<paradox::PoleVnitrni> pole_px;
    QHash<QString, int> podle_jmena;
    int delka_zaznamu = 0;
    int delka_hlavicky = 0;
    int velikost_bloku = 0;
    QVector<paradox::Blok> bloky;
    const paradox::KodovaStranka* stranka = nullptr;
    bool zmeneno = false;
    bool ulozeno = false;
    qint64 velikost_pri_otevreni = 0;
    QDateTime cas_pri_otevreni;
    QByteArray puvodni_hlavicka;
    mutable QVector<QPair<QByteArray, QString>> posledni_texty;

    ~Vnitrek()
    {
        if (doc)
            PX_delete(doc);
    }

    QString podrobnosti() const
    {
        return chyby_pxlib.isEmpty() ? QString() : QStringLiteral(" (") + chyby_pxlib.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
};
