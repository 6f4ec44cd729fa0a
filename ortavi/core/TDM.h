#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

namespace ortavi {

// The data module: the program's connections and the shared datasets
// through which forms execute built statements and read counts and keys.
class TDM {
public:
    TDM();

    // Reads the configuration files, creates the three databases, connects
    // and creates the users table.
    void DataModuleCreate();

    // The databases of this installation: the main one, its "GEN" and its
    // "LIS" (work tables); the data the backups copy.
    static QStringList databases();

    // Connections: the main database, the work-table database, and the
    // server's "Test" database through which databases are created.
    db::Connection MCN1{QStringLiteral("MCN1")};
    db::Connection MCN3{QStringLiteral("MCN3")};
    db::Connection Mcn_GEN{QStringLiteral("Mcn_GEN")};

    // The module's own copy of the server settings.
    db::ServerLogin login;

    // Statement runners per connection.
    db::Query Qkom{MCN1};
    db::Query Qkom3{MCN3};
    db::Query Qkom_Gen{Mcn_GEN};
    // Counts and maximum keys.
    db::Query Qsonno{MCN1};
    // A statement its user sets before each opening.
    db::Query Q1A{MCN1};

    // Counts and next keys on the main database: "Select Count(*) as SONREF
    // from T" and "Select MAX(K) as SONNO from T [where ...]" plus one; an
    // empty table gives the key 1.
    qint64 SONREF(const QString& table);
    int SONNO(const QString& table, const QString& keyColumn, const QString& where = {});

    // Closes a connection and opens it again on a database with the
    // program's server settings (DB_SUNUCU, DB_KULLANICI, DB_SIFRE).
    void reconnect(db::Connection& connection, const QString& database);
    void reconnectMain();
    void reconnectWork();
};

// The single instance, created at start-up.
TDM& DM();
void setDM(TDM* module);

} // namespace ortavi
