#pragma once

#include "platform/db/Query.h"
#include "platform/ui/FormBase.h"

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui { class ResultGrid; }

namespace vardos {

// The SQL console "SQL  SORGU  İŞLEMLERİ": runs a typed statement on the
// company ("DM1") or the general ("DM2") database and shows its rows, with
// the lists of tables and columns to help typing.
class TF4BOS : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4BOS(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* UYGULA1;
    QPushButton* MEMOSIL;
    QPushButton* CIKIS;
    QRadioButton* RBUT1;
    QRadioButton* RBUT2;
    QListWidget* LBT;
    QListWidget* LBF;
    db::Query Q5;
    db::Query Q52;
    ui::ResultGrid* DG5;
    ui::ResultGrid* DG52;

    // Handlers.
    void RBUT1Click();
    void RBUT2Click();
    void LBTClick(QListWidgetItem* item);
    void LBTDblClick(QListWidgetItem* item);
    void UYGULA1Click();
    void MEMOSILClick();

    // The chosen database: 1 company, 2 general.
    int database() const { return m_database; }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseDatabase(int database);
    db::Connection& connection() const;

    int m_database = 1;
};

} // namespace vardos
