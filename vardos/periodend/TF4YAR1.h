#pragma once

#include "vardos/periodend/PeriodRangeForm.h"

namespace vardos {

// "MİZAN SAHALARI SIFIRLAMA": sets the debit and credit totals of a range
// of period slots to zero over a range of companies.
class TF4YAR1 : public PeriodRangeForm {
    Q_OBJECT
public:
    explicit TF4YAR1(QWidget* parent = nullptr);

    // The unit; the reset covers every unit and does not read it.
    QComboBox* CBR = nullptr;

protected:
    void companyWork(db::Connection& company, const RangeCompany& current) override;
    void presetSlots() override;
    bool hidesButtonsWhileRunning() const override { return true; }
};

} // namespace vardos
