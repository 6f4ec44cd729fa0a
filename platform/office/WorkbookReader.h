#pragma once

#include <QMap>
#include <QString>

namespace office {

// The cells of an .xlsx workbook's first sheet as text, by row and column
// (from 1): shared and inline strings and plain values. Empty when the file
// is not a readable workbook.
class SheetCells {
public:
    static SheetCells read(const QString& path);

    bool isEmpty() const { return m_cells.isEmpty(); }
    QString cell(int row, int column) const { return m_cells.value({row, column}); }
    bool has(int row, int column) const { return m_cells.contains({row, column}); }
    int rowCount() const;

private:
    QMap<QPair<int, int>, QString> m_cells;
};

} // namespace office
