/*
 * Sets up the database connections of the program and keeps the one module that DM() hands out.
 * The constructor only names databases and installs hooks; DataModuleCreate() reads the
 * configuration, has missing databases created and connects all but Mcn1, Mcn1a and Mcn12.
 * reconnect() reopens a given connection with the values held in state(). setDM() has to run
 * before the first DM(), which dereferences the stored pointer.
 */
#include "vardos/shell/TDM.h"

#include "vardos/shell/GeneralTables.h"
#include "vardos/shell/ProgramState.h"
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
    // While no company is chosen, Mcn1 is aimed at the base database; once FIRMA_SECILDI is set,
    // the database it points to must not be overwritten here.
    Mcn1.setDatabase(state().DB_KOK);
    Mcn1.setHost(host);
    Mcn1.setUser(user);
    Mcn1.setPassword(password);
}

void TDM::DataModuleCreate()
{
    ProgramState& s = state();
    const sys::ConfigFiles config = sys::ConfigFiles::read(QDir::currentPath());
    s.DB_ONEK = config.prefix;
    s.DB_KOK = baseDatabase(s.DB_ONEK);
    host = config.host.value_or(QStringLiteral("127.0.0.1"));
    user = config.user.value_or(QStringLiteral("root"));
    password = config.password.value_or(QString());
    if (config.host)
        s.SUNUCU_YOLU = *config.host;
    if (config.user)
        s.DB_KULLANICI = *config.user;
    if (config.password)
        s.DB_SIFRE = *config.password;

    const auto point = [this](db::Connection& c, const QString& database) {
        c.disconnect();
        c.setDatabase(database);
        c.setHost(host);
        c.setUser(user);
        c.setPassword(password);
    };
    // Mcn_GEN comes first because the databases opened further down may not exist yet. With DB_KOK
    // "X" the loop asks for X, XGEN and XLIS.
    point(Mcn_GEN, QStringLiteral("Test"));
    Mcn_GEN.connect();
    for (const QString& suffix : {QString(), QStringLiteral("GEN"), QStringLiteral("LIS")})
        Qkom_Gen.execSql(QStringLiteral("Create Database If not Exists ") + s.DB_KOK + suffix);

    Mcn1.disconnect();
    point(Mcn3, s.DB_KOK + QStringLiteral("LIS"));
    Mcn3.connect();
    point(Mcn2, s.DB_KOK + QStringLiteral("GEN"));
    Mcn2.connect();
    for (const QString& statement : startupGeneralTables())
        Qkom2.execSql(statement);
}

void TDM::reconnect(db::Connection& connection, const QString& database)
{
    const ProgramState& s = state();
    connection.disconnect();
    connection.setDatabase(database);
    connection.setHost(s.DB_SUNUCU);
    connection.setUser(s.DB_KULLANICI);
    connection.setPassword(s.DB_SIFRE);
    connection.connect();
}

} // namespace vardos
