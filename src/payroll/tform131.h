#pragma once
// "ISPV - Informační systém o průměrném výdělku": the agenda of the average-earnings survey.
// It has no function of its own yet; opening it only shows its caption.
#include <QWidget>

class TForm131 : public QWidget {
    Q_OBJECT
public:
    explicit TForm131(QWidget* rodic = nullptr);
};
