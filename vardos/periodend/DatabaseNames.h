#pragma once

#include <QString>

namespace db { class Connection; }

namespace vardos {

// Database names typed by a user: accepted only as plain names and
// compared without regard to letter case, as the server stores them.

// Letters, digits and underscore, not empty.
bool isPlainDatabaseName(const QString& name);

// The stem of a folder text: its last part ("C:\M\Muh" gives "Muh"); the
// folder before it names the server's data folder and is not used.
QString folderStem(const QString& folderText);

// The database of a company: the stem followed by the number with three
// digits (longer numbers as they are).
QString stemDatabase(const QString& stem, int number);

// Whether the server has the database, asked of the server itself.
bool databaseExists(db::Connection& server, const QString& name);

bool sameDatabase(const QString& a, const QString& b);

} // namespace vardos
