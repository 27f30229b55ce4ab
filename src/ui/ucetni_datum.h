#pragma once
// The accounting date of the main window, which new documents of every agenda take their dates
// from (read by pracovni_datum in ui/detail.h). Whoever changes it does so here, so the main
// window shows the date in force.
#include <QDate>
#include <QObject>

class UcetniDatum : public QObject {
    Q_OBJECT
public:
    static UcetniDatum& instance();
    // Sets the open program's date and tells whoever listens.
    static void nastav(const QDate& datum);

Q_SIGNALS:
    void zmeneno(const QDate& datum);
};
