#include "app/agendy.h"

#include "accounting/ciselniky.h"
#include "accounting/tform15.h"
#include "accounting/tform120.h"
#include "accounting/tform149.h"
#include "accounting/tform159.h"
#include "accounting/tform16.h"
#include "accounting/tform105.h"
#include "accounting/tform86.h"
#include "accounting/tform89.h"
#include "accounting/tform96.h"
#include "accounting/tfpriznani_dph.h"
#include "accounting/tform107.h"
#include "payroll/agendy_dochazky.h"
#include "livestock/ciselniky_zvirat.h"
#include "payroll/ciselniky_mezd.h"
#include "payroll/tform127.h"
#include "payroll/tform93.h"
#include "payroll/tform94.h"
#include "payroll/tform131.h"
#include "payroll/prohlizeni_mezd.h"
#include "payroll/tform72.h"
#include "property/ciselniky_majetku.h"
#include "property/tform121.h"
#include "property/tform26.h"
#include "service/ciselne_rady.h"
#include "app/formulare.h"
#include "app/nastroje_vyvojare.h"
#include "app/tform65.h"
#include "app/tform175.h"
#include "app/tform176.h"
#include "app/tform73.h"
#include "app/tform79.h"
#include "app/tform85.h"
#include "app/tform76.h"
#include "invoicing/ciselniky_skladu.h"
#include "invoicing/tform55.h"
#include "invoicing/tform165.h"
#include "invoicing/tform135.h"
#include "invoicing/tform113.h"
#include "invoicing/tform117.h"
#include "invoicing/tform119.h"
#include "invoicing/tform161.h"
#include "invoicing/tisky_faktur_prijatych.h"
#include "invoicing/tisky_faktur_vydanych.h"
#include "invoicing/tisky_pokladny.h"
#include "invoicing/vlastni_ucty.h"
#include "office/tform2.h"
#include "office/tisky_adresare.h"
#include "office/tform80.h"
#include "office/tform83.h"
#include "office/tform170.h"
#include "office/tisky_posty.h"

namespace {

void registruj_agendu(PopisAgendy (*popis)())
{
    const QString trida = popis().trida;
    registruj_formular(trida, [popis](QWidget* rodic) { return new AgendaForm(popis(), rodic); });
}

} // namespace

void registruj_agendy()
{
    registruj_formular(QStringLiteral("TForm76"), [](QWidget* rodic) { return new TForm76(rodic); });
    registruj_formular(QStringLiteral("TForm65"), [](QWidget* rodic) { return new TForm65(rodic); });
    registruj_formular(QStringLiteral("TForm175"), [](QWidget* rodic) { return new TForm175(rodic); });
    registruj_formular(QStringLiteral("TForm176"), [](QWidget* rodic) { return new TForm176(rodic); });
    registruj_formular(QStringLiteral("TForm73"), [](QWidget* rodic) { return new TForm73(rodic); });
    registruj_formular(QStringLiteral("TForm79"), [](QWidget* rodic) { return new TForm79(rodic); });
    registruj_formular(QStringLiteral("TForm85"), [](QWidget* rodic) { return new TForm85(rodic); });
    registruj_nastroje_vyvojare();
    registruj_formular(QStringLiteral("TForm2"), [](QWidget* rodic) { return new TForm2(rodic); });
    registruj_tisky_adresare();
    registruj_formular(QStringLiteral("TForm55"), [](QWidget* rodic) { return new TForm55(rodic); });
    registruj_tisky_faktur();
    registruj_formular(QStringLiteral("TForm165"), [](QWidget* rodic) { return new TForm165(rodic); });
    registruj_tisky_faktur_prijatych();
    registruj_formular(QStringLiteral("TForm135"), [](QWidget* rodic) { return new TForm135(rodic); });
    registruj_tisky_pokladny();
    registruj_formular(QStringLiteral("TForm80"), [](QWidget* rodic) { return new TForm80(rodic); });
    registruj_formular(QStringLiteral("TForm83"), [](QWidget* rodic) { return new TForm83(rodic); });
    registruj_formular(QStringLiteral("TForm170"), [](QWidget* rodic) { return new TForm170(rodic); });
    registruj_tisky_posty();
    registruj_formular(QStringLiteral("TForm107"), [](QWidget* rodic) { return new TForm107(rodic); });
    registruj_formular(QStringLiteral("TForm15"), [](QWidget* rodic) { return new TForm15(rodic); });
    registruj_formular(QStringLiteral("TForm16"), [](QWidget* rodic) { return new TForm16(rodic); });
    registruj_formular(QStringLiteral("TForm105"), [](QWidget* rodic) { return new TForm105(rodic); });
    registruj_formular(QStringLiteral("TForm89"), [](QWidget* rodic) { return new TForm89(rodic); });
    registruj_formular(QStringLiteral("TForm96"), [](QWidget* rodic) { return new TForm96(rodic); });
    registruj_formular(QStringLiteral("TForm120"), [](QWidget* rodic) { return new TForm120(rodic); });
    registruj_formular(QStringLiteral("TForm149"), [](QWidget* rodic) { return new TForm149(rodic); });
    registruj_formular(QStringLiteral("TFPriznaniDph"), [](QWidget* rodic) { return new TFPriznaniDph(rodic); });
    registruj_formular(QStringLiteral("TForm159"), [](QWidget* rodic) { return new TForm159(rodic); });
    registruj_formular(QStringLiteral("TForm119"), [](QWidget* rodic) { return new TForm119(rodic); });
    registruj_formular(QStringLiteral("TForm161"), [](QWidget* rodic) { return new TForm161(rodic); });
    for (const auto popis : {druhy_pohybu, prohlizeni_pohybu})
        registruj_agendu(popis);
    registruj_formular(QStringLiteral("TForm93"), [](QWidget* rodic) { return new TForm93(rodic); });
    registruj_formular(QStringLiteral("TForm94"), [](QWidget* rodic) { return new TForm94(rodic); });
    registruj_formular(QStringLiteral("TForm131"), [](QWidget* rodic) { return new TForm131(rodic); });
    for (const auto popis : {hrube_mzdy, vyplatni_listiny})
        registruj_agendu(popis);
    registruj_formular(QStringLiteral("TForm72"), [](QWidget* rodic) { return new TForm72(rodic); });
    registruj_formular(QStringLiteral("TForm127"), [](QWidget* rodic) { return new TForm127(rodic); });
    registruj_formular(QStringLiteral("TForm26"), [](QWidget* rodic) { return new TForm26(rodic); });
    registruj_formular(QStringLiteral("TForm121"), [](QWidget* rodic) { return new TForm121(rodic); });
    for (const auto popis : {mistnosti, osoby, skupiny_ddm, vyrazeny_ddm, predpis_him})
        registruj_agendu(popis);
    for (const auto popis : {ciselne_rady, uctovy_rozvrh, strediska, povolene_vykony, kalkulacni_jednotky,
                             predsazovane_texty, souvztaznosti, vlastni_bankovni_ucty, ucetni_denik, cenik,
                             neskladove_polozky, materialove_skupiny, odberna_mista, pojistovny_a_fondy,
                             externi_vstupy, fixni_polozky, svatky, stroje, pracovni_kalendare, dochazka_cinnosti,
                             bloky, dodavatele_odberatele, povolene_pohyby_zvirat, staje, kategorie})
        registruj_agendu(popis);
}
