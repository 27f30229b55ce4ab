#pragma once
// SIGTERM and SIGINT as a request to end the program: the handler only wakes the event loop,
// which then closes the main window (and with it the company) the normal way. The database
// engine, which would otherwise shut the open databases down by itself on these signals,
// leaves them to that close.
#include <QObject>

class QSocketNotifier;

class SignalyUkonceni : public QObject {
    Q_OBJECT
public:
    explicit SignalyUkonceni(QObject* rodic = nullptr);
    ~SignalyUkonceni() override;

Q_SIGNALS:
    // Emitted once, at the first of the signals.
    void ukoncit();

private:
    QSocketNotifier* oznameni_ = nullptr;
    bool ohlaseno_ = false;
};
