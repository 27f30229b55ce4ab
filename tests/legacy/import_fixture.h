#pragma once
// A company with a small previous-version folder beside it, for tests of the import: runs the
// chosen steps and reads back what they wrote (a row by column names, a whole table without
// its IDs so two runs can be compared, the summary of one step), and checks that a step with a
// spoiled source changes nothing while the steps around it are written.
#include "legacy/import_kroky.h"
#include "otevrena_firma.h"
#include "slozka_t7.h"

#include <QDir>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>

class ImportSlozky : public OtevrenaFirma {
protected:
    void SetUp() override
    {
        OtevrenaFirma::SetUp();
        ASSERT_TRUE(slozka.isValid());
        const Stav vytvoreno = vytvor_slozku_t7(slozka.path(), obsah_slozky);
        ASSERT_TRUE(vytvoreno.ok()) << vytvoreno.chyba().toStdString();
    }

    QList<SouhrnKroku> importuj_kroky(const QList<const KrokImportu*>& kroky, const PrubehImportu& prubeh = {})
    {
        return importuj(dm.dbData(), slozka.path(), kroky, kontext, prubeh);
    }
    QList<SouhrnKroku> importuj_kroky(const QList<int>& cisla)
    {
        QList<const KrokImportu*> kroky;
        for (int c : cisla) {
            if (const KrokImportu* k = krok_importu(c))
                kroky << k;
            else
                ADD_FAILURE() << "krok " << c << " není deklarován";
        }
        return importuj_kroky(kroky);
    }

    // The first row the query gives, by column name.
    QVariantMap radek(const QString& sql)
    {
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        QVariantMap r;
        const QSqlRecord sloupce = q.record(); // the driver asks the database each time
        if (q.next())
            for (int i = 0; i < sloupce.count(); ++i)
                r[sloupce.fieldName(i)] = q.value(i);
        return r;
    }
    int pocet(const QString& tabulka)
    {
        return radek(QStringLiteral("SELECT COUNT(*) AS N FROM ") + tabulka)[QStringLiteral("N")].toInt();
    }

    // Every row but its ID, sorted.
    QStringList obsah_tabulky(const QString& tabulka)
    {
        QSqlQuery q(dm.dbData());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + tabulka));
        QStringList radky;
        const QSqlRecord sloupce = q.record();
        while (q.next()) {
            QStringList hodnoty;
            for (int i = 0; i < sloupce.count(); ++i)
                if (sloupce.fieldName(i) != QLatin1String("ID"))
                    hodnoty << q.value(i).toString();
            radky << hodnoty.join(QLatin1Char('|'));
        }
        radky.sort();
        return radky;
    }

    static const SouhrnKroku& souhrn(const QList<SouhrnKroku>& souhrny, int cislo)
    {
        static const SouhrnKroku zadny;
        for (const SouhrnKroku& s : souhrny)
            if (s.cislo == cislo)
                return s;
        ADD_FAILURE() << "krok " << cislo << " neběžel";
        return zadny;
    }

    // A source spoiled by `poskod`, its step run between two whole ones: the step ends as `stav`
    // with a message naming `zprava`, its table keeps the one row it held, and the steps before
    // and after it are written all the same. The folder is made whole again afterwards.
    struct ZkazenyZdroj {
        const char* nazev;
        int krok;
        const char* tabulka;
        const char* sloupec; // of the row the table holds before
        std::function<void(const QString& slozka)> poskod;
        StavKroku stav;
        const char* zprava;
    };
    void over_zkazeny_zdroj(const ZkazenyZdroj& p, int pred, int po)
    {
        SCOPED_TRACE(p.nazev);
        const QString tabulka = QString::fromLatin1(p.tabulka);
        ASSERT_TRUE(proved(dm.dbData(), QStringLiteral("DELETE FROM ") + tabulka).isEmpty());
        vloz(tabulka, {{QString::fromLatin1(p.sloupec), 99}});
        const QStringList drive = obsah_tabulky(tabulka);
        for (int c : {pred, po})
            ASSERT_TRUE(proved(dm.dbData(), QStringLiteral("DELETE FROM ") + krok_importu(c)->cil.nazev).isEmpty());

        p.poskod(slozka.path());
        const auto souhrny = importuj_kroky(QList<int>{pred, p.krok, po});
        ASSERT_EQ(souhrny.size(), 3);
        const SouhrnKroku& s = souhrn(souhrny, p.krok);
        EXPECT_EQ(s.stav, p.stav);
        EXPECT_EQ(s.zapsano, 0);
        EXPECT_TRUE(s.chyba.contains(QString::fromUtf8(p.zprava))) << s.chyba.toStdString();
        EXPECT_TRUE(s.chyba.contains(QStringLiteral("zůstala beze změny"))) << s.chyba.toStdString();
        EXPECT_EQ(obsah_tabulky(tabulka), drive);
        for (int c : {pred, po}) {
            EXPECT_EQ(souhrn(souhrny, c).stav, StavKroku::Hotovo) << c;
            EXPECT_GT(pocet(krok_importu(c)->cil.nazev), 0) << "krok " << c << " se zapíše i vedle selhaného";
        }

        ASSERT_TRUE(QDir(slozka.path()).removeRecursively());
        ASSERT_TRUE(vytvor_slozku_t7(slozka.path(), obsah_slozky).ok());
    }

    QTemporaryDir slozka;
    SlozkaT7 obsah_slozky = mala_slozka_t7();
    KontextImportu kontext{2024, QDate(2024, 6, 1)};
};
