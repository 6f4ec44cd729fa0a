/*
 * Feeds a query's rows to a Qt table view: the grid hands rows and columns to its model, and the
 * view then asks that model for counts, headings, texts and row colours. An empty column list is
 * the switch between two modes, which counts, headings and cell texts all test. The model's
 * setters replace their part whole inside a reset, so attached views drop what they knew. The grid
 * sets widths only after the model has its new content.
 */
#include "platform/ui/ResultGrid.h"

#include <QHeaderView>

namespace ui {

void ResultSetModel::setRows(db::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ResultSetModel::setColumns(QList<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

// The look changes no value, but the reset makes views ask for colours and fonts again. An empty
// function turns row painting off.
void ResultSetModel::setRowLook(std::function<RowLook(const db::ResultSet&, int)> look)
{
    beginResetModel();
    m_look = std::move(look);
    endResetModel();
}

// A valid parent is a cell, and cells of a table have no children, hence 0.
int ResultSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.rowCount(); }

int ResultSetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_columns.isEmpty() ? m_rows.columnCount() : int(m_columns.size());
}

// Does no range check of its own: the row and column must lie within the model's counts. A
// calculated column wins over its field and gets only the row number.
QString ResultSetModel::displayText(int row, int column) const
{
    if (m_columns.isEmpty())
        return m_rows.isNull(row, column) ? QString() : m_rows.text(row, column);
    const GridColumn& col = m_columns.at(column);
    if (col.calc)
        return col.calc(row);
    // The field is found by name, so the order of the query's columns does not matter; a field the
    // result lacks shows blank.
    const int field = m_rows.column(col.field);
    return field < 0 ? QString() : cellText(col, m_rows.value(row, field));
}

QVariant ResultSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return displayText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && !m_columns.isEmpty() && !m_columns.at(index.column()).pattern.isEmpty())
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // The look runs anew for each of these roles of each cell asked for, so five columns can mean
    // 15 calls for one row; it should be cheap.
    if (m_look && (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole))
        return rowLookData(m_look(m_rows, index.row()), role);
    return {};
}

QVariant ResultSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (!m_columns.isEmpty())
        return section < m_columns.size() ? QVariant(m_columns.at(section).title) : QVariant();
    return section < m_rows.columnCount() ? QVariant(m_rows.names().at(section)) : QVariant();
}

ResultGrid::ResultGrid(QWidget* parent) : QTableView(parent), m_model(new ResultSetModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(20);
}

void ResultGrid::setColumns(QList<GridColumn> columns)
{
    m_model->setColumns(std::move(columns));
    // The widths come after the model has its columns, because a header ignores a width for a
    // section it does not have. A width of 0 or less leaves that column as it is.
    for (int c = 0; c < m_model->columns().size(); ++c)
        if (m_model->columns()[c].width > 0)
            setColumnWidth(c, m_model->columns()[c].width);
}

void ResultGrid::setRows(db::ResultSet rows)
{
    m_model->setRows(std::move(rows));
    if (!m_model->columns().isEmpty())
        return; // chosen columns keep the widths they were given
    // Each column as wide as its title and values, up to some sixty
    // characters, so that a long text does not push the rest away.
    resizeColumnsToContents();
    // With an average character 7 pixels wide the limit is 420: a column of 900 is cut to 420, one
    // of 200 stays.
    const int widest = fontMetrics().averageCharWidth() * 60;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (columnWidth(c) > widest)
            setColumnWidth(c, widest);
}

} // namespace ui
