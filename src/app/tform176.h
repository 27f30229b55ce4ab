#pragma once
// The backup overview "Analýza záloh": the target folder of the backups and its backup files
// with what their verification found; and the backup as the user starts it, with its progress.
#include <QWidget>

class QLineEdit;
class QTableWidget;

class TForm176 : public QWidget {
    Q_OBJECT
public:
    explicit TForm176(QWidget* rodic = nullptr);

    QLineEdit* scSlozkaZip;
    QTableWidget* grZalohy;

protected:
    void showEvent(QShowEvent* udalost) override;
};

// Backs up the open company showing gbak's progress in a window that keeps the user from
// starting anything else meanwhile; "Hotovo" only for a verified backup, a failure's message
// otherwise. True when the backup was made and verified.
bool zalohuj_firmu(QWidget* okno);
// The transient message of a job done: light green, green text.
void hlaska_hotovo(const QString& text = QStringLiteral("Hotovo"), int sekund = 1);
