#include "core/qr_platba.h"

#include "core/iban.h"
#include "core/zaokrouhleni.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// An amount as short as exact with a decimal point: 1210, 1234.5, 99.99.
QString text_castky(double castka)
{
    QString text = QString::number(zaokrouhli_na_halere(castka), 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

bool je_cislo_uctu(const QString& ucet)
{
    static const QRegularExpression tvar(QStringLiteral("^(?:\\d{1,6}-)?(\\d{1,10})$"));
    const QRegularExpressionMatch shoda = tvar.match(ucet);
    return shoda.hasMatch() && shoda.captured(1).toLongLong() != 0;
}

} // namespace

Vysledek<QString> text_qr_platby(const QrPlatba& platba)
{
    const QString ucet = platba.ucet.trimmed();
    const QString kod_banky = platba.kod_banky.trimmed();
    if (ucet.isEmpty())
        return Chyba{QStringLiteral("Faktura nemá vyplněný bankovní účet, QR platbu nelze vytvořit.")};
    static const QRegularExpression ctyri_cislice(QStringLiteral("^\\d{4}$"));
    if (!je_cislo_uctu(ucet) || !ctyri_cislice.match(kod_banky).hasMatch())
        return Chyba{QStringLiteral("Bankovní účet „%1/%2“ není platné číslo účtu, QR platbu nelze vytvořit.")
                         .arg(ucet, kod_banky)};
    if (zaokrouhli_na_halere(platba.castka) <= 0)
        return Chyba{QStringLiteral("Faktura nemá kladnou částku k úhradě, QR platbu nelze vytvořit.")};

    QStringList pole = {
        QStringLiteral("SPD"),
        QStringLiteral("1.0"),
        QStringLiteral("ACC:") + sestav_iban(QStringLiteral("CZ"), ucet, kod_banky),
        QStringLiteral("AM:") + text_castky(platba.castka),
        QStringLiteral("CC:CZK"),
    };
    if (platba.splatnost.isValid())
        pole << QStringLiteral("DT:") + platba.splatnost.toString(QStringLiteral("yyyyMMdd"));
    pole << QStringLiteral("MSG:faktura Tarvel");
    if (platba.vs > 0)
        pole << QStringLiteral("X-VS:%1").arg(platba.vs);
    static const QRegularExpression symbol(QStringLiteral("^\\d{1,10}$"));
    if (symbol.match(platba.ks.trimmed()).hasMatch())
        pole << QStringLiteral("X-KS:") + platba.ks.trimmed();
    return pole.join(QLatin1Char('*'));
}
