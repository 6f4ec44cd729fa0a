#pragma once

#include "ortavi/core/RoomRevenue.h"
#include "ortavi/forms/ListFrame.h"

#include <array>

class QLabel;
class QLineEdit;
namespace ui { class ResultGrid; }

namespace ortavi {

// The room revenue of a night: every stay with its fee, payment and
// balance, their sums, and the payments by class (cash, card, bank, open).
class TFEVLS1 : public ListFrame {
    Q_OBJECT
public:
    explicit TFEVLS1(QWidget* parent = nullptr);

    ui::ResultGrid* DG;
    QLineEdit* MEKISI;
    QLineEdit* MT1;
    QLineEdit* MT2;
    QLineEdit* MT3;
    // Per payment class, in the order cash, card, bank, open: the count
    // and the amount.
    std::array<QLabel*, RoomRevenue::ClassCount> Lk{};
    std::array<QLineEdit*, RoomRevenue::ClassCount> Lt{};

    // Handlers.
    void FormShow() override;
    void EKRANClick() override;
    void YAZICIClick() override;
    void QR1BeforePrint();

protected:
    bool fieldKeyDown(QWidget* field, int key) override;

private:
    RoomRevenue m_revenue;
};

} // namespace ortavi
