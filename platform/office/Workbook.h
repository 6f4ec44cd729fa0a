#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace office {

// One sheet of text cells, written as an .xlsx workbook. Every cell is text,
// as the lists write them; rows and columns count from 1.
class Workbook {
public:
    void setCell(int row, int column, const QString& text);
    // Sets cells 1..width of a row to the empty text.
    void clearRow(int row, int width);
    QString cell(int row, int column) const { return m_cells.value({row, column}); }

    // Writes the workbook under a temporary name in the target's folder
    // (created when missing) and renames it over the target when complete,
    // so a failure never leaves half a file under the real name.
    // False when anything failed; then no file of that name was written.
    bool save(const QString& path) const;

private:
    QMap<QPair<int, int>, QString> m_cells;
};

// A workbook's file name: the stem and the ending of the format save()
// writes, ".xlsx" ("BS007.xlsx"), so spreadsheet programs open it as what
// it is.
QString workbookFileName(const QString& stem);

// The first free counter name in a folder: prefix, the counter as four
// digits from 0001 to 1000, as a workbook's file name ("Miz0003.xlsx");
// names are compared without regard to letter case. None when all 1000
// exist.
std::optional<QString> counterFileName(const QString& folder, const QString& prefix);

} // namespace office
