#pragma once
// An open company with received invoices saved as the invoice form saves them: what the tests
// of the received-invoice outputs print and export.
#include "invoicing/faktury_prijate.h"
#include "otevrena_firma.h"

#include <QSqlQuery>

struct FakturaPrijataTestu {
    int kniha = 1;
    QString doklad;     // our number
    QString cfa;        // the supplier's number
    QString dodavatel;
    double cena = 0;    // one item of this price without VAT at 21 %
    QString predmet = {};
    QString ico = {};
    int uct_doklad = 0; // written after saving, as a posting leaves it
    int uct_davka = 0;
};

class FirmaSFakturamiPrijatymi : public OtevrenaFirma {
protected:
    int vloz_fakturu_prijatou(const FakturaPrijataTestu& t)
    {
        const auto nastaveni = nacti_nastaveni_faktur_prijatych(dm.dbData(), dm.tbGetDefHodnotu);
        EXPECT_TRUE(nastaveni.ok()) << nastaveni.chyba().toStdString();
        FakturaPrijata f = nova_faktura_prijata(*nastaveni, t.kniha, QDate(2024, 3, 1), t.doklad);
        f.cfa = t.cfa;
        f.adr_nazev = t.dodavatel;
        f.adr_ico = t.ico;
        f.poznamka = t.predmet;
        f.ban_ucet = QStringLiteral("123456789");
        f.ban_kod = QStringLiteral("0800");
        PolozkaDokladu p;
        p.nazev = QStringLiteral("Zboží ") + t.doklad;
        p.mnozstvi = 1;
        p.mj = QStringLiteral("kusů");
        p.jedn_cena = t.cena;
        p.sazbadph = f.sazby.s1;
        spocitej_polozku(p);
        f.polozky = {p};
        const auto id = uloz_fakturu(dm.dbData(), f);
        EXPECT_TRUE(id.ok()) << id.chyba().toStdString();
        if (id.ok() && t.uct_doklad != 0) {
            QSqlQuery q(dm.dbData());
            q.prepare(QStringLiteral("UPDATE FAP SET UCT_DOKLAD = ?, UCT_DAVKA = ? WHERE ID = ?"));
            q.addBindValue(t.uct_doklad);
            q.addBindValue(t.uct_davka);
            q.addBindValue(*id);
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        return id.ok() ? *id : 0;
    }

    // The list as the agenda reads it: the book (0 all) and our numbers in descending order.
    SqlPrikaz seznam(int kniha = 0)
    {
        QList<Podminka> podminky;
        if (kniha > 0)
            podminky << Podminka{QStringLiteral("KNIHA = ?"), {kniha}};
        return sestav_prikaz(select_faktur_prijatych(), podminky, razeni_faktur_prijatych(0));
    }
};
