#include "db/firebird_api.h"

#include "db/chyba_db.h"

#include <firebird/Interface.h>

#include <QFile>

using namespace Firebird;

QString UmisteniDatabaze::retezec() const
{
    if (server.trimmed().isEmpty())
        return soubor;
    return server.trimmed() + QLatin1Char('/') + (port.trimmed().isEmpty() ? QStringLiteral("3050") : port.trimmed())
        + QLatin1Char(':') + soubor;
}

Stav UmisteniDatabaze::over_cestu() const
{
    if (server.trimmed().isEmpty() && soubor.contains(QLatin1Char(':')))
        return Chyba{QStringLiteral("Cesta k databázi nesmí obsahovat dvojtečku: ") + soubor};
    return hotovo();
}

namespace {

QString text_chyby(IMaster* master, const FbException& e)
{
    char buffer[1024];
    IUtil* util = master->getUtilInterface();
    util->formatStatus(buffer, sizeof buffer, e.getStatus());
    return text_chyby_db(QString::fromUtf8(buffer));
}

} // namespace

namespace {

// Runs one step on a fresh provider with a DPB of the credentials and the given additions.
template <typename Krok>
Stav s_providerem(const UmisteniDatabaze& kde, Krok krok)
{
    ZKUS(kde.over_cestu());
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    IProvider* provider = master->getDispatcher();
    IXpbBuilder* dpb = nullptr;
    Stav vysledek = hotovo();
    try {
        dpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        // Every string of the block is UTF-8, whatever the system's code page: a password with
        // Czech letters reaches the server as the server's user was given it.
        dpb->insertTag(&status, isc_dpb_utf8_filename);
        dpb->insertString(&status, isc_dpb_user_name, kde.uzivatel.toUtf8().constData());
        dpb->insertString(&status, isc_dpb_password, kde.heslo.toUtf8().constData());
        krok(status, provider, dpb, kde.retezec().toUtf8());
    } catch (const FbException& e) {
        vysledek = Chyba{text_chyby(master, e)};
    }
    if (dpb)
        dpb->dispose();
    provider->release();
    status.dispose();
    return vysledek;
}

} // namespace

Stav vytvor_databazi(const UmisteniDatabaze& kde)
{
    return s_providerem(kde, [](ThrowStatusWrapper& status, IProvider* provider, IXpbBuilder* dpb, const QByteArray& jmeno) {
        dpb->insertString(&status, isc_dpb_set_db_charset, "WIN1250");
        dpb->insertInt(&status, isc_dpb_page_size, 8192);
        dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
        IAttachment* spojeni = provider->createDatabase(&status, jmeno.constData(), dpb->getBufferLength(&status),
                                                        dpb->getBuffer(&status));
        spojeni->detach(&status);
    });
}

Stav smaz_databazi(const UmisteniDatabaze& kde)
{
    return s_providerem(kde, [](ThrowStatusWrapper& status, IProvider* provider, IXpbBuilder* dpb, const QByteArray& jmeno) {
        IAttachment* spojeni = provider->attachDatabase(&status, jmeno.constData(), dpb->getBufferLength(&status),
                                                        dpb->getBuffer(&status));
        spojeni->dropDatabase(&status);
    });
}
