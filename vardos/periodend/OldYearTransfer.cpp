/*
 * Moves the net balances of an old year's accounts into the new year's database as opening
 * amounts, company by company. run() points the company connection first at the old database,
 * where ESKI_DEVIR_HAZIRLIK() fills the user's work table, and then at the new one, where apply()
 * reads that table back. The work table is reached through the second connection, m_lists, which
 * stays put while the first changes databases. For each company the two steps must run in this
 * order, with the switch between them.
 */
#include "vardos/periodend/OldYearTransfer.h"

#include "platform/db/ConflictRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanyTransaction.h"
#include "vardos/core/ProgramState.h"
#include "vardos/lists/WorkTableWriter.h"
#include "vardos/periodend/DatabaseNames.h"
#include "vardos/periodend/OpeningBalance.h"
#include "vardos/periodend/YearBalances.h"

#include <QHash>
#include <QScopeGuard>

namespace vardos {

OldYearTransfer::OldYearTransfer(db::Connection& company, db::Connection& lists, QString KULLANICI_EK,
                                 db::ServerLogin login)
    : m_company(company), m_lists(lists), m_ek(std::move(KULLANICI_EK)), m_login(std::move(login))
{
}

QString OldYearTransfer::refusal(const QString& oldStem, const QString& newStem)
{
    if (!isPlainDatabaseName(oldStem) || !isPlainDatabaseName(newStem))
        return QStringLiteral("!!  DBase adı yalnız harf, rakam ve _ içerebilir ....");
    // With equal stems a company's own closing balances would be written over its opening amounts
    // in the same database.
    if (sameDatabase(oldStem, newStem))
        return QStringLiteral("!!  Eski ve yeni DBase adı aynı olamaz ....");
    return {};
}

TransferResult OldYearTransfer::run(const QString& oldStem, const QString& newStem, int first, int last,
                                    const Show& show)
{
    TransferResult result;
    if (last < first || !refusal(oldStem, newStem).isEmpty())
        return result;
    // Taken before the first pointAt(), so that the guard can put it back on a return as well as
    // on an exception.
    const QString previous = m_company.database();
    const auto restore = qScopeGuard([&] { m_company.pointAt(previous, m_login); });
    for (int n = first; n <= last; ++n) {
        const QString from = stemDatabase(oldStem, n), to = stemDatabase(newStem, n);
        // Looked up through m_lists, so the company connection is not moved for a number that is
        // passed over.
        const bool found = databaseExists(m_lists, from) && databaseExists(m_lists, to);
        if (show)
            show(threeDigits(n), found);
        if (!found)
            continue;
        m_company.pointAt(from, m_login);
        ESKI_DEVIR_HAZIRLIK();
        m_company.pointAt(to, m_login);
        // The keys come back as the return value and join result after the commit, so an attempt
        // that is run again does not list them twice.
        const QStringList missing = db::retryingWrite([&] {
            CompanyTransaction transaction(m_company);
            const QStringList keys = apply();
            transaction.commit();
            return keys;
        });
        for (const QString& key : missing)
            result.missing << threeDigits(n) + QStringLiteral(" :  ") + key;
        ++result.companies;
    }
    return result;
}

// The old year's net balances, one work-table row per account with a
// balance; all rows or none.
int OldYearTransfer::ESKI_DEVIR_HAZIRLIK()
{
    WorkTableWriter rows(m_lists, workTable(), QStringLiteral("KSIR"));
    for (const AccountBalance& a : yearBalances(m_company)) {
        // Accounts that balance get no row, so apply() neither looks them up nor names them as
        // missing.
        if (a.net.isZero())
            continue;
        rows.append(ListRow()
                        .text("KMTL", a.MTL).number("KM11", a.M11).number("KM12", a.M12).number("KM13", a.M13)
                        .number("KHESREF", a.MREF).text("KHESKOD", a.key).text("KHESAD", a.MAD)
                        .amountAlways("KBORC", a.net.debit).amountAlways("KALCK", a.net.credit)
                        .amountAlways("KDB1", {}).amountAlways("KDB2", {}).number("KIN1", 0).number("KIN2", 0));
    }
    rows.write();
    return rows.rowCount();
}

// Accounts are matched by their whole key, letter case and blanks included.
QStringList OldYearTransfer::apply()
{
    const db::ResultSet accounts = m_company.select(QStringLiteral("Select MREF, M1KEY from MASTER1 where ") + YEAR_ACCOUNTS);
    // A QString lookup compares character for character, whatever collation the database uses; of
    // two equal keys the later row would count.
    QHash<QString, qint64> byKey;
    for (int r = 0; r < accounts.rowCount(); ++r)
        byKey.insert(accounts.text(r, 1), accounts.integer(r, 0));
    const db::ResultSet rows = m_lists.select(QStringLiteral("Select KHESKOD, KBORC, KALCK from %1 order by KHESKOD").arg(workTable()));
    QStringList missing;
    QVector<std::pair<qint64, OpeningBalance>> placed;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto found = byKey.constFind(rows.text(r, 0));
        if (found == byKey.constEnd())
            missing << rows.text(r, 0);
        else
            placed.push_back({found.value(), OpeningBalance{rows.money(r, 1), rows.money(r, 2)}});
    }
    QVector<qint64> refs;
    for (const auto& p : placed)
        refs << p.first;
    // Slot 0 must exist first: writeOpeningBalance() uses plain updates, which change nothing
    // where the row is absent.
    addPeriodRows(m_company, refs, 0, 0);
    for (const auto& [mref, balance] : placed)
        writeOpeningBalance(m_company, mref, balance);
    return missing;
}

} // namespace vardos
