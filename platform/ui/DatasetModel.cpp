/*
 * Presents a dataset's records as a flat table to Qt views: reads pass straight to the dataset, so
 * no cell values are kept here, and its listeners turn row and value changes into model signals. A
 * typed text goes the other way through setData, which has it converted by typedValue, compares it
 * with the stored value and only then puts the dataset into edit. Conversion refuses a text by
 * throwing, and the guard in setData turns that into a false result. Colours and fonts come from a
 * look chosen per row, with the column's own look as fallback.
 */
#include "platform/ui/DatasetModel.h"

#include "platform/db/DbError.h"
#include "platform/db/TableDataset.h"
#include "platform/format/ConversionError.h"
#include "platform/format/DateText.h"
#include "platform/format/Money.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/HandlerGuard.h"

#include <QBrush>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QPointer>
#include <cmath>

namespace ui {

using Kind = db::ResultSet::Kind;

DatasetModel::DatasetModel(db::TableDataset& dataset, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(&dataset), m_columns(std::move(columns))
{
    // The dataset may outlive the view: a model gone since is skipped.
    QPointer<DatasetModel> self(this);
    m_dataset->addRowsListener([self] {
        if (!self)
            return;
        self->beginResetModel();
        self->endResetModel();
    });
    // The whole row is announced, not one cell, because calculated columns and the row's look may
    // depend on the value that changed. The range check drops a row number the model does not
    // currently have.
    m_dataset->addValueListener([self](int row) {
        if (self && row >= 0 && row < self->rowCount())
            emit self->dataChanged(self->index(row, 0), self->index(row, self->columnCount() - 1));
    });
}

void DatasetModel::setRowKind(const QString& field, std::function<RowLook(const QVariant& kind)> look)
{
    setRowLook(field, [look = std::move(look)](int, const QVariant& kind) { return look(kind); });
}

void DatasetModel::setRowLook(const QString& kindField, std::function<RowLook(int row, const QVariant& kind)> look)
{
    // A new look can change every row, so the reset makes attached views read all of them again.
    beginResetModel();
    m_kindField = kindField;
    m_look = std::move(look);
    endResetModel();
}

// Cell texts.

QString cellText(const GridColumn& column, const QVariant& value)
{
    if (value.isNull())
        return {};
    if (!column.pattern.isEmpty())
        return fmt::formatFloat(column.pattern, value.toDouble());
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    default: return value.toString();
    }
}

int DatasetModel::fieldOf(int column) const { return m_dataset->fieldIndex(m_columns.at(column).field); }

QString DatasetModel::displayText(int row, int column) const
{
    const GridColumn& col = m_columns.at(column);
    // A calculated column is answered before the field lookup, so it needs no field in the
    // dataset.
    if (col.calc)
        return col.calc(row);
    const int field = fieldOf(column);
    if (field < 0)
        return {};
    return cellText(col, m_dataset->value(row, field));
}

QString DatasetModel::editText(int row, int column) const
{
    const int field = fieldOf(column);
    if (field < 0)
        return {};
    const QVariant v = m_dataset->value(row, field);
    if (v.isNull())
        return {};
    switch (m_dataset->fieldKind(field)) {
    // Fifteen significant digits keep binary noise out of the editor: 0.1 becomes "0,1" and 1234.5
    // becomes "1234,5".
    case Kind::Real: return QString::number(v.toDouble(), 'g', 15).replace('.', ',');
    case Kind::Integer: return QString::number(v.toLongLong());
    case Kind::Date: case Kind::DateTime: return fmt::dateText(v.toDate().isValid() ? v.toDate() : v.toDateTime().date());
    case Kind::Text: break;
    }
    return v.toString();
}

// What a typed text means for the field: an empty cell holds no value.
QVariant DatasetModel::typedValue(int column, const QString& text)
{
    // The field is used unchecked: setData gets here only for cells flagged editable, and flags()
    // requires a field index of 0 or more.
    const int field = fieldOf(column);
    const QString trimmed = text.trimmed();
    const Kind kind = m_dataset->fieldKind(field);
    // Text leaves before the empty test, so its spaces survive and a cleared text cell gives an
    // empty string rather than NULL.
    if (kind == Kind::Text)
        return text;
    if (trimmed.isEmpty())
        return {};
    if (kind == Kind::Date || kind == Kind::DateTime) {
        const QDate date = fmt::parseDateText(trimmed);
        if (!date.isValid())
            throw db::DbError(QStringLiteral("'%1' geçerli bir tarih değil.").arg(trimmed));
        // With a null QTime, Qt sets the time of a valid date to midnight.
        return kind == Kind::Date ? QVariant(date) : QVariant(QDateTime(date, QTime()));
    }
    const GridColumn& col = m_columns.at(column);
    const QString caption = col.caption.isEmpty() ? col.title.trimmed() : col.caption;
    if (kind == Kind::Real)
        return fmt::parseScreenReal(trimmed, caption);
    const IntegerRange range = m_integerColumns.of(*m_dataset, m_dataset->fieldNames().at(field));
    return fmt::parseScreenWhole(trimmed, caption, range.lowest, range.highest);
}

// The Qt model.

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_dataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Validity comes first because an invalid index has column -1, which m_columns.at() must not
    // be given.
    if (index.isValid() && m_editable && !m_dataset->isReadOnly() && !m_columns.at(index.column()).readOnly
        && !m_columns.at(index.column()).calc
        && fieldOf(index.column()) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return displayText(index.row(), index.column());
    case Qt::EditRole: return editText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (!m_columns.at(index.column()).pattern.isEmpty())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        // The fallback works role by role: a row look that sets only a background still leaves the
        // column's bold font in effect.
        const QVariant row = rowLookData(rowLook(index.row()), role);
        return row.isValid() ? row : rowLookData(m_columns.at(index.column()).look, role);
    }
    default: return {};
    }
}

