#pragma once

#include "platform/db/ManualBackup.h"

#include <QFrame>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

// The backup settings of a program (row 1 of PAR8YEDEK) on a panel, as
// both programs' settings forms show them: the six boxes with their hints,
// their keys and the backup taken at once from the boxes as they stand.
class BackupPanel : public QFrame {
    Q_OBJECT
public:
    BackupPanel(QWidget* parent, const char* name);

    QPushButton* YEDEKAL;
    QLineEdit* DEVY;
    QLineEdit* DET;
    QLineEdit* DBDRV;
    QLineEdit* DBYER;
    QLineEdit* DYDRV;
    QLineEdit* DYYER;
    QLabel* LSEH1;
    QLabel* LSEH2;
    QLabel* Lor1;
    QLabel* Lor2;
    QLabel* Lor3;
    QLabel* Lor4;

    // Esc or F5 in a box: the form leaves the panel (and saves).
    std::function<void()> onLeave;

    // Opening: the stored row in the boxes, no hints, the focus on DEVY.
    void open(db::Connection& main);
    void YEDEK_GOSTER(db::Connection& main);
    // Normalises the boxes into a row; nothing (after a message, with the
    // focus on it) when the backup kind is not a whole number.
    std::optional<db::BackupRow> YEDEK_TRIM();
    // Saves the boxes; false when they were refused.
    bool YEDEK_YAZ(db::Connection& main);
    // The backup of the boxes, saved or not: told when backups are off or
    // the dump failed. The folder made, or empty when none was.
    QString takeBackup(const QString& database, const db::ServerLogin& login, const QDate& today,
                       const QStringList& dataDatabases = {});
    void LORSIL();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool boxKey(QWidget* box, int key);
    QLabel* hintOf(QObject* box) const;
};

} // namespace ui
