/*
 * Replaces the company's opening balances with amounts read from a second database. The posting
 * accounts of both sides are matched by M1KEY, while MREF is local to each database and joins an
 * account only to the rows of its own side. Everything needed from the source is held in two
 * hashes before the company's transaction begins; inside it the old amounts are cleared first and
 * only nonzero results are written. A caller is expected to have put the source name through
 * sourceProblem before connecting to it.
 */
#include "vardos/periodend/BalanceTransfer.h"

#include "platform/db/ConflictRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/Money.h"
#include "vardos/core/CompanyTransaction.h"
#include "vardos/periodend/DatabaseNames.h"
#include "vardos/periodend/OpeningBalance.h"

#include <QDate>
#include <QHash>

namespace vardos {

namespace {

// Posting accounts: the ones that carry balances.
const QString POSTING_ACCOUNTS = QStringLiteral(" from MASTER1  where MTIP9=30 and M11>50 order by M1KEY");

// ref is the source's own MREF, needed because the movement sums are grouped by HESREF and not by
// key.
struct SourceAccount {
    qint64 ref = 0;
    fmt::Money debit, credit;
};

} // namespace

QString BalanceTransfer::kindWord(Kind kind)
{
    return kind == Opening ? QStringLiteral("ACILIS") : QStringLiteral("KAPANIS");
}

QString BalanceTransfer::sourceProblem(db::Connection& company, const QString& source)
{
    if (source.isEmpty())
        return QStringLiteral("KAYNAK  DB   adını giriniz ......   ");
    if (sameDatabase(source, company.database()))
        return QStringLiteral("KAYNAK  DB = Aktif DB    ( Farklı olması lazım )  ......   ");
    // Tested before the server is asked, so a malformed name gets its own message instead of
    // "bulunamadı".
    if (!isPlainDatabaseName(source))
        return QStringLiteral("KAYNAK  DB  adı yalnız harf, rakam ve alt çizgi içerebilir ......   ");
    if (!databaseExists(company, source))
        return QStringLiteral("KAYNAK  DB  bulunamadı :  ") + source + QStringLiteral("  ......   ");
    return {};
}

BalanceTransfer::BalanceTransfer(db::Connection& company, db::Connection& source, int workingYear)
    : m_company(company), m_source(source), m_year(workingYear)
{
}

int BalanceTransfer::run(Kind kind, const sys::Progress& progress)
{
    // The source is read whole before anything of the company changes; a
    // key the source holds twice counts by its first account.
    QHash<QString, SourceAccount> source;
    const db::ResultSet q12 = m_source.select(QStringLiteral("Select MREF,M1KEY,DEVB,DEVA") + POSTING_ACCOUNTS);
    for (int r = 0; r < q12.rowCount(); ++r)
        if (!source.contains(q12.text(r, 1)))
            source.insert(q12.text(r, 1), {q12.integer(r, 0), q12.money(r, 2), q12.money(r, 3)});
    QHash<qint64, std::pair<fmt::Money, fmt::Money>> movements;
    if (kind == Closing) {
        // With working year 2024 this sums the rows dated 1 January to 31 December 2023, both days
        // included.
        const int year = m_year - 1;
        const db::ResultSet q12h = m_source.select(
            QStringLiteral("Select HESREF, Sum(HBORC) as HBR, sum(HALCK) as HAL from MASHAR  where  HTIP2<100 and HTAR>=")
            + db::sqlDate(QDate(year, 1, 1)) + QStringLiteral(" and HTAR<=") + db::sqlDate(QDate(year, 12, 31))
            + QStringLiteral(" group by HESREF order by HESREF"));
        for (int r = 0; r < q12h.rowCount(); ++r)
            movements.insert(q12h.integer(r, 0), {q12h.money(r, 1), q12h.money(r, 2)});
    }
    // The counter starts at 0 inside the block and the two hashes are only read there, so running
    // the block again gives the same result.
    return db::retryingWrite([&] {
        CompanyTransaction transaction(m_company);
        const db::ResultSet q11 = m_company.select(QStringLiteral("Select MREF,M1KEY,MAD") + POSTING_ACCOUNTS);
        m_company.exec(QStringLiteral("Update Master1 set DEVB=0,DEVA=0"));
        m_company.exec(QStringLiteral("Update Master2 set MBORC=0,MALCK=0 where M2SIR=0"));
        int written = 0;
        for (int r = 0; r < q11.rowCount(); ++r) {
            if (progress)
                progress(r + 1, q11.rowCount(), QStringLiteral("   ") + q11.text(r, 1) + QStringLiteral("  ") + q11.text(r, 2));
            const auto found = source.constFind(q11.text(r, 1));
            // An account the source lacks is skipped after the clearing above, so it ends with
            // zero and not with its former amount.
            if (found == source.cend())
                continue;
            OpeningBalance balance{found->debit, found->credit};
            if (kind == Closing) {
                // An account without movements is not in the hash, and value() then gives a
                // default pair. Opening 100 debit with movements of 50 debit and 200 credit hands
                // netBalance 150 and 200.
                const auto moved = movements.value(found->ref);
                balance = netBalance(balance.debit + moved.first, balance.credit + moved.second);
            }
            // Everything was cleared above: only amounts need writing.
            if (balance.isZero())
                continue;
            // The row is addressed by the company's MREF from q11; found->ref would point at an
            // unrelated account here.
            writeOpeningBalance(m_company, q11.integer(r, 0), balance);
            ++written;
        }
        transaction.commit();
        return written;
    });
}

} // namespace vardos
