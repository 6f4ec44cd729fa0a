/*
 * Builds the texts of create statements; nothing is run or quoted here, so names and types go in
 * just as given.
 */
#include "platform/db/SchemaText.h"

namespace db {

// Both ends are included; when `from` is above `to` the result is empty.
QString numbered(const QString& stem, int from, int to, const QString& type)
{
    QStringList parts;
    for (int i = from; i <= to; ++i)
        parts << QStringLiteral("%1%2 %3").arg(stem).arg(i).arg(type);
    return parts.join(QLatin1String(", "));
}

QString column::varchar(int length) { return QStringLiteral("VARCHAR(%1)").arg(length); }

QString createTable(const QString& table, const QStringList& columns)
{
    return QStringLiteral("Create Table %1 (%2)").arg(table, columns.join(QLatin1String(", ")));
}

QString createTableIfMissing(const QString& table, const QStringList& columns)
{
    return QStringLiteral("Create Table If not Exists %1 (%2)").arg(table, columns.join(QLatin1String(", ")));
}

} // namespace db
