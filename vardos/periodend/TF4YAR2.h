#pragma once

#include "vardos/periodend/PeriodRangeForm.h"

namespace vardos {

// "BİLGİLERİN MİZAN SAHALARINA İŞLENMESİ": rebuilds the period totals of a
// range of slots from the voucher rows, over a range of companies.
class TF4YAR2 : public PeriodRangeForm {
    Q_OBJECT
public:
    explicit TF4YAR2(QWidget* parent = nullptr);

protected:
    void companyWork(db::Connection& company, const RangeCompany& current) override;
    void presetSlots() override;
    bool endEscapesToStart() const override { return true; }
};

} // namespace vardos
