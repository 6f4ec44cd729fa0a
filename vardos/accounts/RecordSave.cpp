/*
 * Opens the dataset of a one-row form and posts its row.
 */
#include "vardos/accounts/RecordSave.h"

#include "platform/db/TableDataset.h"
#include "platform/ui/RecordBinder.h"

namespace vardos {

void postRecord(db::TableDataset& dataset, ui::RecordBinder& binder)
{
    if (!dataset.isEditing())
        dataset.edit();
    try {
        dataset.post();
    } catch (...) {
        // Marked before the rethrow, so the binder still counts the row as changed.
        binder.markChanged();
        throw;
    }
}

void openRecord(db::TableDataset& dataset)
{
    dataset.open();
    dataset.first();
    if (dataset.isEmpty())
        dataset.append();
}

} // namespace vardos
