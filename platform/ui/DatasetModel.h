#pragma once

#include "platform/ui/IntegerColumns.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <functional>

namespace db { class TableDataset; }

namespace ui {

// How the rows of one kind look; an invalid colour keeps the grid's own.
struct RowLook {
    QColor background;
    QColor foreground;
    bool bold = false;
};

// A column of a grid: the field it shows, its title, and for numbers the
// display pattern ("###,###.##" shows a zero blank), its width in pixels;
// a calculated column gives the text of a row itself. In an editable grid
// a column can be kept read-only (a calculated one always is), and a text
// column can take at most maxLength characters. A highlighted column has a
// look of its own, which a row's look (totals and the like) overrides. A
// refused typed value names the column by its caption, or by its title
// when it has none.
struct GridColumn {
    QString field;
    QString title;
    QString pattern;
    int width = 0;
    bool readOnly = false;
    int maxLength = 0;
    std::function<QString(int row)> calc = {};
    RowLook look = {};
    QString caption = {};
};

// The text a grid cell shows for a stored value: a number through the
// column's pattern, a date as dd.mm.yyyy, NULL as nothing.
QString cellText(const GridColumn& column, const QVariant& value);

// What a row look gives a model for a role (background, foreground, font);
// nothing for the other roles and for a look that keeps the grid's own.
QVariant rowLookData(const RowLook& look, int role);

// The rows of a dataset as a Qt item model, with the columns a form lists.
// It follows the dataset: opening, posting and deleting show at once.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DatasetModel(db::TableDataset& dataset, QList<GridColumn> columns, QObject* parent = nullptr);

    db::TableDataset& dataset() const { return *m_dataset; }
    const QList<GridColumn>& columns() const { return m_columns; }
    // The text a cell shows, and the text its editor starts with (numbers
    // without grouping, "," as the decimal mark).
    QString displayText(int row, int column) const;
    QString editText(int row, int column) const;

    // Editing in the cells, off unless a form asks for it. Setting a cell
    // puts the dataset into edit (moving to the cell's row first); a text
    // equal to the value changes nothing. A refused text (not a number, not
    // a date, an amount beyond Money's range or a whole number beyond its
    // column's) shows its message and leaves the value as it was.
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }

    // Painting by a row-kind column: the look of each row comes from the
    // value of its kind field.
    void setRowKind(const QString& field, std::function<RowLook(const QVariant& kind)> look);
    // The same, with the row's number too (0 the first record).
    void setRowLook(const QString& kindField, std::function<RowLook(int row, const QVariant& kind)> look);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int fieldOf(int column) const;
    QVariant typedValue(int column, const QString& text);
    RowLook rowLook(int row) const;

    db::TableDataset* m_dataset;
    QList<GridColumn> m_columns;
    bool m_editable = false;
    IntegerColumns m_integerColumns;
    QString m_kindField;
    std::function<RowLook(int row, const QVariant& kind)> m_look;
};

} // namespace ui
