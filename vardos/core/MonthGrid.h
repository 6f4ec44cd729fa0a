#pragma once

#include <QStringList>
#include <QTableWidget>

namespace vardos {

class MonthTable;

// The string grid a month table is shown in: row 0 the headings, rows 1-21
// the slots, row 23 the totals, in a fixed-pitch type so the amounts line
// up. Cells are read by the grid's own row numbers.
class MonthGrid : public QTableWidget {
    Q_OBJECT
public:
    // The headings of an account's table and of a counterparty card's.
    static QStringList accountHeadings();
    static QStringList counterpartyHeadings();

    MonthGrid(QWidget* parent, const char* name, const QStringList& headings);

    // Writes row 0 again, as the forms do each time they show the grid.
    void writeHeadings();
    void showTable(const MonthTable& table, int workingYear);
    QString cell(int row, int column) const;

private:
    void setCell(int row, int column, const QString& text);

    QStringList m_headings;
};

} // namespace vardos
