/*
 * Works out which whole numbers a column can hold from the type text the server gives for it. One
 * query reads all columns of a table, and the result is kept for the life of the object, so a
 * later change of the table's definition is not noticed.
 */
#include "platform/ui/IntegerColumns.h"

#include "platform/db/Connection.h"
#include "platform/db/TableDataset.h"

namespace ui {

IntegerRange integerRangeOfType(const QString& type)
{
    struct Width {
        QLatin1StringView name;
        int bits;
    };
    static constexpr Width widths[] = {{QLatin1StringView("tinyint"), 8}, {QLatin1StringView("smallint"), 16},
                                       {QLatin1StringView("mediumint"), 24}, {QLatin1StringView("bigint"), 64},
                                       {QLatin1StringView("int"), 32}};
    const QString t = type.trimmed().toLower();
    for (const Width& w : widths) {
        // A letter right after the name means another type: "int(11)" and "int unsigned" match
        // "int", "interval" does not.
        if (!t.startsWith(w.name) || (t.size() > w.name.size() && t.at(w.name.size()).isLetter()))
            continue;
        const bool isUnsigned = t.contains(QLatin1StringView("unsigned"));
        // A shift by 64 does not fit qint64, so its limits are used directly; an unsigned bigint
        // is thus capped at the signed maximum.
        if (w.bits == 64)
            return {isUnsigned ? 0 : std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
        const qint64 span = qint64(1) << w.bits;
        // For 8 bits span is 256, which gives 0 to 255 unsigned and -128 to 127 signed.
        return isUnsigned ? IntegerRange{0, span - 1} : IntegerRange{-span / 2, span / 2 - 1};
    }
    return {};
}

IntegerRange IntegerColumns::of(const db::TableDataset& dataset, const QString& field)
{
    if (dataset.table().isEmpty())
        return {};
    auto table = m_tables.find(dataset.table());
    if (table == m_tables.end()) {
        QHash<QString, IntegerRange> columns;
        const db::ResultSet rs = dataset.connection().select(QStringLiteral("Show Columns From ") + dataset.table());
        const int name = rs.requireColumn(QStringLiteral("Field")), type = rs.requireColumn(QStringLiteral("Type"));
        for (int r = 0; r < rs.rowCount(); ++r)
            columns.insert(rs.text(r, name).toUpper(), integerRangeOfType(rs.text(r, type)));
        table = m_tables.insert(dataset.table(), columns);
    }
    // A column not found in the table gets the default range, the whole of qint64.
    return table->value(field.toUpper());
}

} // namespace ui
