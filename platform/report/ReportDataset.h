#pragma once

#include "platform/report/Dataset.h"

#include <QString>
#include <variant>

namespace db { class Query; }

namespace report {

class MemoryTable;

// A dataset a report prints, under the name the template knows it by. It is
// bound to the caller's query or table and read when the report is prepared,
// so it prints what the source holds at that moment.
class ReportDataset {
public:
    void bind(const db::Query& query, const QString& name);
    void bind(const MemoryTable& table, const QString& name);
    void bind(const Dataset& rows, const QString& name);
    void unbind();

    bool isBound() const { return !std::holds_alternative<std::monostate>(m_source); }
    const QString& name() const { return m_name; }
    // The rows as they stand now (none when unbound).
    NamedDataset read() const;

private:
    std::variant<std::monostate, const db::Query*, const MemoryTable*, const Dataset*> m_source;
    QString m_name;
};

} // namespace report
