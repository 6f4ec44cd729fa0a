#pragma once

#include "platform/report/PageReport.h"
#include "platform/ui/DatasetModel.h"

#include <QHash>

namespace vardos {

// How the row kinds of one list look, in the grid and on paper. A kind not
// set keeps the grid's colours and prints plain.
class RowKinds {
public:
    RowKinds& grid(int kind, const ui::RowLook& look);
    RowKinds& paper(int kind, const report::RowStyle& style);

    ui::RowLook gridLook(const QVariant& kind) const { return m_grid.value(kind.toInt()); }
    report::RowStyle paperStyle(const QVariant& kind) const { return m_paper.value(kind.toInt()); }

    // The standard looks: total rows (60) red in the grid.
    static RowKinds standard();

private:
    QHash<int, ui::RowLook> m_grid;
    QHash<int, report::RowStyle> m_paper;
};

} // namespace vardos
