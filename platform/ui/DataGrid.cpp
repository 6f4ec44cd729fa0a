#include "platform/ui/DataGrid.h"

#include "platform/db/TableDataset.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace ui {

// The grid's cursor: every change of the current cell, by key, mouse or
// code, first leaves the old cell (its editor's text into the dataset, the
// column-exit callback, the dataset to the new row), and does not happen
// when that is refused.
class GridCursor : public QItemSelectionModel {
public:
    GridCursor(QAbstractItemModel* model, DataGrid* grid) : QItemSelectionModel(model, grid), m_grid(grid) {}

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        QModelIndex target = index;
        const int previousColumn = m_grid->m_column;
        if (!m_grid->leaveCell(target))
            return;
        QItemSelectionModel::setCurrentIndex(target, command);
        m_grid->enteredCell(previousColumn);
    }

    // A click on a row the cursor could not move to selects nothing else.
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        const QModelIndex current = currentIndex();
        if (current.isValid() && !selection.isEmpty() && !selection.contains(current)) {
            QItemSelectionModel::select(QItemSelection(current, current),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
        QItemSelectionModel::select(selection, command);
    }

private:
    DataGrid* m_grid;
};

// Cell editors that take only what the field can hold (a key they refuse
// beeps). Enter puts the text into the dataset and then reaches the grid's
// key handling.
class CellEditors : public QStyledItemDelegate {
public:
    explicit CellEditors(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // The cursor's row in a light shade of the selection over the cells' own
    // background, but for the cell that takes the keys: only one cell on the
    // screen shows where typing goes.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool typingHere = index == m_grid->currentIndex() && (m_grid->hasFocus() || m_grid->editor());
        if (!(option->state & QStyle::State_Selected) || !m_grid->showsCurrentCell() || typingHere)
            return;
        const QPalette::ColorGroup group = option->state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        const QColor own = option->backgroundBrush.style() == Qt::SolidPattern ? option->backgroundBrush.color()
                                                                               : option->palette.color(group, QPalette::Base);
        const QColor mark = option->palette.color(group, QPalette::Highlight);
        const auto shade = [](int own, int mark) { return (7 * own + 3 * mark) / 10; };
        option->backgroundBrush = QColor(shade(own.red(), mark.red()), shade(own.green(), mark.green()),
                                         shade(own.blue(), mark.blue()));
        option->state &= ~QStyle::State_Selected;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* edit = new QLineEdit(parent);
        const DatasetModel* model = m_grid->datasetModel();
        const GridColumn& column = model->columns().at(index.column());
        const db::TableDataset& ds = model->dataset();
        QString allowed;
        switch (ds.fieldKind(ds.fieldIndex(column.field))) {
        case db::ResultSet::Kind::Integer: allowed = QStringLiteral("-?[0-9]{0,15}"); break;
        case db::ResultSet::Kind::Real: allowed = QStringLiteral("-?[0-9.]{0,20}(,[0-9]*)?"); break;
        case db::ResultSet::Kind::Date: case db::ResultSet::Kind::DateTime: allowed = QStringLiteral("[0-9.]{0,10}"); break;
        case db::ResultSet::Kind::Text: break;
        }
        if (!allowed.isEmpty())
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), edit));
        else
            takeNoControlCharacters(edit);
        if (column.maxLength > 0)
            edit->setMaxLength(column.maxLength);
        connect(edit, &QLineEdit::inputRejected, edit, &QApplication::beep);
        m_grid->m_editor = edit;
        m_grid->m_editIndex = index;
        return edit;
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (m_grid->commitEditor()) {
                    m_grid->dropEditor();
                    m_grid->keyPressEvent(key);
                }
                // Handled here: not passed on to the grid a second time.
                key->accept();
                return true;
            }
        }
        // Our own commit showing a refusal takes the focus: no second try.
        if (event->type() == QEvent::FocusOut && m_grid->m_committing)
            return false;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    DataGrid* m_grid;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setItemDelegate(new CellEditors(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
}

void DataGrid::setDataset(db::TableDataset& dataset, QList<GridColumn> columns)
{
    delete m_model;
    m_model = new DatasetModel(dataset, std::move(columns), this);
    m_model->setEditable(editTriggers() != QAbstractItemView::NoEditTriggers);
    setModel(m_model);
    QItemSelectionModel* plain = selectionModel();
    setSelectionModel(new GridCursor(m_model, this));
    delete plain;
    // A column is never narrower than its heading.
    for (int c = 0; c < m_model->columns().size(); ++c)
        if (m_model->columns()[c].width > 0)
            setColumnWidth(c, std::max(m_model->columns()[c].width, horizontalHeader()->sectionSizeHint(c)));
    // The grid follows the dataset's cursor, after a reset of the rows or a move.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::showCurrentRow);
    QPointer<DataGrid> self(this);
    dataset.addScrollListener([self] {
        if (self)
            self->showCurrentRow();
    });
    showCurrentRow();
}

void DataGrid::setEditable(bool editable)
{
    setEditTriggers(editable ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::DoubleClicked
                             : QAbstractItemView::NoEditTriggers);
    if (m_model)
        m_model->setEditable(editable);
}

void DataGrid::setWriteThrough(AtLastRow atLastRow)
{
    setEditable(true);
    m_writeThrough = true;
    m_atLastRow = atLastRow;
}

bool DataGrid::showsCurrentCell() const
{
    return m_model && m_model->isEditable() && selectionBehavior() == QAbstractItemView::SelectRows;
}

int DataGrid::typingColumn(bool leftEmpty) const
{
    if (!m_model || m_model->rowCount() == 0)
        return -1;
    const int row = m_model->dataset().recNo();
    int first = -1;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QModelIndex cell = m_model->index(row, c);
        if (!(m_model->flags(cell) & Qt::ItemIsEditable))
            continue;
        if (!leftEmpty)
            return c;
        if (first < 0)
            first = c;
        const QString text = m_model->editText(row, c).trimmed();
        if (text.isEmpty() || text == QLatin1String("0"))
            return c;
    }
    return first;
}

