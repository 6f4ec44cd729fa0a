#pragma once

#include "vardos/vouchers/VatSummary.h"

#include <QObject>

class QTableWidget;
class QWidget;

namespace db { class Connection; }

namespace vardos {

class VoucherLineGrid;

// The "KDV" panel of both voucher forms: the grid SGKDV beside the line
// grid (the form widens for it) sums the lines' VAT by rate and VAT account; a double click adds
// one group as a voucher line, F2 or F6 adds them all. A new line follows
// them, the cursor in its main code: the next account typed goes there.
class VatSummaryPanel : public QObject {
    Q_OBJECT
public:
    VatSummaryPanel(QWidget* form, VoucherLineGrid& grid, db::Connection& company);

    QTableWidget* SGKDV = nullptr;
    const VatSummary& summary() const { return m_summary; }

    // Shows the summary of the lines as they are, or hides it when shown;
    // with no group it stays hidden.
    void BUTKDVClick();
    bool SGKDVKeyDown(int key);
    void SGKDVDblClick();
    void KDV_TEKAKTAR(int group);
    void KDV_TOPLUAKTAR();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addGroup(int group, bool reuseEmptyLast);
    void makeRoom(bool shown);

    VoucherLineGrid& m_grid;
    db::Connection& m_company;
    VatSummary m_summary;
    int m_narrowWidth = 0;
};

} // namespace vardos
