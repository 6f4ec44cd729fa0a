#pragma once

#include "platform/ui/DatasetModel.h"

#include <QList>

namespace vardos {

// The three lists of the book form on screen: the records (DGRES), the
// journal (DGYEV) and the ledger (DGKEBIR), their columns per variant in
// the book formats, and how their row kinds look.
enum class BookList { Records, Journal, Ledger };

QList<ui::GridColumn> bookGridColumns(BookList list, int variant);

// The light green of total rows; red is the text of headings and totals.
QColor bookTotalBackground();

// The look of a row of a kind: records total rows (RTIP1 50) on green;
// book rows of kind 40 (and 42 in variant 4's ledger) in red, of kind 50
// on green.
ui::RowLook bookRowLook(BookList list, int variant, int kind);

// The kind column of a list: RTIP1 for the records, KIN2 for the book.
QString bookKindField(BookList list);

} // namespace vardos