// The cursor.

void DataGrid::showCurrentRow()
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    m_syncing = true;
    const db::TableDataset& ds = m_model->dataset();
    // A new row the user opens: the cursor where the user types first. Any
    // row: never on a column that takes no typing, where keys would vanish.
    const bool opened = ds.state() == db::TableDataset::State::Insert && !ds.isModified() && !m_placing;
    m_column = std::clamp(m_column, 0, m_model->columnCount() - 1);
    const bool typeable = m_model->flags(m_model->index(ds.recNo(), m_column)) & Qt::ItemIsEditable;
    if (opened || !typeable)
        if (const int typing = typingColumn(opened); typing >= 0)
            m_column = typing;
    const QModelIndex index = m_model->index(ds.recNo(), m_column);
    setCurrentIndex(index);
    scrollTo(index);
    m_syncing = false;
}

void DataGrid::selectColumn(int column)
{
    if (m_handlerDepth > 0) {
        m_pendingColumn = column;
        return;
    }
    if (m_model && m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(m_model->dataset().recNo(), column));
}

void DataGrid::placeRows(const std::function<void()>& place)
{
    const QScopedValueRollback placing(m_placing, true);
    place();
}

bool DataGrid::runColumnHandler(const std::function<void(int)>& handler, int column)
{
    ++m_handlerDepth;
    const bool ran = runGuarded([&] { handler(column); });
    --m_handlerDepth;
    return ran;
}

int DataGrid::takePendingColumn()
{
    const int column = m_pendingColumn;
    m_pendingColumn = -1;
    return column;
}

