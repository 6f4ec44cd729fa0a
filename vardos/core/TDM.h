#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QString>

namespace vardos {

// The data module: the program's connections and the shared datasets
// through which forms execute built statements and read common rows.
class TDM {
public:
    TDM();

    // Reads the configuration files, creates the base, general and list
    // databases and the general tables, and connects.
    void DataModuleCreate();
    // Before the company connection (or its two siblings) connects: while
    // no company is selected it points the company connection at the base
    // database.
    void Mcn1BeforeConnect(db::Connection& sender);

    // Connections.
    db::Connection Mcn1{QStringLiteral("Mcn1")};
    db::Connection Mcn2{QStringLiteral("Mcn2")};
    db::Connection Mcn3{QStringLiteral("Mcn3")};
    db::Connection Mcn_GEN{QStringLiteral("Mcn_GEN")};
    db::Connection Mcn1a{QStringLiteral("Mcn1a")};
    db::Connection Mcn12{QStringLiteral("Mcn12")};

    // The module's own copy of the server settings.
    db::ServerLogin login;

    // Statement runners per connection.
    db::Query Qkom{Mcn1};
    db::Query Qkom2{Mcn2};
    db::Query Qkom3{Mcn3};
    db::Query Qkom_Gen{Mcn_GEN};
    // Maximum-plus-one and count look-ups.
    db::Query Qsonno{Mcn1};
    db::Query Qsonno2{Mcn2, QStringLiteral("Select Max(PFNO) as SONREF from PARFIR")};
    db::Query Qsonno3{Mcn3, QStringLiteral("Select Max(PFNO) as SONREF from PARFIR")};
    // Shared datasets of the company database.
    db::Query Q1{Mcn1, QStringLiteral("Select * from MASTER1")};
    db::Query Q1A{Mcn1, QStringLiteral("Select * from MASTER1")};
    db::Query Q1M{Mcn1, QStringLiteral("Select * from MASTER1")};
    db::Query Qbul1ref{Mcn1};
    db::Query Qbul1bsref{Mcn1, QStringLiteral("Select * from MASTER1 where MBAREF>0 order by MBAREF")};
    db::Query Qfonk{Mcn1, QStringLiteral("Select * from FONKTUS order by FONKEY")};
    db::Query Qfirpar{Mcn1, QStringLiteral("Select * from PARAM1 order by PRKEY")};
    db::Query Qkasa{Mcn1, QStringLiteral("Select * from PKASA order by PKSIR")};
    // Shared datasets of the general database.
    db::Query Qsinif{Mcn2, QStringLiteral("Select * from MSINIF order by S1NO, S2NO")};
    db::Query Qgrup{Mcn2, QStringLiteral("Select * from MGRUP order by GUNO")};
    db::Query Qgenpar{Mcn2, QStringLiteral("Select * from GENPAR1 order by GNKEY1")};
    db::Query Qfirma{Mcn2, QStringLiteral("SELECT * FROM PARFIR ORDER BY PFNO")};
    db::Query Q2{Mcn2};
    // Work rows of the official books.
    db::Query Tlis{Mcn3, QStringLiteral("Select * from gecmizl")};
    db::Query Qlis{Mcn3, QStringLiteral("SelecT * from GECMIZL")};

    // Reconnects a connection to a database with the program's server
    // settings (DB_SUNUCU, DB_KULLANICI, DB_SIFRE).
    void reconnect(db::Connection& connection, const QString& database);
};

// The single instance, created at start-up.
TDM& DM();
void setDM(TDM* module);

} // namespace vardos
