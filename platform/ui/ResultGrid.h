#pragma once

#include "platform/db/ResultSet.h"

#include <QAbstractTableModel>
#include <QTableView>

namespace ui {

// A read-only item model over the rows of a query: one column per result
// column, headed by its name; values as the server gave them, NULL blank.
class ResultSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(db::ResultSet rows);
    const db::ResultSet& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    db::ResultSet m_rows;
};

// A read-only grid over the rows of a query (lists, pick lists, the SQL
// console): rows are selected whole, nothing can be edited, and the
// columns take the width of their contents.
class ResultGrid : public QTableView {
    Q_OBJECT
public:
    explicit ResultGrid(QWidget* parent = nullptr);

    void setRows(db::ResultSet rows);

private:
    ResultSetModel* m_model;
};

} // namespace ui