QVariant rowLookData(const RowLook& look, int role)
{
    switch (role) {
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        const QColor& colour = role == Qt::BackgroundRole ? look.background : look.foreground;
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    case Qt::FontRole: {
        // Without bold nothing is returned, so the view keeps its own font.
        if (!look.bold)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    default: return {};
    }
}

RowLook DatasetModel::rowLook(int row) const
{
    const int field = m_look ? m_dataset->fieldIndex(m_kindField) : -1;
    return field >= 0 ? m_look(row, m_dataset->value(row, field)) : RowLook();
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return runGuarded([&] {
        const int field = fieldOf(index.column());
        QVariant typed = typedValue(index.column(), value.toString());
        // An amount shown with two decimals is kept with two (whole cents).
        const QString& pattern = m_columns.at(index.column()).pattern;
        // The decimals are the characters after the pattern's point: "###,###.##" has 10
        // characters with the point at index 7, so 10 - 7 - 1 = 2. Rounding precedes the
        // comparison below, so that digits the pattern drops do not count as a change.
        if (typed.typeId() == QMetaType::Double && pattern.contains(QLatin1Char('.')))
            typed = fmt::roundDecimal(typed.toDouble(), int(pattern.size() - pattern.indexOf(QLatin1Char('.')) - 1));
        db::TableDataset& ds = *m_dataset;
        // edit() and setValue() take no row number, so the dataset must stand on the cell's row
        // first. Afterwards recNo() is used instead of index.row(), because leaving an untouched
        // new row can shift the rows.
        if (ds.recNo() != index.row())
            ds.moveTo(index.row());
        const QVariant old = ds.value(ds.recNo(), field);
        // An empty text and no text are the same to the user.
        const bool same = ds.fieldKind(field) == Kind::Text
                              ? old.toString() == typed.toString()
                              : old.isNull() == typed.isNull() && (typed.isNull() || old.toString() == typed.toString());
        // Returning before edit() keeps an unchanged row out of edit, yet still counts as success,
        // so the grid's cursor may leave the cell. Outside text fields NULL and 0 differ: clearing
        // a cell that holds 0 is a change.
        if (same)
            return;
        ds.edit();
        ds.setValue(ds.fieldNames().at(field), typed);
    });
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace ui
