/*
 * Measures how fast the server alone can store rows a benchmark has produced. capturedRows reads
 * them back into a loader buffer, and floorLoad times that buffer going into a fresh table of the
 * same shape. The caller divides its own time by the result. The median and the log-flush guard
 * stand apart from this path.
 */
#include "bench/ServerFloor.h"

#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>

// Sorts its own copy. With an even count the upper middle value is taken: of 30 times, index 15,
// the sixteenth smallest. An empty list gives 0.
double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

db::LoadRows capturedRows(db::Connection& c, const QString& table, const QString& keyColumn)
{
    const db::ResultSet described = c.select(QStringLiteral("SHOW COLUMNS FROM ") + table);
    QStringList differs;
    for (int r = 0; r < described.rowCount(); ++r) {
        const QString column = described.text(r, 0);
        // Field 4 of SHOW COLUMNS is the default. The null-safe <=> yields 0 or 1 even for NULL,
        // so Max is 1 as soon as one row differs. The tests keep the order of the described
        // columns, so result column r belongs to description row r.
        differs << (described.isNull(r, 4) ? column + QStringLiteral(" is not null")
                                           : QStringLiteral("not (%1 <=> %2)").arg(column, db::sqlText(described.text(r, 4))));
    }
    const db::ResultSet held = c.select(QStringLiteral("Select Max(") + differs.join(QStringLiteral("), Max("))
                                        + QStringLiteral(") from ") + table);
    QStringList columns;
    for (int r = 0; r < described.rowCount(); ++r)
        if (held.integer(0, r) != 0 || described.text(r, 0).compare(keyColumn, Qt::CaseInsensitive) == 0)
            columns << described.text(r, 0);
    // The key first: the slices continue after the last key read.
    columns.removeAll(keyColumn);
    columns.prepend(keyColumn);

    db::LoadRows rows(columns);
    const QString select = QStringLiteral("Select ") + columns.join(QLatin1Char(',')) + QStringLiteral(" from ") + table;
    QString after;
    for (;;) {
        // The key must be numeric, as it is spliced in unquoted, and unique, as > would skip rows
        // sharing a slice's last key. With 120,000 rows the slices hold 50,000, 50,000 and 20,000,
        // and a fourth, empty one ends the loop.
        const db::ResultSet slice =
            c.select(select + (after.isEmpty() ? QString() : QStringLiteral(" where %1>%2").arg(keyColumn, after))
                     + QStringLiteral(" order by ") + keyColumn + QStringLiteral(" limit 50000"));
        if (slice.rowCount() == 0)
            return rows;
        for (int r = 0; r < slice.rowCount(); ++r) {
            for (int f = 0; f < slice.columnCount(); ++f)
                slice.isNull(r, f) ? rows.null() : rows.text(slice.text(r, f));
            rows.endRow();
        }
        after = slice.text(slice.rowCount() - 1, 0);
    }
}

double floorLoad(db::Connection& c, const QString& shape, const QString& floorTable, db::LoadRows& rows)
{
    c.exec(QStringLiteral("Drop table if exists ") + floorTable);
    c.exec(QStringLiteral("Create table %1 like %2").arg(floorTable, shape));
    QElapsedTimer t;
    t.start();
    db::Transaction transaction(c);
    c.load(floorTable, rows);
    transaction.commit();
    return double(t.nsecsElapsed()) / 1e9;
}

// The setting is global to the server, so other connections are affected as well. The connection
// must outlive this object, whose destructor uses it to put the old value back.
DurableCommits::DurableCommits(db::Connection& c) : m_c(c)
{
    m_before = m_c.select(QStringLiteral("Select @@GLOBAL.innodb_flush_log_at_trx_commit")).integer(0, 0);
    m_c.exec(QStringLiteral("SET GLOBAL innodb_flush_log_at_trx_commit=1"));
}

DurableCommits::~DurableCommits()
{
    m_c.exec(QStringLiteral("SET GLOBAL innodb_flush_log_at_trx_commit=%1").arg(m_before));
}
