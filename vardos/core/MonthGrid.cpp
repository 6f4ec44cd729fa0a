/*
 * Shows a month table as a grid of texts whose headings are ordinary cells of row 0. The headings
 * given at construction fix the number of columns, and that number later decides whether showTable
 * asks the table for balances. Texts are written through setCell, which makes an item on first use
 * and reuses it afterwards.
 */
#include "vardos/core/MonthGrid.h"

#include "vardos/core/MonthTable.h"

#include <QFontDatabase>
#include <QHeaderView>

namespace vardos {

QStringList MonthGrid::accountHeadings()
{
    return {QStringLiteral("."), QStringLiteral("ay/Yıl"), QStringLiteral(" Borç"), QStringLiteral(" Alacak"),
            QStringLiteral(" Top.Borç"), QStringLiteral(" Top.Alacak"), QStringLiteral(" Bakiye")};
}

QStringList MonthGrid::counterpartyHeadings()
{
    return {QStringLiteral("."), QStringLiteral("ay/Yıl"), QStringLiteral(" Satış"), QStringLiteral(" Alış"),
            QStringLiteral(" Top.Satış"), QStringLiteral(" Top.Alış")};
}

MonthGrid::MonthGrid(QWidget* parent, const char* name, const QStringList& headings)
    : QTableWidget(MonthTable::GRID_ROWS, int(headings.size()), parent), m_headings(headings)
{
    setObjectName(QString::fromLatin1(name));
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // There are seven widths, so the headings may hold seven entries at most; the six of a
    // counterparty card leave the last width unused.
    const int widths[] = {24, 72, 90, 90, 94, 94, 104};
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, widths[c]);
    writeHeadings();
}

void MonthGrid::writeHeadings()
{
    for (int c = 0; c < columnCount(); ++c)
        setCell(0, c, m_headings.value(c));
}

void MonthGrid::showTable(const MonthTable& table, int workingYear)
{
    const QVector<QStringList> rows = table.rows(workingYear, columnCount() > 6);
    // Row r takes entry r - 1, so the totals at index 22 land in row 23. Rows past the entries are
    // blanked, so nothing stays of a table shown before.
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            setCell(r, c, r <= rows.size() ? rows[r - 1].value(c) : QString());
}

QString MonthGrid::cell(int row, int column) const
{
    const QTableWidgetItem* i = item(row, column);
    // A cell that was never written has no item and reads as empty.
    return i ? i->text() : QString();
}

void MonthGrid::setCell(int row, int column, const QString& text)
{
    QTableWidgetItem* i = item(row, column);
    if (!i) {
        i = new QTableWidgetItem;
        // Amounts to the right, as the columns of numbers read.
        if (column >= 2)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, column, i);
    }
    i->setText(text);
}

} // namespace vardos
