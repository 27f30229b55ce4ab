#pragma once
// A test with an open company: a temporary home with the installed templates, the data
// module, a new company of the current model opened as a user would, and the messages the
// data module gave the user; rows written straight into its tables.
#include "databaze_fixture.h"
#include "db/tdm.h"
#include "docasny_domov.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

class OtevrenaFirma : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dm.nacti_referencni_data().ok());
        const Stav vytvoreno = nova_firma(dm.umisteni_firmy(QStringLiteral("firma")));
        ASSERT_TRUE(vytvoreno.ok()) << vytvoreno.chyba().toStdString();
        dm.aktualni_firma = QStringLiteral("firma");
        QObject::connect(&dm, &Tdm::zprava, [this](const QString& t) { zpravy << t; });
        ASSERT_TRUE(dm.otevri_databazi()) << zpravy.join(QLatin1Char('\n')).toStdString();
        zpravy.clear();
    }

    // A row of the table with its ID from GEN1 and the given columns (the others NULL), as an
    // import writes it, committed; its ID.
    int vloz(const QString& tabulka, const QVariantMap& radek)
    {
        QSqlDatabase db = dm.dbData();
        EXPECT_TRUE(db.transaction());
        int id = 0;
        {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (GEN_ID(GEN1,1), %3) RETURNING ID")
                          .arg(tabulka, radek.keys().join(QLatin1Char(',')),
                               QStringList(radek.size(), QStringLiteral("?")).join(QLatin1Char(','))));
            for (const QVariant& h : radek)
                q.addBindValue(h);
            EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
            id = q.value(0).toInt();
        }
        EXPECT_TRUE(db.commit());
        return id;
    }

    DocasnyDomov domov{DocasnyDomov::Sablony::Se};
    Tdm dm{domov.prostredi()};
    QStringList zpravy;
};
