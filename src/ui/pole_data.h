#pragma once
// A date field: typed as the user writes dates ("1.6.2023", "01.06.2023", "1.6.23") in one
// edit, so Tab leaves it at once, with a calendar to pick from behind its button.
#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

class PoleData : public QLineEdit {
    Q_OBJECT
public:
    explicit PoleData(QWidget* rodic = nullptr);

    // Invalid while the text names no day.
    QDate date() const;
    void setDate(const QDate& datum);
    // The calendar, shown as a popup below the field.
    void ukaz_kalendar();
    QCalendarWidget* kalendar() const { return kalendar_; }

protected:
    void keyPressEvent(QKeyEvent* udalost) override;

private:
    QCalendarWidget* kalendar_;
};
