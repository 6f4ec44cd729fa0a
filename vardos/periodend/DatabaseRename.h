#pragma once

#include <QString>

namespace db { class Connection; }

namespace vardos {

// How the rename of one company's database went.
struct RenameOutcome {
    enum Kind { Missing, Renamed, Refused };
    Kind kind = Missing;
    QString message;   // why it was refused, for the report
};

// Moves a company database from one name to another through the server,
// never touching its files: the new database is created with the old one's
// character set, every table moves with one RENAME TABLE statement (all
// or none), and the emptied old database is dropped. A failure leaves the
// old database as it was.
class DatabaseRename {
public:
    // `current` is the current company's database, which is never renamed.
    DatabaseRename(db::Connection& server, QString current);

    RenameOutcome rename(const QString& from, const QString& to);

private:
    db::Connection& m_server;
    QString m_current;
};

} // namespace vardos
