#pragma once

#include "ortavi/core/ReceiptRevenue.h"
#include "ortavi/forms/ListFrame.h"

class QLabel;
class QLineEdit;
namespace ui { class ResultGrid; }

namespace ortavi {

// The receipts of a service unit on a date: the units on the left, the
// receipts of the unit under the cursor on the right, their count and sum.
class TFEVLS4 : public ListFrame {
    Q_OBJECT
public:
    explicit TFEVLS4(QWidget* parent = nullptr);

    ui::ResultGrid* DG1; // units
    ui::ResultGrid* DG2; // receipts
    QWidget* PN2;
    QLabel* L1;
    QLineEdit* MTUT;
    QLineEdit* MADX;

    // Handlers.
    void FormShow() override;
    void EKRANClick() override;
    void YAZICIClick() override;
    void BIRIMGOSTER();

protected:
    bool fieldKeyDown(QWidget* field, int key) override;

private:
    // The unit under the cursor: its row, or -1 without units.
    int unitRow() const;
    QString unitText(const char* column) const;
    void QR1BeforePrint();

    ReceiptRevenue m_receipts;
    // While the form opens, moving through the units shows nothing.
    bool m_opening = false;
};

} // namespace ortavi
