#include "vardos/shell/CompanySelection.h"

#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/TurkishText.h"
#include "vardos/core/CompanySchema.h"
#include "vardos/core/CompanyWrite.h"
#include "vardos/core/LedgerSeed.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/TDM.h"

namespace vardos {

namespace {

QString refuseNumber() { return QStringLiteral("FİRMA NO 1 İLE 999 ARASINDA BİR SAYI OLMALI ........."); }
QString refuseYear() { return QStringLiteral("İŞLEM YILI DÖRT RAKAMLI BİR YIL OLMALI ( 2009 gibi ) ........."); }

std::optional<int> checkedYear(const QString& year)
{
    if (year.size() != 4 || !fmt::allDigits(year) || year.startsWith('0'))
        return std::nullopt;
    return year.toInt();
}

bool databaseExists(db::Connection& server, const QString& name)
{
    return server.select(QStringLiteral("Select SCHEMA_NAME from information_schema.SCHEMATA where SCHEMA_NAME=") + db::sqlText(name))
               .rowCount() > 0;
}

// The company's year and name in its parameter row. The row is the company
// lock's, and the year is what every locked writer reads: written under
// that lock, and again after a conflict with another terminal's writer.
void writeParameters(db::Connection& company, int year, const QString& name)
{
    const QString y = QString::number(year);
    companyWrite(company, [&](const CompanyTransaction&) {
        company.exec(QStringLiteral("Update PARAM1 set PRYIL=%1,PRBYIL=%1,PRSYIL=%1,PRESBYIL=%1,PRESSYIL=%1,PRFIR=").arg(y)
                     + db::sqlText(name) + QStringLiteral(" where PRKEY=1"));
    });
}

} // namespace

CheckedEntry checkCompanyEntry(const CompanyEntry& entry)
{
    CheckedEntry checked;
    if (!fmt::allDigits(entry.number) || entry.number.size() > 3 || entry.number.toInt() < 1) {
        checked.refusal = refuseNumber();
        return checked;
    }
    checked.number = entry.number.toInt();
    const std::optional<int> year = checkedYear(entry.year);
    if (!year) {
        checked.refusal = refuseYear();
        return checked;
    }
    checked.year = *year;
    return checked;
}

QString companyDatabaseName(const ProgramState& state, int number)
{
    return number == 0 ? state.DB_KOK : state.companyDatabase(number);
}

// Checking and choosing.

void connectCompanyDatabase(TDM& dm, const ProgramState& state, int number)
{
    const QString name = companyDatabaseName(state, number);
    if (number > 0)
        dm.Mcn_GEN.exec(QStringLiteral("Create Database If not Exists ") + db::sqlName(name));
    dm.reconnect(dm.Mcn1, name);
}

QStringList checkCompanyDatabase(db::Connection& company, const ProgramState& state, const sys::Progress& progress)
{
    // The schema first, outside any lock: its statements commit at once.
    createCompanyTables(company);
    if (state.ALTER_GOSTER == 1)
        upgradeCompanyTables(company);
    // The defaults make the lock's row, which the ledger load then takes.
    writeCompanyDefaults(company, state, progress);
    return loadLedgerAccounts(company, ledgerAccountsPath()).messages();
}

QStringList selectCompany(TDM& dm, ProgramState& state, int number, const QString& name, int year, int shownNumber,
                          bool forceConnect, const sys::Progress& progress)
{
    QStringList messages;
    if (state.FIRMA_NO == 0) {
        dm.reconnect(dm.Mcn1, state.DB_KOK);
        messages << checkCompanyDatabase(dm.Mcn1, state, progress);
    }
    state.FIRMA_SECILDI = 1;
    state.CALISMA_YILI = year;
    state.FIRMA_NO = number;
    state.FIRMA_ADI = name.left(55);
    if (number != shownNumber || forceConnect) {
        connectCompanyDatabase(dm, state, number);
        messages << checkCompanyDatabase(dm.Mcn1, state, progress);
    }
    return messages;
}

// Adding, changing and deleting.

QString addCompany(db::Connection& general, const CompanyEntry& entry)
{
    if (entry.number.isEmpty())
        return {};
    const CheckedEntry checked = checkCompanyEntry(entry);
    if (!checked.refusal.isEmpty())
        return checked.refusal;
    if (general.select(QStringLiteral("Select PFNO from PARFIR where PFNO=%1").arg(checked.number)).rowCount() > 0)
        return threeDigits(checked.number) + QStringLiteral("  NOLU  FİRMA  ZATEN  KAYITLI .........");
    general.exec(QStringLiteral("Insert Into PARFIR (PFNO,PFAD,PFGAD,PFYIL) values (") + QString::number(checked.number)
                 + ',' + db::sqlText(entry.name) + ',' + db::sqlText(entry.longName) + ','
                 + QString::number(checked.year) + ')');
    return {};
}

QString changeCompany(db::Connection& company, db::Connection& general, db::Connection& server, ProgramState& state,
                      int number, const CompanyEntry& entry)
{
    const std::optional<int> year = checkedYear(entry.year);
    if (!year)
        return refuseYear();
    general.exec(QStringLiteral("Update PARFIR set PFAD=") + db::sqlText(entry.name) + QStringLiteral(",PFGAD=")
                 + db::sqlText(entry.longName) + QStringLiteral(",PFYIL=") + QString::number(*year)
                 + QStringLiteral(" where PFNO=") + QString::number(number));
    if (number == state.FIRMA_NO) {
        writeParameters(company, *year, entry.name);
        state.CALISMA_YILI = *year;
        return {};
    }
    // Another company: its own connection, and only when its database and
    // parameter row exist (its first check writes them with this year).
    const QString name = companyDatabaseName(state, number);
    if (!databaseExists(server, name))
        return {};
    db::Connection other(QStringLiteral("Mcn1_diger"));
    other.pointAt(name, state.serverLogin());
    if (other.hasTable(QStringLiteral("PARAM1"))
        && other.select(QStringLiteral("Select PRKEY from PARAM1 where PRKEY=1")).rowCount() > 0)
        writeParameters(other, *year, entry.name);
    return {};
}

bool isDeletionCode(const QString& typed)
{
    const QString code = fmt::asciiUpper(typed.trimmed());
    static const QStringList codes{QStringLiteral("KZJ"), QStringLiteral("KZH"), QStringLiteral("KZ907QWM"),
                                   QStringLiteral("~^")};
    return codes.contains(code);
}

QString deleteCompany(db::Connection& company, db::Connection& general, db::Connection& server, ProgramState& state,
                      int number)
{
    const QString nnn = threeDigits(number);
    if (number == state.FIRMA_NO) {
        // The next use of Mcn1 reaches the base database, not a dropped one;
        // no company is chosen until another is.
        company.disconnect();
        company.setDatabase(state.DB_KOK);
        state.FIRMA_NO = 0;
        state.FIRMA_SECILDI = 0;
        state.FIRMA_ADI.clear();
    }
    general.exec(QStringLiteral("Delete from PARFIR where PFNO=") + QString::number(number));
    if (number > 0)
        server.exec(QStringLiteral("Drop Database If Exists ") + db::sqlName(companyDatabaseName(state, number)));
    return nnn + QStringLiteral("    NOLU   FİRMA   İ P T A L  ...   EDİLDİ .........");
}

QString noCompanyMessage() { return QStringLiteral("SEÇİLİ  FİRMA  YOK ....  ÖNCE  FİRMA  SEÇİNİZ ( F4 ) ........."); }

} // namespace vardos
