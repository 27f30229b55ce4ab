#pragma once
// The little of HTML the report layer reads itself: attributes of one tag, entities, and the
// plain text of a fragment. Templates are our own files, so this is tolerant, not complete.
#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>

// Attributes of a tag's text ("<td align=right class='x'>"), names lower-cased.
QHash<QString, QString> atributy_tagu(QStringView tag);
// The tag's name lower-cased, without "/" ("</TD>" gives "td").
QString jmeno_tagu(QStringView tag);
// Named entities of the HTML core, and numeric ones.
QString dekoduj_entity(QStringView text);
// The text a reader sees: tags dropped, <br> and block ends as line breaks, runs of blanks
// as one space, entities decoded.
QString prosty_text(QStringView html);
// The words of a class attribute contain the word.
bool ma_tridu(const QHash<QString, QString>& atributy, const QString& trida);
// A length in millimetres as a template writes it ("12", "12.5", "12,5", "12mm"); nothing
// for a text that is not a length of at least 0.
std::optional<double> milimetry(QStringView text);
