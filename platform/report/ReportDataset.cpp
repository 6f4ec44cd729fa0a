/*
 * Keeps a plain pointer to one source at a time, a query, a memory table or a dataset, and fetches
 * its rows only in read(); the source must therefore outlive the binding or be unbound first.
 */
#include "platform/report/ReportDataset.h"

#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"

namespace report {

void ReportDataset::bind(const db::Query& query, const QString& name)
{
    m_source = &query;
    m_name = name;
}

void ReportDataset::bind(const MemoryTable& table, const QString& name)
{
    m_source = &table;
    m_name = name;
}

void ReportDataset::bind(const Dataset& rows, const QString& name)
{
    m_source = &rows;
    m_name = name;
}

void ReportDataset::unbind()
{
    m_source = std::monostate();
    m_name.clear();
}

NamedDataset ReportDataset::read() const
{
    if (auto q = std::get_if<const db::Query*>(&m_source))
        return {m_name, Dataset::fromQuery(**q)};
    if (auto t = std::get_if<const MemoryTable*>(&m_source))
        return {m_name, (*t)->rows()};
    if (auto d = std::get_if<const Dataset*>(&m_source))
        return {m_name, **d};
    // Unbound: no rows, under an empty name.
    return {m_name, Dataset()};
}

} // namespace report
