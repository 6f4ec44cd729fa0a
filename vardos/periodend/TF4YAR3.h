#pragma once

#include "platform/ui/FormBase.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vardos {

struct GeneratedVoucher;

// "AÇILIŞ - KAPANIŞ FİŞİ": creates or cancels the opening and the closing
// voucher of the current company's working year, after a Yes/No panel.
class TF4YAR3 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4YAR3(QWidget* parent = nullptr);

    QLabel* LFIR = nullptr;
    QPushButton* CIKX = nullptr;
    QRadioButton* RBUT1 = nullptr;
    QRadioButton* RBUT2 = nullptr;
    QRadioButton* RBUT3 = nullptr;
    QRadioButton* RBUT4 = nullptr;
    // The question panel.
    QFrame* PAA = nullptr;
    QLabel* LL = nullptr;
    QPushButton* EVET = nullptr;
    QPushButton* HAYIR = nullptr;
    // The summary panel of a created voucher.
    QFrame* PBB = nullptr;
    QLabel* LBAS = nullptr;
    QLineEdit* MBB = nullptr;
    QLineEdit* MAA = nullptr;
    QLineEdit* MBK = nullptr;
    QPushButton* TAMAM = nullptr;
    // The result panel of a cancellation.
    QFrame* PCC = nullptr;
    QLabel* LLC = nullptr;
    QPushButton* TAMAMC = nullptr;

    // The chosen action: 1 create opening, 2 create closing, 3 cancel
    // opening, 4 cancel closing; 0 none.
    int action() const { return m_action; }

    // Handlers.
    void BUTSIL();
    void RBUT1Click() { choose(1); }
    void RBUT2Click() { choose(2); }
    void RBUT3Click() { choose(3); }
    void RBUT4Click() { choose(4); }
    void EVETClick();
    void HAYIRClick() { BUTSIL(); }
    void TAMAMClick() { BUTSIL(); }
    void TAMAMCClick() { BUTSIL(); }
    void CIKXClick() { reject(); }

protected:
    void FormShow() override;

private:
    void choose(int action);
    // Shows the summary of a created voucher, or the store's refusal.
    void showCreated(const QString& title, const GeneratedVoucher& created);

    int m_action = 0;
};

} // namespace vardos
