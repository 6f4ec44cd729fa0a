#pragma once

namespace db { class TableDataset; }
namespace ui { class RecordBinder; }

namespace vardos {

// The save of the one-row record forms: the row is put into edit (a stored
// one) and posted; a refused post leaves it in edit with everything typed,
// to be stored again, and passes the error on.
void postRecord(db::TableDataset& dataset, ui::RecordBinder& binder);

// Opens the dataset on its first row; a table without its row starts a
// new one, which the first save stores.
void openRecord(db::TableDataset& dataset);

} // namespace vardos
