#include "platform/ui/DatasetModel.h"

#include "platform/db/TableDataset.h"
#include "platform/format/DateText.h"
#include "platform/format/NumberFormat.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>

namespace ui {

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
}

QString DatasetModel::displayText(int row, int column) const
{
    const GridColumn& col = m_columns.at(column);
    const int field = m_dataset->fieldIndex(col.field);
    if (field < 0)
        return {};
    const QVariant v = m_dataset->value(row, field);
    if (v.isNull())
        return {};
    if (!col.pattern.isEmpty())
        return fmt::formatFloat(col.pattern, v.toDouble());
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    default: return v.toString();
    }
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_dataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return displayText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && !m_columns.at(index.column()).pattern.isEmpty())
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace ui