bool DataGrid::leaveCell(QModelIndex& target)
{
    // The dataset moved by itself: an editor still open belongs to a row
    // left already.
    if (m_syncing || !m_model) {
        dropEditor();
        return true;
    }
    if (!target.isValid())
        return true;
    const QModelIndex current = currentIndex();
    if (current == target)
        return true;
    if (!commitEditor())
        return false;
    dropEditor();
    if (current.isValid() && target.column() != m_column && onColumnExit) {
        if (!runColumnHandler(onColumnExit, m_column)) {
            m_pendingColumn = -1;
            return false;
        }
        if (const int asked = takePendingColumn(); asked >= 0 && m_model->rowCount() > 0) {
            // The exit asked for another column, on the row being left.
            target = m_model->index(m_model->dataset().recNo(), std::clamp(asked, 0, m_model->columnCount() - 1));
            if (target == currentIndex())
                return false;
        }
    }
    db::TableDataset& ds = m_model->dataset();
    if (ds.isOpen() && target.row() != ds.recNo()) {
        const int column = target.column();
        if (!runGuarded([&] { ds.moveTo(target.row()); }))
            return false;
        target = m_model->index(ds.recNo(), column);
    }
    return true;
}

void DataGrid::enteredCell(int previousColumn)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    m_column = current.column();
    if (m_column == previousColumn || m_syncing || !onColumnEnter)
        return;
    runColumnHandler(onColumnEnter, m_column);
    // The entry asked to move on: the walk goes on from here.
    if (const int asked = takePendingColumn(); asked >= 0 && asked != m_column)
        selectColumn(asked);
}

// Cell editors.

QLineEdit* DataGrid::editor() const { return state() == QAbstractItemView::EditingState ? m_editor.data() : nullptr; }

bool DataGrid::commitEditor()
{
    QLineEdit* open = editor();
    if (!open || !m_editIndex.isValid())
        return true;
    m_committing = true;
    const bool stored = m_model->setData(m_editIndex, open->text());
    m_committing = false;
    return stored;
}

void DataGrid::dropEditor()
{
    if (QLineEdit* open = editor())
        closeEditor(open, QAbstractItemDelegate::NoHint);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == m_editor)
        m_editor = nullptr;
    QTableView::closeEditor(editor, hint);
}

// Keys and the mouse.

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    bool taken = false;
    if (onKeyDown) {
        // A key the open editor passed on acts on the row with what was typed.
        if (!commitEditor()) {
            event->accept();
            return;
        }
        const int key = virtualKey(event);
        runGuarded([&] { taken = onKeyDown(key, event->modifiers()); });
    }
    if (taken) {
        dropEditor();
        event->accept();
        return;
    }
    if (m_writeThrough && virtualKey(event) == vk::Enter) {
        runGuarded([this] { enterNextCell(); });
        event->accept();
        return;
    }
    // Typing into a grid without rows starts one, the key going into its cell.
    if (m_writeThrough && m_model && m_model->rowCount() == 0 && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        db::TableDataset& ds = m_model->dataset();
        if (ds.isOpen() && !ds.isReadOnly() && !runGuarded([&] { ds.append(); })) {
            event->accept();
            return;
        }
    }
    if (m_model && m_model->isEditable() && !editor() && virtualKey(event) == vk::Escape) {
        db::TableDataset& ds = m_model->dataset();
        if (ds.isEditing()) {
            runGuarded([&] { ds.cancel(); });
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::enterNextCell()
{
    db::TableDataset& ds = m_model->dataset();
    if (!ds.isOpen() || ds.isEmpty())
        return;
    if (m_column >= m_model->columnCount() - 1) {
        const bool newRow = m_atLastRow == AtLastRow::NewRow && ds.recNo() == ds.recordCount() - 1
                            && !(ds.state() == db::TableDataset::State::Insert && !ds.isModified());
        selectColumn(std::max(typingColumn(false), 0));
        if (newRow)
            ds.append();
        else
            ds.next();
        return;
    }
    selectColumn(m_column + 1);
    if (ds.isModified())
        ds.post();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (onDoubleClick)
        runGuarded(onDoubleClick);
}

} // namespace ui
