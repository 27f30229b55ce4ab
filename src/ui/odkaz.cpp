#include "ui/odkaz.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace {

OtviracAdres& otvirac()
{
    static OtviracAdres jediny;
    return jediny;
}

} // namespace

void nastav_otvirac_adres(OtviracAdres novy)
{
    otvirac() = std::move(novy);
}

void otevri_adresu(const QString& adresa, QWidget* rodic)
{
    const QUrl url(adresa);
    const bool otevreno = otvirac() ? otvirac()(url) : QDesktopServices::openUrl(url);
    if (otevreno)
        return;
    QMessageBox zprava(QMessageBox::Information, QStringLiteral("Tarvel"),
                       QStringLiteral("Webový prohlížeč se nepodařilo otevřít. Adresu můžete zkopírovat:\n\n%1").arg(adresa),
                       QMessageBox::Ok, rodic);
    zprava.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    zprava.exec();
}
