#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace db { class TableDataset; }

namespace ui {

// A column of a grid: the field it shows, its title, and for numbers the
// display pattern ("###,###.##" shows a zero blank), its width in pixels.
struct GridColumn {
    QString field;
    QString title;
    QString pattern;
    int width = 0;
};

// The rows of a dataset as a Qt item model, with the columns a form lists.
// It follows the dataset: opening, posting and deleting show at once.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DatasetModel(db::TableDataset& dataset, QList<GridColumn> columns, QObject* parent = nullptr);

    db::TableDataset& dataset() const { return *m_dataset; }
    const QList<GridColumn>& columns() const { return m_columns; }
    // The text a cell shows.
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    db::TableDataset* m_dataset;
    QList<GridColumn> m_columns;
};

} // namespace ui
