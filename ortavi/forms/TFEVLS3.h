#pragma once

#include "ortavi/core/PastStays.h"
#include "ortavi/forms/ListFrame.h"
#include "platform/ui/DatasetModel.h"

#include <array>

class QComboBox;
class QDateEdit;
class QLineEdit;
namespace ui { class ResultGrid; }

namespace ortavi {

// The stays of a period, filtered by guest type and ranges of names, as a
// detailed list with its balance or as counts per guest type. One of the
// filter panel, the list and the counts is on view at a time; leaving a
// result goes back to the filter with fresh defaults.
class TFEVLS3 : public ListFrame {
    Q_OBJECT
public:
    explicit TFEVLS3(QWidget* parent = nullptr);

    // The filter panel.
    QWidget* PEN1;
    QComboBox* CB1; // list kind
    QComboBox* CB2; // order
    QComboBox* CB3; // guest type
    QLineEdit* EAD1;
    QLineEdit* ESOY1;
    QLineEdit* EAD2;
    QLineEdit* ESOY2;
    QLineEdit* ME2;
    QDateEdit* Picker2;
    // The detailed list and its totals.
    ui::ResultGrid* DG;
    QWidget* PALT;
    QLineEdit* MEKISI;
    std::array<QLineEdit*, 5> MK{};
    QLineEdit* METUT;
    // The counts.
    QWidget* PIST;
    std::array<QLineEdit*, 5> MEK{};
    QLineEdit* MEKTOP;
    QLineEdit* MEKBAKIYE;

    enum ListKind { Detailed, Statistics };

    // Handlers.
    void FormShow() override;
    void EKRANClick() override;
    void YAZICIClick() override;
    void CIKISClick() override;
    void SORGULA();
    void TEMIZLE();

protected:
    bool fieldKeyDown(QWidget* field, int key) override;

private:
    bool resultOnView() const;
    ui::GridColumn KNDTX() const;
    void QR1BeforePrint();

    PastStays m_stays;
};

} // namespace ortavi
