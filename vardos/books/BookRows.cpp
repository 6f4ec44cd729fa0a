/*
 * Writes the rows the journal and the ledger share and builds the query that reads a book back.
 * Both row writers and the amount row start from plainRow, which sets KIN1 to 0 and puts kind and
 * page in KIN2 and KIN3. The query cuts the book by that same KIN3.
 */
#include "vardos/books/BookRows.h"

#include "vardos/books/BookState.h"
#include "vardos/lists/WorkTableWriter.h"

namespace vardos {

namespace {

ListRow plainRow(int kind, int page)
{
    ListRow row;
    row.number(QStringLiteral("KIN1"), 0).number(QStringLiteral("KIN2"), kind).number(QStringLiteral("KIN3"), page);
    return row;
}

// Whether a printed book of this variant and range mode is cut to pages.
bool pageFiltered(const BookState& book)
{
    // In range mode 3 variants 1 and 4 take the bounds as entry numbers, so a cut by page would
    // drop wrong rows.
    switch (book.DEFTER_TIPI) {
    case 1:
        return book.ARALIK_TIPI == 2;
    case 4:
        return book.ARALIK_TIPI != 3;
    default:
        return true;
    }
}

} // namespace

void YEV_BOSLUK(WorkTableWriter& rows, int page) { rows.append(plainRow(BOOK_ROW_LINE, page)); }

void YEV_CIZGI1(WorkTableWriter& rows, int page) { rows.append(plainRow(BOOK_ROW_RULE, page)); }

void bookAmountRow(WorkTableWriter& rows, int kind, int page, const QString& text, const fmt::Money& debit,
                   const fmt::Money& credit)
{
    ListRow row = plainRow(kind, page);
    row.text(QStringLiteral("KHESAD"), text).amount(QStringLiteral("KBORC"), debit).amount(QStringLiteral("KALCK"), credit);
    rows.append(row);
}

QString QLIS_SQL(const QString& table, const BookState& book, const QStringList& columns)
{
    QString sql = QStringLiteral("Select ") + (columns.isEmpty() ? QStringLiteral("*") : columns.join(QLatin1Char(',')))
                  + QStringLiteral(" from ") + table;
    // Printing pages 3 to 5 adds KIN3>=3 and KIN3<=5.
    if (book.CIKTI_YERI == 2 && pageFiltered(book))
        sql += QStringLiteral(" where KIN3>=%1 and KIN3<=%2").arg(book.ILK_SAYFA).arg(book.SON_SAYFA);
    return sql + QStringLiteral(" order by KSIR");
}

} // namespace vardos
