#pragma once

#include "platform/ui/FormBase.h"
#include "vardos/core/MonthTable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class PickList;
} // namespace ui

namespace vardos {

class MonthGrid;

// "HESAP  YILLIK  TABLO": the posting accounts of one unit in a list, and
// beside it the month table of the current account at its own level
// ("Detay"), its sub-ledger ("Muavin") or its ledger account ("Kebir").
// The table follows the list's cursor. The form only reads.
class TF4TAN6 : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4TAN6(QWidget* parent = nullptr);

    QLabel* LFIR = nullptr;
    QComboBox* CBR = nullptr;
    QPushButton* CIKX = nullptr;
    ui::PickList* Qpn1 = nullptr;
    QLineEdit* EG2 = nullptr;
    QRadioButton* RBUT1 = nullptr;
    QRadioButton* RBUT2 = nullptr;
    QRadioButton* RBUT3 = nullptr;
    ui::DataGrid* DG2 = nullptr;
    QRadioButton* RDET1 = nullptr;
    QRadioButton* RDET2 = nullptr;
    QRadioButton* RDET3 = nullptr;
    QLabel* LH = nullptr;
    MonthGrid* SG1 = nullptr;

    MonthLevel level() const { return m_level; }

    // Handlers.
    void CBRChange() { RBUT1Click(); }
    void RBUT1Click() { orderClick(0); }
    void RBUT2Click() { orderClick(1); }
    void RBUT3Click() { orderClick(2); }
    QString SQL11(int order) const;
    void Qpn1AfterScroll();
    void RDET1Click();
    void RDET2Click();
    void RDET3Click();
    void YILGOSTER();
    void CIKXClick() { close(); }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void orderClick(int order);
    void followEmptyList();
    void levelClick(QRadioButton* radio, MonthLevel level);

    // The current account.
    qint64 m_ref = 0;
    int m_m11 = 0, m_m12 = 0, m_m13 = 0;
    QString m_name;
    MonthLevel m_level = MonthLevel::Posting;
};

} // namespace vardos
