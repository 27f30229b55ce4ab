#pragma once
// An open company for the tests of the invoice forms: rows read back as the database holds
// them, and a field typed over as a user does.
#include "otevrena_firma.h"
#include "uzivatel.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

class FormularFaktur : public OtevrenaFirma {
protected:
    // Every value of every row, in order; amounts to the haléř.
    QVariantList radky(const QString& sql)
    {
        QVariantList vysledek;
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // A DECIMAL arrives as a double of the nearest binary value.
                vysledek << (q.isNull(i) ? QVariant()
                                         : v.metaType().id() == QMetaType::Double ? QVariant(qRound64(v.toDouble() * 100) / 100.0)
                                                                                  : v);
            }
        return vysledek;
    }

    static void prepis(QLineEdit* pole, const QString& text)
    {
        pole->selectAll();
        pole->del();
        napis(pole, text);
    }
};
