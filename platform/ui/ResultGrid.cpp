#include "platform/ui/ResultGrid.h"

#include <QHeaderView>

namespace ui {

void ResultSetModel::setRows(db::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ResultSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.rowCount(); }

int ResultSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.columnCount();
}

QVariant ResultSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || m_rows.isNull(index.row(), index.column()))
        return {};
    return m_rows.text(index.row(), index.column());
}

QVariant ResultSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_rows.columnCount() ? QVariant(m_rows.names().at(section)) : QVariant();
    return section + 1;
}

ResultGrid::ResultGrid(QWidget* parent) : QTableView(parent), m_model(new ResultSetModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(20);
}

void ResultGrid::setRows(db::ResultSet rows)
{
    m_model->setRows(std::move(rows));
    // Each column as wide as its title and values, up to some sixty
    // characters, so that a long text does not push the rest away.
    resizeColumnsToContents();
    const int widest = fontMetrics().averageCharWidth() * 60;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (columnWidth(c) > widest)
            setColumnWidth(c, widest);
}

} // namespace ui
