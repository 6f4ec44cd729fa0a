#pragma once

#include <QString>
#include <QStringList>

namespace vardos {

// The per-user work tables of the list database.

// Creates the user's missing work tables (and their stems); the list
// connection is reconnected when one was created.
void createWorkTables(const QString& ek);

// The two resume rows of the user's interrupted-voucher table, when it has none.
void insertResumeRows(const QString& ek);

// Maintenance: drops every work table of the stems below and of their
// suffixes "01" to "10" that exists. The tables come back at the next login.
// Returns the names dropped.
QStringList dropWorkTables();

// The stems the maintenance drop looks for, some of them older than this program.
QStringList droppedWorkTableStems();

} // namespace vardos
