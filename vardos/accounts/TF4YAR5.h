#pragma once

#include "vardos/accounts/MasterGridForm.h"

#include <QString>

namespace vardos {

// The kind of a unit row of PKASA: 1 "Para" when the typed text begins
// with P, else 2 "Mal"; a row without a unit code has none (0, empty).
struct UnitKind {
    int PKTIP = 0;
    QString PKTIPX;
};
UnitKind unitKind(const QString& unit, const QString& typed);

// "KASA  KODLARI  TANITIM": the units of PKASA with their kind and cash
// account (row 1's is the cash line's account of receipts and payments).
class TF4YAR5 : public MasterGridForm {
    Q_OBJECT
public:
    explicit TF4YAR5(QWidget* parent = nullptr);

    // The cash account of the current row by its unit and code parts:
    // name, key and reference when it is a posting account, else none.
    void HESAPOKU();

protected:
    void DGColEnter(int column) override;
    void DGColExit(int column) override;

private:
    void setKind();
};

} // namespace vardos
