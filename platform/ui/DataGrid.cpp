#include "platform/ui/DataGrid.h"

#include "platform/db/TableDataset.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>

namespace ui {

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
}

void DataGrid::setDataset(db::TableDataset& dataset, QList<GridColumn> columns)
{
    delete m_model;
    m_model = new DatasetModel(dataset, std::move(columns), this);
    setModel(m_model);
    for (int c = 0; c < m_model->columns().size(); ++c)
        if (m_model->columns()[c].width > 0)
            setColumnWidth(c, m_model->columns()[c].width);
    // The dataset follows the grid's cursor...
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (m_syncing || !current.isValid())
            return;
        runGuarded([&] { m_model->dataset().moveTo(current.row()); });
    });
    // ...and the grid the dataset's, after a reset of the rows or a move.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::showCurrentRow);
    QPointer<DataGrid> self(this);
    dataset.addScrollListener([self] {
        if (self)
            self->showCurrentRow();
    });
    showCurrentRow();
}

void DataGrid::showCurrentRow()
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    m_syncing = true;
    const QModelIndex index = m_model->index(m_model->dataset().recNo(), std::max(0, currentIndex().column()));
    setCurrentIndex(index);
    scrollTo(index);
    m_syncing = false;
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    bool taken = false;
    if (onKeyDown) {
        const int key = virtualKey(event);
        runGuarded([&] { taken = onKeyDown(key, event->modifiers()); });
    }
    if (taken) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (onDoubleClick)
        runGuarded(onDoubleClick);
}

} // namespace ui
