#include "ui/tfhlaska.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
TFHlaska* jedina = nullptr;
}

TFHlaska::TFHlaska(QWidget* hlavni_okno)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      lbText_(new QLabel(this)), hlavni_okno_(hlavni_okno)
{
    jedina = this;
    setObjectName(QStringLiteral("FHlaska"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(420, 110);
    lbText_->setObjectName(QStringLiteral("lbText"));
    lbText_->setAlignment(Qt::AlignCenter);
    lbText_->setWordWrap(true);
    QFont pismo = lbText_->font();
    pismo.setBold(true);
    pismo.setPointSize(pismo.pointSize() + 2);
    lbText_->setFont(pismo);
    lbText_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->setContentsMargins(16, 12, 16, 12);
    rozlozeni->addWidget(lbText_);
    connect(&casovac_, &QTimer::timeout, this, &TFHlaska::krok);
}

TFHlaska::~TFHlaska()
{
    if (jedina == this)
        jedina = nullptr;
}

TFHlaska* TFHlaska::instance()
{
    return jedina;
}

QString TFHlaska::text() const
{
    return lbText_->text();
}

void TFHlaska::zobraz(const QString& text, int sekund, const QColor& pozadi, const QColor& barva_textu)
{
    if (isVisible())
        zavri();
    lbText_->setText(text);
    sekund_ = sekund;
    pozadi_ = pozadi;
    QPalette paleta = lbText_->palette();
    paleta.setColor(QPalette::WindowText, barva_textu);
    lbText_->setPalette(paleta);
    if (hlavni_okno_)
        move(hlavni_okno_->geometry().center() - rect().center());
    pruhlednost_ = 0;
    setWindowOpacity(0.0);
    faze_ = Faze::Objevovani;
    show();
    casovac_.start(1);
}

void TFHlaska::krok()
{
    switch (faze_) {
    case Faze::Objevovani:
        pruhlednost_ += 10;
        if (pruhlednost_ >= 245) {
            pruhlednost_ = 255;
            faze_ = Faze::Drzeni;
            casovac_.start(sekund_ * 1000);
        }
        break;
    case Faze::Drzeni:
        faze_ = Faze::Mizeni;
        casovac_.start(10);
        break;
    case Faze::Mizeni:
        pruhlednost_ -= 10;
        if (pruhlednost_ <= 10) {
            zavri();
            return;
        }
        break;
    case Faze::Skryto:
        casovac_.stop();
        return;
    }
    setWindowOpacity(pruhlednost_ / 255.0);
}

void TFHlaska::zavri()
{
    casovac_.stop();
    faze_ = Faze::Skryto;
    hide();
}

void TFHlaska::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(pozadi_);
    p.drawRoundedRect(rect(), 14, 14);
}

void TFHlaska::mousePressEvent(QMouseEvent*)
{
    zavri();
}

void hlaska(const QString& text, int sekund, const QColor& pozadi, const QColor& barva_textu)
{
    if (!jedina)
        new TFHlaska(nullptr);
    jedina->zobraz(text, sekund, pozadi, barva_textu);
}
