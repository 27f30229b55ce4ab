#pragma once
// Runs a list's query with its filters set as a test case sets them and gives one column of
// the rows found, in the list's order, joined by spaces.
#include "core/filtr.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

inline QString hledej_v_seznamu(const QSqlDatabase& db, const QString& select, const QList<FiltrAgendy>& filtry,
                                const QString& razeni, const QString& sloupec,
                                const std::function<void(StavFiltru&)>& nastav)
{
    StavFiltru stav;
    for (const FiltrAgendy& f : filtry)
        stav.hodnoty << HodnotaFiltru{f.vychozi, false, f.druh == FiltrAgendy::Druh::Volba ? 0 : -1};
    nastav(stav);
    const SqlPrikaz p = prikaz_filtru(select, filtry, stav, razeni);
    QSqlQuery q(db);
    EXPECT_TRUE(q.prepare(p.text)) << p.text.toStdString();
    for (const QVariant& h : p.hodnoty)
        q.addBindValue(h);
    EXPECT_TRUE(q.exec()) << p.text.toStdString();
    QStringList nalezene;
    while (q.next())
        nalezene << q.value(sloupec).toString();
    return nalezene.join(QLatin1Char(' '));
}

// The position of the filter of that name.
inline qsizetype index_filtru(const QList<FiltrAgendy>& filtry, const char* nazev)
{
    for (qsizetype i = 0; i < filtry.size(); ++i)
        if (filtry[i].nazev == QLatin1String(nazev))
            return i;
    ADD_FAILURE() << nazev;
    return 0;
}
