#pragma once

#include <QMap>
#include <QString>

namespace office {

// The cells of a workbook's first sheet as text, by row and column (from 1):
// an .xlsx through its XML (shared and inline strings, plain values), an .xls
// through freexl, told apart by their first bytes. A number reads as the
// sheet shows it: 100, not 100.0. A cell whose reference lies outside a
// sheet's rows and columns is left out. Empty when the file is not a
// readable workbook.
class SheetCells {
public:
    static SheetCells read(const QString& path);

    bool isEmpty() const { return m_cells.isEmpty(); }
    QString cell(int row, int column) const { return m_cells.value({row, column}); }
    bool has(int row, int column) const { return m_cells.contains({row, column}); }
    int rowCount() const;

private:
    static SheetCells readXlsx(const QString& path);
    static SheetCells readXls(const QString& path);

    QMap<QPair<int, int>, QString> m_cells;
};

} // namespace office
