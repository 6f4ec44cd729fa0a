/*
 * Holds the single data module and brings its connections up at start-up. The constructor gives
 * the connections provisional database names and hooks one handler to the three company
 * connections. DataModuleCreate() then reads the configuration, points the connections at the
 * configured server, creates the three databases, and opens the general and list ones. setDM() has
 * to run before the first DM(), which dereferences the stored pointer.
 */
#include "vardos/core/TDM.h"

#include "platform/db/SqlText.h"

#include "vardos/core/GeneralTables.h"
#include "vardos/core/ProgramState.h"
#include "platform/sys/ConfigFiles.h"

#include <QDir>

namespace vardos {

namespace {
TDM* g_module = nullptr;
}

TDM& DM() { return *g_module; }
void setDM(TDM* module) { g_module = module; }

TDM::TDM()
{
    // The handler keeps this, so the module has to stay at its address for as long as its
    // connections can open.
    const auto before = [this](db::Connection& c) { Mcn1BeforeConnect(c); };
    Mcn1.setBeforeConnect(before);
    Mcn1a.setBeforeConnect(before);
    Mcn12.setBeforeConnect(before);
    Mcn1.setDatabase(QStringLiteral("MUH"));
    Mcn2.setDatabase(QStringLiteral("MUHGEN"));
    Mcn3.setDatabase(QStringLiteral("MUHLIS"));
    Mcn_GEN.setDatabase(QStringLiteral("test"));
    Mcn1a.setDatabase(QStringLiteral("MUH"));
    Mcn12.setDatabase(QStringLiteral("MUH"));
}

void TDM::Mcn1BeforeConnect(db::Connection&)
{
    // Whichever of the three fires it, only the company connection changes.
    if (state().FIRMA_SECILDI != 0)
        return;
    Mcn1.pointAt(state().DB_KOK, login);
}

void TDM::DataModuleCreate()
{
    ProgramState& s = state();
    const sys::ConfigFiles config = sys::ConfigFiles::read(QDir::currentPath());
    config.applyTo(s);
    // Set before the names below are built from it: the base database is DB_KOK itself, the other
    // two add GEN and LIS.
    s.DB_KOK = baseDatabase(s.DB_ONEK);
    login = db::ServerLogin::fromConfig(config);

    // Every connection leads to the server PATH.TXT names before any is
    // opened: none is left on its default, this computer's own server.
    for (db::Connection* c : {&Mcn1, &Mcn1a, &Mcn12, &Mcn2, &Mcn3})
        c->pointAt(c->database(), login);
    Mcn_GEN.pointAt(QStringLiteral("Test"), login);
    // Opened first because Qkom_Gen runs through it, and Mcn3 and Mcn2 can connect only once their
    // databases exist.
    Mcn_GEN.connect();
    for (const QString& suffix : {QString(), QStringLiteral("GEN"), QStringLiteral("LIS")})
        Qkom_Gen.execSql(QStringLiteral("Create Database If not Exists ") + db::sqlName(s.DB_KOK + suffix));

    Mcn1.disconnect();
    Mcn3.pointAt(s.DB_KOK + QStringLiteral("LIS"), login);
    Mcn3.connect();
    Mcn2.pointAt(s.DB_KOK + QStringLiteral("GEN"), login);
    Mcn2.connect();
    for (const QString& statement : startupGeneralTables())
        Qkom2.execSql(statement);
}

void TDM::reconnect(db::Connection& connection, const QString& database)
{
    connection.pointAt(database, state().serverLogin());
    connection.connect();
}

} // namespace vardos
