#include "vardos/shell/CompanySelection.h"

#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/TurkishText.h"
#include "vardos/core/CompanySchema.h"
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

bool databaseExists(const QString& name)
{
    return DM().Mcn_GEN.select(QStringLiteral("Select SCHEMA_NAME from information_schema.SCHEMATA where SCHEMA_NAME=") + db::sqlText(name))
               .rowCount() > 0;
}

QString parameterUpdate(int year, const QString& name)
{
    const QString y = QString::number(year);
    return QStringLiteral("Update PARAM1 set PRYIL=%1,PRBYIL=%1,PRSYIL=%1,PRESBYIL=%1,PRESSYIL=%1,PRFIR=").arg(y)
        + db::sqlText(name) + QStringLiteral(" where PRKEY=1");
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

QString companyDatabaseName(int number)
{
    return number == 0 ? state().DB_KOK : state().companyDatabase(number);
}

// Checking and choosing.

void connectCompanyDatabase(int number)
{
    const QString name = companyDatabaseName(number);
    if (number > 0)
        DM().Qkom_Gen.execSql(QStringLiteral("Create Database If not Exists ") + db::sqlName(name));
    DM().reconnect(DM().Mcn1, name);
}

QStringList checkCompanyDatabase(const sys::Progress& progress)
{
    db::Connection& c = DM().Mcn1;
    createCompanyTables(c);
    const LedgerLoad ledger = loadLedgerAccounts(c, ledgerAccountsPath());
    if (state().ALTER_GOSTER == 1)
        upgradeCompanyTables(c);
    writeCompanyDefaults(c, state(), progress);
    return ledger.messages();
}

QStringList selectCompany(int number, const QString& name, int year, int shownNumber, bool forceConnect,
                          const sys::Progress& progress)
{
    ProgramState& s = state();
    QStringList messages;
    if (s.FIRMA_NO == 0) {
        DM().reconnect(DM().Mcn1, s.DB_KOK);
        messages << checkCompanyDatabase(progress);
    }
    s.FIRMA_SECILDI = 1;
    s.CALISMA_YILI = year;
    s.FIRMA_NO = number;
    s.FIRMA_ADI = name.left(55);
    if (number != shownNumber || forceConnect) {
        connectCompanyDatabase(number);
        messages << checkCompanyDatabase(progress);
    }
    return messages;
}

// Adding, changing and deleting.

QString addCompany(const CompanyEntry& entry)
{
    if (entry.number.isEmpty())
        return {};
    const CheckedEntry checked = checkCompanyEntry(entry);
    if (!checked.refusal.isEmpty())
        return checked.refusal;
    if (DM().Mcn2.select(QStringLiteral("Select PFNO from PARFIR where PFNO=%1").arg(checked.number)).rowCount() > 0)
        return threeDigits(checked.number) + QStringLiteral("  NOLU  FİRMA  ZATEN  KAYITLI .........");
    DM().Qkom2.execSql(QStringLiteral("Insert Into PARFIR (PFNO,PFAD,PFGAD,PFYIL) values (") + QString::number(checked.number)
                       + ',' + db::sqlText(entry.name) + ',' + db::sqlText(entry.longName) + ','
                       + QString::number(checked.year) + ')');
    return {};
}

QString changeCompany(int number, const CompanyEntry& entry)
{
    const std::optional<int> year = checkedYear(entry.year);
    if (!year)
        return refuseYear();
    ProgramState& s = state();
    DM().Qkom2.execSql(QStringLiteral("Update PARFIR set PFAD=") + db::sqlText(entry.name) + QStringLiteral(",PFGAD=")
                       + db::sqlText(entry.longName) + QStringLiteral(",PFYIL=") + QString::number(*year)
                       + QStringLiteral(" where PFNO=") + QString::number(number));
    if (number == s.FIRMA_NO) {
        s.CALISMA_YILI = *year;
        DM().Qkom.execSql(parameterUpdate(*year, entry.name));
        return {};
    }
    // Another company: its own connection, and only when its database and
    // parameter row exist (its first selection writes them with this year).
    const QString name = companyDatabaseName(number);
    if (!databaseExists(name))
        return {};
    db::Connection other(QStringLiteral("Mcn1_diger"));
    other.pointAt(name, s.serverLogin());
    if (other.hasTable(QStringLiteral("PARAM1")))
        other.exec(parameterUpdate(*year, entry.name));
    return {};
}

bool isDeletionCode(const QString& typed)
{
    const QString code = fmt::asciiUpper(typed.trimmed());
    static const QStringList codes{QStringLiteral("KZJ"), QStringLiteral("KZH"), QStringLiteral("KZ907QWM"),
                                   QStringLiteral("~^")};
    return codes.contains(code);
}

QString deleteCompany(int number)
{
    ProgramState& s = state();
    const QString nnn = threeDigits(number);
    if (number == s.FIRMA_NO) {
        // The next use of Mcn1 reaches the base database, not a dropped one.
        DM().Mcn1.disconnect();
        DM().Mcn1.setDatabase(s.DB_KOK);
        s.FIRMA_NO = 0;
    }
    DM().Qkom2.execSql(QStringLiteral("Delete from PARFIR where PFNO=") + QString::number(number));
    if (number > 0)
        DM().Qkom_Gen.execSql(QStringLiteral("Drop Database If Exists ") + db::sqlName(companyDatabaseName(number)));
    return nnn + QStringLiteral("    NOLU   FİRMA   İ P T A L  ...   EDİLDİ .........");
}

} // namespace vardos
