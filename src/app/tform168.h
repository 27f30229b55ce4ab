#pragma once
// "Servisní chod 1": corrects the partner values of invoice postings in the previous
// version's journal of the open company (service/servisni_chod). It can be run again.
#include <QDialog>

class QAction;
class QLabel;

class TForm168 : public QDialog {
    Q_OBJECT
public:
    explicit TForm168(QWidget* rodic = nullptr);

    // Runs the correction; the message shown ("Opraveno n záznamů." or why it could not run).
    QString spust();

    QLabel* lbVysledek;
    QAction* acStart;
};
