#pragma once

#include "platform/db/ResultSet.h"
#include "platform/ui/DatasetModel.h"

#include <QAbstractTableModel>
#include <QTableView>

namespace ui {

// A read-only item model over the rows of a query. Without columns of its
// own it shows every result column, headed by its name, values as the
// server gave them; with columns, those a form lists (field, title,
// pattern, calculated text). NULL shows blank.
class ResultSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(db::ResultSet rows);
    void setColumns(QList<GridColumn> columns);
    // Painting by row: the look of each row, from its values.
    void setRowLook(std::function<RowLook(const db::ResultSet& rows, int row)> look);
    const db::ResultSet& rows() const { return m_rows; }
    const QList<GridColumn>& columns() const { return m_columns; }
    // The text a cell shows.
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    db::ResultSet m_rows;
    QList<GridColumn> m_columns;
    std::function<RowLook(const db::ResultSet&, int)> m_look;
};

// A read-only grid over the rows of a query (lists, pick lists, the SQL
// console): rows are selected whole, nothing can be edited, and the
// columns take the width of their contents.
class ResultGrid : public QTableView {
    Q_OBJECT
public:
    explicit ResultGrid(QWidget* parent = nullptr);

    // The columns a form lists, with their widths; none: every column.
    void setColumns(QList<GridColumn> columns);
    void setRows(db::ResultSet rows);
    ResultSetModel* resultModel() const { return m_model; }

private:
    ResultSetModel* m_model;
};

} // namespace ui
