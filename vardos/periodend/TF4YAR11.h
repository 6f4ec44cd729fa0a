#pragma once

#include "platform/ui/FormBase.h"
#include "vardos/periodend/BalanceTransfer.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui { class SqlLists; }

namespace vardos {

// "SQL  UYGULAMA İŞLEMİ": a statement typed or prepared here runs on the
// company database; two items of the macro list set the company's opening
// balances from another database of the server.
class TF4YAR11 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4YAR11(QWidget* parent = nullptr);

    QLabel* LFIR = nullptr;
    QLabel* LYIL = nullptr;
    QPushButton* CIKX = nullptr;
    QPushButton* MEMOSIL = nullptr;
    QPushButton* MEMOUYGULA = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    ui::SqlLists* lists = nullptr; // the table list LBT and column list LBF
    QComboBox* CB1 = nullptr;
    QLineEdit* EDB = nullptr;
    QLineEdit* ESS = nullptr;

    // Handlers.
    void MEMOUYGULAClick();
    void MEMOSILClick();
    void CB1Change(int item);
    void ACKAPA_TRANSFER(BalanceTransfer::Kind kind);
    void CIKXClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vardos
