#include "ui/okna.h"

#include "core/ini_soubor.h"
#include "db/tdm.h"
#include "core/barvy.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

bool pevny_okraj(const QWidget* okno)
{
    return qobject_cast<const QDialog*>(okno) && okno->minimumSize() == okno->maximumSize();
}

QWidget* hlavni_okno()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Form1"))
            return w;
    return nullptr;
}

class Tsplashscreen : public QWidget {
public:
    Tsplashscreen() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen)
    {
        setObjectName(QStringLiteral("splashscreen"));
        setAttribute(Qt::WA_DeleteOnClose);
        setFixedSize(502, 128);
        setAutoFillBackground(true);
        QPalette paleta = palette();
        paleta.setColor(QPalette::Window, barvy::nebesky);
        setPalette(paleta);
        scZprava = new QLabel(this);
        scZprava->setObjectName(QStringLiteral("scZprava"));
        scZprava->setAlignment(Qt::AlignCenter);
        QFont pismo = scZprava->font();
        pismo.setPointSize(pismo.pointSize() + 4);
        scZprava->setFont(pismo);
        (new QVBoxLayout(this))->addWidget(scZprava);
        if (const QScreen* obrazovka = QApplication::primaryScreen())
            move(obrazovka->geometry().center() - rect().center());
    }
    ~Tsplashscreen() override;
    QLabel* scZprava;
};

Tsplashscreen* splash = nullptr;
Tsplashscreen::~Tsplashscreen() { splash = nullptr; }

} // namespace

void umisteni_okna(QWidget* okno, bool uloz)
{
    if (!okno || !Tdm::instance())
        return;
    const QString soubor = dm().soubor_umisteni_oken();
    const QString sekce = okno->objectName();
    IniSoubor ini = IniSoubor::nacti(soubor);
    if (uloz) {
        if (okno->isMaximized()) {
            ini.nastav(sekce, QStringLiteral("Maximized"), QStringLiteral("1"));
        } else {
            // move() places the frame, so the frame's corner is what is kept; the size is
            // the inner one, as resize() takes it.
            const QRect g = okno->geometry();
            ini.nastav(sekce, QStringLiteral("Top"), QString::number(okno->pos().y()));
            ini.nastav(sekce, QStringLiteral("Left"), QString::number(okno->pos().x()));
            if (!pevny_okraj(okno)) {
                ini.nastav(sekce, QStringLiteral("Maximized"), QStringLiteral("0"));
                ini.nastav(sekce, QStringLiteral("Width"), QString::number(g.width()));
                ini.nastav(sekce, QStringLiteral("Height"), QString::number(g.height()));
            }
        }
        QDir().mkpath(QFileInfo(soubor).absolutePath());
        ini.uloz(soubor);
        return;
    }
    if (!ini.ma_sekci(sekce)) {
        const QWidget* stred = hlavni_okno();
        const QRect oblast = stred ? stred->geometry()
                                   : (QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect());
        okno->move(oblast.center() - okno->rect().center());
        return;
    }
    auto cislo = [&](const char* klic, int vychozi) {
        bool ok = false;
        const int hodnota = ini.hodnota(sekce, QString::fromLatin1(klic), QString()).toInt(&ok);
        return ok ? hodnota : vychozi;
    };
    if (cislo("Maximized", 0) != 0) {
        okno->setWindowState(okno->windowState() | Qt::WindowMaximized);
        return;
    }
    okno->move(cislo("Left", 0), cislo("Top", 0));
    if (!pevny_okraj(okno))
        okno->resize(cislo("Width", 1024), cislo("Height", 768));
}

void zobraz_splash(const QString& text)
{
    if (!splash)
        splash = new Tsplashscreen;
    splash->scZprava->setText(text);
    splash->show();
    splash->repaint();
    QApplication::processEvents();
}

void skryj_splash()
{
    if (splash)
        splash->hide();
}

void spust_program(const QString& cil)
{
    const bool adresa = cil.contains(QLatin1String("://"));
    QDesktopServices::openUrl(adresa ? QUrl(cil) : QUrl::fromLocalFile(cil));
}

void napoveda(const QString&, QWidget* rodic)
{
    QMessageBox::information(rodic ? rodic : QApplication::activeWindow(), QStringLiteral("Tarvel"),
                             QStringLiteral("Nápověda není k dispozici."));
}

void kontextova_napoveda(QWidget* aktivni_okno)
{
    const QWidget* prvek = QApplication::focusWidget();
    const QString text = prvek ? prvek->toolTip().trimmed() : QString();
    QMessageBox::information(aktivni_okno, QStringLiteral("Tarvel"),
                             text.isEmpty() ? QStringLiteral("Kontextová nápověda není pro tento prvek k dispozici.")
                                            : text);
    if (aktivni_okno)
        aktivni_okno->activateWindow();
}

bool ukaz_chybu(QWidget* rodic, const QString& chyba)
{
    if (chyba.isEmpty())
        return true;
    QMessageBox okno(QMessageBox::Warning, QStringLiteral("Tarvel"), chyba, QMessageBox::Ok, rodic);
    okno.setObjectName(QStringLiteral("FChyba"));
    okno.exec();
    return false;
}
