#pragma once

#include <QHash>
#include <QString>

#include <limits>

namespace db { class TableDataset; }

namespace ui {

// The whole numbers a column holds, by its type: TINYINT to BIGINT, signed
// or not. The connections run without strict mode, so the server would
// store the nearest end of the range in place of a number beyond it; typed
// numbers are held against these first.
struct IntegerRange {
    qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 highest = std::numeric_limits<qint64>::max();
};

// A column type as the server describes it ("int(11)", "tinyint(3)
// unsigned"); the whole qint64 range for any other type.
IntegerRange integerRangeOfType(const QString& type);

// The ranges of the integer columns of a dataset's table, asked of the
// server the first time a table is met and kept.
class IntegerColumns {
public:
    IntegerRange of(const db::TableDataset& dataset, const QString& field);

private:
    // By table, then by column name in upper case.
    QHash<QString, QHash<QString, IntegerRange>> m_tables;
};

} // namespace ui
