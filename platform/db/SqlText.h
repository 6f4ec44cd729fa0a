#pragma once

#include <QDate>
#include <QString>

namespace fmt { class Money; }

// Helpers that put values into statement text. Text enters a statement only
// through sqlText: a quote in a name is data, never syntax.
namespace db {

// Escaped and quoted, trailing blanks dropped as the old server did: 'O\'Neil'.
QString sqlText(const QString& value);
// Escaped without the quotes, for LIKE patterns and the like.
QString sqlEscape(const QString& value);
// An amount with two decimals and "." as decimal mark: 1234.50.
QString sqlMoney(const fmt::Money& value);
// A number with the given decimals and "." as decimal mark.
QString sqlNumber(double value, int decimals = 2);
// The date stored for a value: an invalid date is the "no date" value
// 1899-12-30.
QDate storedDate(const QDate& value);
// 'yyyy-mm-dd' of the stored date.
QString sqlDate(const QDate& value);
// A database or table name read from a file, quoted as a name: `A B`.
QString sqlName(const QString& name);
// A table of another database of the server: `DB`.`TABLE`.
QString sqlName(const QString& database, const QString& table);

} // namespace db
