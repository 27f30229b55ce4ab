#pragma once
// Yes/no question. The focus starts on "Ne", so a hasty Enter never confirms.
#include <QDialog>

class QAction;
class QPushButton;

class TFDotaz : public QDialog {
    Q_OBJECT
public:
    explicit TFDotaz(const QString& otazka, QWidget* rodic = nullptr);

    QAction* acAno;
    QAction* acNe;
    QPushButton* btAno;
    QPushButton* btNe;
};

// True only when the user answers "Ano".
bool dotaz(const QString& otazka, QWidget* rodic = nullptr);
