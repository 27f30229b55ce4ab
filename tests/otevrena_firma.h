#pragma once
// A test with an open company: a temporary home with the installed templates, the data
// module, a new company of the current model opened as a user would, and the messages the
// data module gave the user.
#include "databaze_fixture.h"
#include "db/tdm.h"
#include "docasny_domov.h"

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

    DocasnyDomov domov{DocasnyDomov::Sablony::Se};
    Tdm dm{domov.prostredi()};
    QStringList zpravy;
};
