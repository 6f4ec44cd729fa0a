#pragma once

#include "platform/format/Money.h"

#include <QString>
#include <QStringList>

namespace vardos {

class WorkTableWriter;
struct BookState;

// Row kinds (KIN2) of the book rows in GECMIZL<nn>.
constexpr int BOOK_ROW_LINE = 0;
constexpr int BOOK_ROW_HEADER = 40;
constexpr int BOOK_ROW_SUBLEDGER_HEADER = 42;
constexpr int BOOK_ROW_RULE = 45;
constexpr int BOOK_ROW_SEPARATOR = 48;
constexpr int BOOK_ROW_TOTAL = 50;

// The rows the journal and the ledger share. Each appends one row on the
// given page; the caller counts it on its own page.
void YEV_BOSLUK(WorkTableWriter& rows, int page);
void YEV_CIZGI1(WorkTableWriter& rows, int page);
// A titled amount row: page totals, carried lines, month and range totals.
void bookAmountRow(WorkTableWriter& rows, int kind, int page, const QString& text, const fmt::Money& debit,
                   const fmt::Money& credit);

// The book query over the user's rows: when printing, only the requested
// pages, as each variant and range mode asks; always in row order. Every
// column, or only `columns` when given.
QString QLIS_SQL(const QString& table, const BookState& book, const QStringList& columns = {});

} // namespace vardos
