#pragma once

#include "platform/ui/DatasetModel.h"

#include <QPointer>
#include <QTableView>
#include <functional>

class QLineEdit;

namespace ui {

// A grid over a dataset: the selected row is the dataset's current row and
// the other way round. Keys first go to the form's key handler (as
// virtual-key codes with Shift, Alt and Ctrl); what it does not take, the
// grid handles as usual (arrows, Page Up/Down).
//
// Read-only unless a form makes it editable. Then typing (or F2, or a
// double click) opens the cell's editor; Enter or leaving the cell puts
// its text into the dataset, which goes into edit; leaving the row posts
// it, or drops a new row left untouched. When that post is refused the
// server's message is shown and the cursor stays on the row, with what was
// typed. Esc closes an open editor unchanged, and otherwise cancels the
// row's edit.
//
// While it is editable, the row of the cursor shows in a light shade of the
// selection and, while the grid has the keyboard, the cell the typing goes
// to in the selection's own colour.
// A new row the user opens puts the cursor in its first column that takes
// typing and the program left empty; rows the program places keep the
// cursor's column. An editable grid never shows its cursor on a column
// that takes no typing when it follows the dataset to a row.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataset(db::TableDataset& dataset, QList<GridColumn> columns);
    DatasetModel* datasetModel() const { return m_model; }

    void setEditable(bool editable);
    // What Enter does in the last column of the last row.
    enum class AtLastRow { ColumnOnly, NewRow };
    // Write-through editing, as the definition grids have it: editable, and
    // Enter walks the cells (enterNextCell); typing into the grid while it
    // has no rows starts one.
    void setWriteThrough(AtLastRow atLastRow = AtLastRow::ColumnOnly);
    // To the next column, storing the row when it was changed (a new row
    // Enter only walks through is not stored); from the last column to the
    // first column that takes typing of the next row, which stores a
    // changed row. On the last row only the column changes, or, when the
    // grid was set to, a new row follows it (not after a new row left
    // untouched).
    void enterNextCell();
    // The open cell editor, or none.
    QLineEdit* editor() const;
    // The column of the cursor; selecting one keeps the row. Asked for
    // inside a column-exit or column-enter callback, the move waits until
    // the callback returns: leaving a column then ends in the column asked
    // for instead of the one aimed at, and entering one moves on at once,
    // with its own exit and entry, so one key can walk several columns.
    int currentColumn() const { return m_column; }
    void selectColumn(int column);
    // Rows the program appends and fills inside `place` keep the cursor's
    // column: it is not moved to where the user would type into them.
    void placeRows(const std::function<void()>& place);

    // Returns true when it took the key. Keys an open editor does not use
    // (function keys, Enter, up and down) come here too, after what was
    // typed has been put into the dataset; a taken key closes the editor.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> onKeyDown;
    std::function<void()> onDoubleClick;
    // The cursor leaves a column (may throw to stay), then enters another.
    std::function<void(int column)> onColumnExit;
    std::function<void(int column)> onColumnEnter;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridCursor;
    friend class CellEditors;

    void showCurrentRow();
    // The first column that takes typing, or with leftEmpty the first whose
    // cell of the current row is still empty (or 0), else the first; -1 when
    // no column takes typing.
    int typingColumn(bool leftEmpty) const;
    bool showsCurrentCell() const;
    // Leaving the current cell for target (which a dropped new row may
    // shift up); false when the editor's text or the row was refused.
    bool leaveCell(QModelIndex& target);
    void enteredCell(int previousColumn);
    // Puts the open editor's text into the dataset; false when refused.
    bool commitEditor();
    void dropEditor();

    // Runs a column callback; a column asked for inside it is kept.
    bool runColumnHandler(const std::function<void(int)>& handler, int column);
    int takePendingColumn();

    DatasetModel* m_model = nullptr;
    int m_handlerDepth = 0;
    int m_pendingColumn = -1;
    bool m_syncing = false;
    bool m_placing = false;
    bool m_committing = false;
    bool m_writeThrough = false;
    AtLastRow m_atLastRow = AtLastRow::ColumnOnly;
    int m_column = 0;
    QPointer<QLineEdit> m_editor;
    QPersistentModelIndex m_editIndex;
};

} // namespace ui
