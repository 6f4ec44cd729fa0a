#include "vardos/shell/CompanySelection.h"

#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"
#include "platform/format/TurkishText.h"
#include "vardos/core/CompanySchema.h"
#include "vardos/core/CompanyWrite.h"
#include "vardos/core/LedgerSeed.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/ShownRow.h"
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

// PARFIR with its database in front: a company's own connection reads and
// writes it in the company's transaction, as the year-end does.
QString companiesTable(const db::Connection& general)
{
    return db::sqlName(general.database(), QStringLiteral("PARFIR"));
}

QString goneMessage(int number)
{
    return threeDigits(number) + QStringLiteral("  NOLU  FİRMA  KAYITLI  DEĞİL  ( BAŞKA  BİR  TERMİNALDE  SİLİNMİŞ ) .........");
}

QString changedMessage()
{
    return QStringLiteral("FİRMA  BİLGİLERİ  OKUNDUKTAN  SONRA  DEĞİŞMİŞ  ....\r\n\r\n"
                          "Hiçbir değişiklik kaydedilmedi; kayıtlı değerler yeniden gösteriliyor.");
}

// The current company is gone: the next use of Mcn1 reaches the base
// database, not a dropped one; no company is chosen until another is.
void forgetCurrentCompany(db::Connection& company, ProgramState& state)
{
    company.disconnect();
    company.setDatabase(state.DB_KOK);
    state.FIRMA_NO = 0;
    state.FIRMA_SECILDI = 0;
    state.FIRMA_ADI.clear();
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

CompanyOutcome selectCompany(TDM& dm, ProgramState& state, int number, int shownNumber, bool forceConnect,
                             const sys::Progress& progress)
{
    const bool connect = number != shownNumber || forceConnect;
    QString name;
    int year = 0;
    {
        // A deletion takes the row first and drops the database after: held
        // here, the row is either gone, or kept until the database is made.
        db::Transaction listed(dm.Mcn2);
        const db::ResultSet row =
            dm.Mcn2.select(QStringLiteral("Select PFAD, PFYIL from PARFIR where PFNO=%1 for update").arg(number));
        if (row.rowCount() == 0) {
            if (number == state.FIRMA_NO)
                forgetCurrentCompany(dm.Mcn1, state);
            return {goneMessage(number), true, {}};
        }
        name = row.text(0, 0);
        year = int(row.integer(0, 1));
        if (connect && number > 0)
            dm.Mcn_GEN.exec(QStringLiteral("Create Database If not Exists ") + db::sqlName(companyDatabaseName(state, number)));
        listed.commit();
    }
    CompanyOutcome outcome;
    if (state.FIRMA_NO == 0) {
        dm.reconnect(dm.Mcn1, state.DB_KOK);
        outcome.messages << checkCompanyDatabase(dm.Mcn1, state, progress);
    }
    state.FIRMA_SECILDI = 1;
    state.CALISMA_YILI = year;
    state.FIRMA_NO = number;
    state.FIRMA_ADI = name.left(55);
    if (connect) {
        dm.reconnect(dm.Mcn1, companyDatabaseName(state, number));
        outcome.messages << checkCompanyDatabase(dm.Mcn1, state, progress);
    }
    return outcome;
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

CompanyOutcome changeCompany(db::Connection& company, db::Connection& general, db::Connection& server,
                             ProgramState& state, int number, const CompanyEntry& shown, const CompanyEntry& entry)
{
    const std::optional<int> year = checkedYear(entry.year);
    if (!year)
        return {refuseYear()};
    // The box shows the names trimmed and saves them so: a stored blank
    // at an end is no change of the user's.
    ShownRow row(companiesTable(general), QStringLiteral("PFNO=") + QString::number(number));
    const struct {
        const char* column;
        QVariant stored, shown, value;
    } values[] = {{"PFAD", shown.name, shown.name.trimmed(), entry.name},
                  {"PFGAD", shown.longName, shown.longName.trimmed(), entry.longName},
                  {"PFYIL", shown.year.trimmed().toLongLong(), shown.year.trimmed().toLongLong(), qint64(*year)}};
    for (const auto& v : values) {
        const QString column = QString::fromLatin1(v.column);
        row.setStored(column, v.stored);
        row.setShown(column, v.shown);
        row.setValue(column, v.value);
    }
    if (!row.anyChanged())
        return {};
    // What follows the row into the company's own parameter row.
    QStringList parameters;
    if (row.changed(QStringLiteral("PFYIL")))
        parameters << QStringLiteral("PRYIL=%1,PRBYIL=%1,PRSYIL=%1,PRESBYIL=%1,PRESSYIL=%1").arg(*year);
    if (row.changed(QStringLiteral("PFAD")))
        parameters << QStringLiteral("PRFIR=") + db::sqlText(entry.name);

    struct Stale {};
    const auto write = [&](db::Connection& connection, bool withParameters) {
        if (!row.stands(connection))
            throw Stale{};
        row.write(connection);
        if (withParameters && !parameters.isEmpty())
            connection.exec(QStringLiteral("Update PARAM1 set ") + parameters.join(QLatin1Char(','))
                            + QStringLiteral(" where PRKEY=1"));
    };
    // The parameter row is the company lock's, and the year is what every
    // locked writer reads: written under that lock, and again after a
    // conflict with another terminal's writer.
    const auto locked = [&](db::Connection& connection) {
        companyWrite(connection, [&](const CompanyTransaction&) { write(connection, true); });
    };
    try {
        if (number == state.FIRMA_NO) {
            locked(company);
            if (row.changed(QStringLiteral("PFYIL")))
                state.CALISMA_YILI = *year;
            return {};
        }
        // Another company: its own connection, and its parameter row only
        // when its database and that row exist (its first check writes them
        // from PARFIR's year).
        const QString name = companyDatabaseName(state, number);
        if (databaseExists(server, name)) {
            db::Connection other(QStringLiteral("Mcn1_diger"));
            other.pointAt(name, state.serverLogin());
            if (other.hasTable(QStringLiteral("PARAM1"))
                && other.select(QStringLiteral("Select PRKEY from PARAM1 where PRKEY=1")).rowCount() > 0) {
                locked(other);
                return {};
            }
        }
        db::Transaction listed(general);
        write(general, false);
        listed.commit();
    } catch (const Stale&) {
        const bool listed =
            general.select(QStringLiteral("Select PFNO from PARFIR where PFNO=") + QString::number(number)).rowCount() > 0;
        return {listed ? changedMessage() : goneMessage(number), true};
    }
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
    if (number == state.FIRMA_NO)
        forgetCurrentCompany(company, state);
    general.exec(QStringLiteral("Delete from PARFIR where PFNO=") + QString::number(number));
    if (number > 0)
        server.exec(QStringLiteral("Drop Database If Exists ") + db::sqlName(companyDatabaseName(state, number)));
    return nnn + QStringLiteral("    NOLU   FİRMA   İ P T A L  ...   EDİLDİ .........");
}

QString noCompanyMessage() { return QStringLiteral("SEÇİLİ  FİRMA  YOK ....  ÖNCE  FİRMA  SEÇİNİZ ( F4 ) ........."); }

} // namespace vardos
