#pragma once
// Transient message: fades in over the main window, holds, fades out; a click closes it.
// Showing returns at once, the program never waits for it.
#include <QColor>
#include <QTimer>
#include <QWidget>

class QLabel;

class TFHlaska : public QWidget {
    Q_OBJECT
public:
    enum class Faze { Skryto, Objevovani, Drzeni, Mizeni };

    explicit TFHlaska(QWidget* hlavni_okno = nullptr);
    ~TFHlaska() override;
    static TFHlaska* instance();

    void zobraz(const QString& text, int sekund, const QColor& pozadi, const QColor& barva_textu);
    QString text() const;
    Faze faze() const { return faze_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    void krok();
    void zavri();

    QLabel* lbText_;
    QTimer casovac_;
    QWidget* hlavni_okno_;
    QColor pozadi_;
    int sekund_ = 1;
    int pruhlednost_ = 0;
    Faze faze_ = Faze::Skryto;
};

// Shows the transient message.
void hlaska(const QString& text, int sekund, const QColor& pozadi, const QColor& barva_textu);
