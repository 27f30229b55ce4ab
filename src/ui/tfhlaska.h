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
    int pruhlednost() const { return pruhlednost_; }
    // One tick of the fade: the window's timer calls it; a test calls it itself instead of
    // waiting, and reads how long the timer would wait before the next one.
    void krok();
    int do_dalsiho_kroku() const { return casovac_.isActive() ? casovac_.interval() : -1; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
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
