#pragma once

#include <QString>
#include <QStringList>

namespace db {

// Column lists for create statements: numbered("PKULVY", 1, 10, "INTEGER
// DEFAULT 0") gives "PKULVY1 INTEGER DEFAULT 0, ..., PKULVY10 INTEGER DEFAULT 0".
QString numbered(const QString& stem, int from, int to, const QString& type);
// "Create Table If not Exists NAME (col, col, ...)".
QString createTableIfMissing(const QString& table, const QStringList& columns);
QString createTable(const QString& table, const QStringList& columns);

// The column types the create statements use.
namespace column {
inline const QString key = QStringLiteral("INTEGER NOT NULL PRIMARY KEY");
inline const QString int0 = QStringLiteral("INTEGER DEFAULT 0");
inline const QString double0 = QStringLiteral("DOUBLE PRECISION DEFAULT 0");
inline const QString dateTime = QStringLiteral("DATETIME");
QString varchar(int length);
} // namespace column

} // namespace db
