#pragma once
// A supplier's e-invoice as his program would send it, written into a folder: four items at
// 21 %, 12 %, reverse charge and 0 %, his account and due date, through our own ISDOC writer.
#include "core/soubory.h"
#include "invoicing/faktura_vydana.h"
#include "invoicing/isdoc.h"
#include "invoicing/udaje_firmy.h"

#include <QDir>
#include <gtest/gtest.h>

inline PolozkaDokladu polozka_dodavatele(const char* nazev, double mnozstvi, double cena, double sazba,
                                         int typ = polozka_normalni)
{
    PolozkaDokladu p;
    p.nazev = QString::fromUtf8(nazev);
    p.mnozstvi = mnozstvi;
    p.mj = QStringLiteral("kusů");
    p.jedn_cena = cena;
    p.sazbadph = sazba;
    p.typ = typ;
    spocitej_polozku(p);
    return p;
}

// The file's path; `uprav` may change the XML before it is written.
inline QString efaktura_dodavatele(const QDir& slozka, const QString& cfa, const QString& ic = QStringLiteral("25678906"),
                                   const std::function<void(QByteArray&)>& uprav = {})
{
    UdajeFirmy dodavatel;
    dodavatel.nazev1 = QStringLiteral("Stavby Novák s.r.o.");
    dodavatel.ulice = QStringLiteral("Tyršova 415");
    dodavatel.obec = QStringLiteral("Benešov");
    dodavatel.psc = QStringLiteral("25601");
    dodavatel.ic = ic;
    dodavatel.dic = QStringLiteral("CZ") + ic;
    FakturaVydana f;
    f.cfa = cfa;
    f.d_vy = f.d_pl = QDate(2024, 3, 28);
    f.d_sp = QDate(2024, 4, 11);
    f.zpusob_uhrady = QStringLiteral("Převodem");
    f.ban_ucet = QStringLiteral("19-123456789");
    f.ban_kod = QStringLiteral("0800");
    f.adr_nazev = QStringLiteral("Naše firma");
    f.sazby = SazbyDph{21, 12, 12};
    f.polozky = {polozka_dodavatele("Oprava střechy", 3, 1200, 21), polozka_dodavatele("Projekt", 1, 5000, 12),
                 polozka_dodavatele("Montáž", 2, 800, 21, polozka_pdp), polozka_dodavatele("Správní poplatek", 1, 100, 0)};
    prepocitej_fakturu(f, 0);
    const auto xml = isdoc_faktury(f, dodavatel);
    EXPECT_TRUE(xml.ok()) << xml.chyba().toStdString();
    QByteArray obsah = xml.ok() ? *xml : QByteArray();
    if (uprav)
        uprav(obsah);
    const QString cesta = slozka.filePath(cfa + QStringLiteral(".isdoc"));
    EXPECT_TRUE(uloz_soubor(cesta, obsah).ok());
    return cesta;
}
