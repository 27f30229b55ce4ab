#pragma once
// A temporary accounting date for entering many records with one date. It lives only
// in the process: the next start begins with today again.
#include <QDialog>

class PoleData;
class QDate;

class TForm65 : public QDialog {
    Q_OBJECT
public:
    explicit TForm65(QWidget* rodic = nullptr);

    PoleData* scUcetniDatum;

protected:
    void showEvent(QShowEvent* udalost) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void uloz(const QDate& datum);
};
