#pragma once

#include "platform/ui/FormBase.h"

#include <QDate>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class BackupPanel;
class SqlLists;
} // namespace ui

namespace ortavi {

// The auxiliary operations: a free SQL command on the guest database, the
// query form, and the backup settings with a backup taken at once.
class TFEVYRD : public ui::FormBase {
    Q_OBJECT
public:
    // The open tool.
    enum Tool { None = 0, SqlCommand = 11, SqlQuery = 12, Backup = 13 };

    explicit TFEVYRD(QWidget* parent = nullptr);

    QLabel* LFIR;
    QPushButton* CIKIS;
    QFrame* KUT1;
    QPushButton* TBUT11;
    QPushButton* TBUT12;
    QPushButton* TBUT13;
    // Holds the focus while no tool is open; the menu keys arrive here.
    QLineEdit* EDUR;
    QFrame* PANSQL;
    QPlainTextEdit* Memo1;
    QPushButton* MEMOSIL;
    QPushButton* MEMOISLEM;
    QPushButton* MEMOCIK;
    QListWidget* LBT;
    QListWidget* LBF;
    ui::BackupPanel* PANYEDEK;

    int tool() const { return m_tool; }
    // The day of the manual backup's folder name; today unless a test fixes it.
    void setToday(const QDate& day) { m_today = day; }

    // Handlers.
    void PENKAPAT();
    void CIKISClick();
    void TBUT11Click();
    void TBUT12Click();
    void TBUT13Click();
    void EDURKeyDown(int key);
    void MEMOISLEMClick();
    void MEMOSILClick();
    void MEMOCIKClick();
    void YEDEKALClick();

protected:
    void FormShow() override;
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openTool(Tool tool);

    ui::SqlLists* m_lists;
    int m_tool = None;
    QDate m_today;
};

} // namespace ortavi
