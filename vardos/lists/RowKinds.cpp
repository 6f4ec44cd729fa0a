/*
 * Collects row looks by kind in separate grid and paper maps; setting a kind again replaces its
 * look, and setters chain.
 */
#include "vardos/lists/RowKinds.h"

namespace vardos {

RowKinds& RowKinds::grid(int kind, const ui::RowLook& look)
{
    m_grid.insert(kind, look);
    return *this;
}

RowKinds& RowKinds::paper(int kind, const report::RowStyle& style)
{
    m_paper.insert(kind, style);
    return *this;
}

RowKinds RowKinds::standard()
{
    RowKinds kinds;
    kinds.grid(60, ui::RowLook{QColor(), QColor(255, 0, 0), false});
    return kinds;
}

} // namespace vardos
