#pragma once
// Splitting of an SQL script into statements, as the database's own script tool reads it:
// ";" ends a statement unless SET TERM changed the terminator; /* */ and -- comments;
// string literals and quoted names are never split; COMMIT marks a commit point.
#include <QList>
#include <QString>

struct PrikazSkriptu {
    QString text;        // the statement without its terminator (empty for a commit)
    bool commit = false; // "COMMIT" / "COMMIT WORK"
};

QList<PrikazSkriptu> rozdel_skript(const QString& skript);
