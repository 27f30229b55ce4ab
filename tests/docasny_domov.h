#pragma once
// A temporary home for a test: program folder, user's configuration and data folders,
// all under one temporary folder that disappears with the fixture.
#include "db/prostredi.h"
#include "gtest_qt.h"

#include <QTemporaryDir>

class DocasnyDomov {
public:
    enum class Sablony { Bez, Se };
    explicit DocasnyDomov(Sablony sablony = Sablony::Bez);
    QString cesta(const QString& relativni = {}) const;
    // The program folder is <home>/bin, the program file <home>/bin/tarvel.
    Prostredi prostredi() const;
    // Copies the project's templates next to the program, as the build does.
    void pridej_sablony() const;

private:
    QTemporaryDir slozka_;
};
