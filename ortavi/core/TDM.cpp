/*
 * Brings up the program's database connections and hands out row counts and next keys.
 * DataModuleCreate must run before the queries are used: it fills the shared program state, from
 * which databases() and the reconnect methods later take the database root.
 */
#include "ortavi/core/TDM.h"

#include "ortavi/core/ProgramState.h"
#include "ortavi/core/Schema.h"
#include "platform/sys/ConfigFiles.h"
#include "platform/db/SqlText.h"

#include <QDir>

namespace ortavi {

namespace {
// Null until setDM is called; DM() dereferences it unchecked, so setDM has to come first.
TDM* g_module = nullptr;
}

TDM& DM() { return *g_module; }
void setDM(TDM* module) { g_module = module; }

TDM::TDM()
{
    MCN1.setDatabase(QStringLiteral("misafir"));
    MCN3.setDatabase(QStringLiteral("Misafirlis"));
    Mcn_GEN.setDatabase(QStringLiteral("test"));
}

void TDM::DataModuleCreate()
{
    ProgramState& s = state();
    const sys::ConfigFiles config = sys::ConfigFiles::read(QDir::currentPath());
    config.applyTo(s);
    // Set before databases() is called below, which builds its names from it.
    s.DB_KOK = mainDatabase(config.prefix);
    login = db::ServerLogin::fromConfig(config);

    // Every connection leads to the server PATH.TXT names before any is
    // opened: none is left on its default, this computer's own server.
    for (db::Connection* c : {&MCN1, &MCN3})
        c->pointAt(c->database(), login);
    const auto open = [this](db::Connection& c, const QString& database) {
        c.pointAt(database, login);
        c.connect();
    };
    // Opened first because the program's own databases may not exist yet and are created through
    // this connection.
    open(Mcn_GEN, QStringLiteral("Test"));
    for (const QString& database : databases())
        Qkom_Gen.execSql(QStringLiteral("Create Database If not Exists ") + db::sqlName(database));
    open(MCN3, s.DB_KOK + QStringLiteral("LIS"));
    open(MCN1, s.DB_KOK);
    // Runs on MCN1, so it has to follow that connection's opening.
    Qkom.execSql(Schema::usersTableStatement());
}

QStringList TDM::databases()
{
    const QString root = state().DB_KOK;
    return {root, root + QStringLiteral("GEN"), root + QStringLiteral("LIS")};
}

qint64 TDM::SONREF(const QString& table)
{
    Qsonno.close();
    Qsonno.open(QStringLiteral("Select Count(*) as SONREF from ") + table);
    return Qsonno.integer(QStringLiteral("SONREF"));
}

int TDM::SONNO(const QString& table, const QString& keyColumn, const QString& where)
{
    Qsonno.close();
    // A highest key of 41 gives 42. Nothing is reserved: two calls without an insert between them
    // return the same number.
    QString sql = QStringLiteral("Select MAX(%1) as SONNO from %2").arg(keyColumn, table);
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    Qsonno.open(sql);
    // MAX over no rows is NULL, which reads as 0.
    return int(Qsonno.integer(QStringLiteral("SONNO"))) + 1;
}

void TDM::reconnect(db::Connection& connection, const QString& database)
{
    // Takes the login from the program state at the time of the call, not from the login member
    // filled at start-up.
    connection.pointAt(database, state().serverLogin());
    connection.connect();
}

void TDM::reconnectMain() { reconnect(MCN1, state().DB_KOK); }

void TDM::reconnectWork() { reconnect(MCN3, state().DB_KOK + QStringLiteral("LIS")); }

} // namespace ortavi
