#pragma once

#include "platform/ui/FormBase.h"

#include <array>

class QLabel;
class QPushButton;

namespace ortavi {

// The hidden table reset: deletes every row of one of seven tables after
// a question.
class TFEVTAB : public ui::FormBase {
    Q_OBJECT
public:
    explicit TFEVTAB(QWidget* parent = nullptr);

    std::array<QPushButton*, 8> PBUT{}; // PBUT1-PBUT7
    QLabel* L1;
    QWidget* PNA;
    QPushButton* IPHAYIR;
    QPushButton* IPEVET;
    QWidget* PNB;
    QPushButton* KAPAT;
    QPushButton* CIKIS;

    // Handlers.
    void FormShow() override;
    void PBUTClick(int n);
    void IPHAYIRClick();
    void IPEVETClick();
    void KAPATClick();

    // The chosen table, 1-7; 0 none.
    int choice() const { return m_choice; }

protected:
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

private:
    int m_choice = 0;
};

} // namespace ortavi
