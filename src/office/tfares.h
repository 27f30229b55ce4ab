#pragma once
// The dialog "ARES": asks the register for the partner's IČO when it is first activated,
// shows each value found beside a check box, and gives the address card the ticked ones.
// The card's own IČO is never among them.
#include "office/ares.h"

#include <QDialog>
#include <QMap>
#include <optional>

class QAction;
class QCheckBox;
class QToolButton;

class TFAres : public QDialog {
    Q_OBJECT
public:
    explicit TFAres(const QString& ico, QWidget* rodic = nullptr);
    ~TFAres() override;

    // What the address card should change, or nothing when the user went back. An IČO that
    // is not eight digits is refused with a message before the dialog opens.
    static std::optional<QMap<QString, QString>> prenos(const QString& ico, QWidget* rodic);

    // The card fields of the ticked values.
    QMap<QString, QString> zaskrtnute_hodnoty() const;
    const AresUdaje& udaje() const { return udaje_; }
    bool zjisteno() const { return zjisteno_; }

    QCheckBox *cbNazev, *cbUlice, *cbCp, *cbCo, *cbObec, *cbCastObce, *cbPsc, *cbDic;
    QAction* acUlozit;
    QAction* acZpet;
    QToolButton* btUlozit;

Q_SIGNALS:
    // The look-up has ended and the values are shown.
    void hotovo();

protected:
    void showEvent(QShowEvent* udalost) override;
    void closeEvent(QCloseEvent* udalost) override;
    void done(int vysledek) override;

private:
    void zjisti();

    QString ico_;
    AresUdaje udaje_;
    bool bezi_ = false;     // the look-up of this opening has started
    bool zjisteno_ = false; // and ended
};
