#include "core/sql_skript.h"

#include <QRegularExpression>

namespace {

// "SET TERM x" with any terminator x; the statement's own terminator (the old one) follows.
bool je_set_term(const QString& prikaz, QString& novy)
{
    static const QRegularExpression vzor(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto shoda = vzor.match(prikaz);
    if (!shoda.hasMatch())
        return false;
    novy = shoda.captured(1);
    return true;
}

bool je_commit(const QString& prikaz)
{
    static const QRegularExpression vzor(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    return vzor.match(prikaz).hasMatch();
}

} // namespace

QList<PrikazSkriptu> rozdel_skript(const QString& skript)
{
    QList<PrikazSkriptu> prikazy;
    QString terminator = QStringLiteral(";");
    QString aktualni;
    auto uzavri = [&] {
        const QString prikaz = aktualni.trimmed();
        aktualni.clear();
        if (prikaz.isEmpty())
            return;
        QString novy;
        if (je_set_term(prikaz, novy))
            terminator = novy;
        else if (je_commit(prikaz))
            prikazy.append({QString(), true});
        else
            prikazy.append({prikaz, false});
    };

    const qsizetype n = skript.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = skript[i];
        if (c == QLatin1Char('/') && i + 1 < n && skript[i + 1] == QLatin1Char('*')) {
            const qsizetype konec = skript.indexOf(QLatin1String("*/"), i + 2);
            i = konec < 0 ? n : konec + 2;
            aktualni += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && skript[i + 1] == QLatin1Char('-')) {
            const qsizetype konec = skript.indexOf(QLatin1Char('\n'), i);
            i = konec < 0 ? n : konec;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside the literal stands for the quote itself.
            qsizetype j = i + 1;
            while (j < n) {
                if (skript[j] == c) {
                    if (j + 1 < n && skript[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            aktualni += skript.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (skript.mid(i, terminator.size()) == terminator) {
            uzavri();
            i += terminator.size();
            continue;
        }
        aktualni += c;
        ++i;
    }
    uzavri();
    return prikazy;
}
