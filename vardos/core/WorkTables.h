#pragma once

#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace vardos {

// The per-user work tables of the list database, through the list connection.

// Creates the user's missing work tables (and their stems); the list
// connection is reconnected when one was created.
void createWorkTables(db::Connection& lists, const QString& ek);

// The two resume rows of the user's interrupted-voucher table, when it has none.
void insertResumeRows(db::Connection& lists, const QString& ek);

// Maintenance: drops every work table of the stems below and of their
// suffixes "01" to "10" that exists. The tables come back at the next login.
// Returns the names dropped.
QStringList dropWorkTables(db::Connection& lists);

// The stems the maintenance drop looks for, some of them older than this program.
QStringList droppedWorkTableStems();

} // namespace vardos
