#pragma once

#include "platform/ui/DatasetModel.h"

#include <QTableView>
#include <functional>

namespace ui {

// A grid over a dataset: the selected row is the dataset's current row and
// the other way round. Keys first go to the form's key handler (as
// virtual-key codes with Shift, Alt and Ctrl); what it does not take, the
// grid handles as usual (arrows, Page Up/Down). Read-only unless a form
// binds edits of its own.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataset(db::TableDataset& dataset, QList<GridColumn> columns);
    DatasetModel* datasetModel() const { return m_model; }

    // Returns true when it took the key.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> onKeyDown;
    std::function<void()> onDoubleClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void showCurrentRow();

    DatasetModel* m_model = nullptr;
    bool m_syncing = false;
};

} // namespace ui
