/*
 * Fills the movement table in two forms that share one writer. The summary reads the distinct
 * accounts of the range and takes their sums from periodSums(); the detail reads the voucher rows
 * themselves and carries a balance from row to row. Both hand their result set to writeResult()
 * with a callback that adds the form's own columns and returns the row's debit and credit.
 * writeResult() adds the account code and name, keeps the totals and closes the list with the
 * spacer and total rows.
 */
#include "vardos/lists/AccountMovement.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/lists/AccountSource.h"
#include "vardos/lists/Statement.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QHash>
#include <functional>

namespace vardos {

namespace {

// Written into FIN2, these tell the account or voucher rows, the total row and the spacer apart.
constexpr int dataKind = 0, totalKind = 50, spacerKind = 55;
const QString totalLabel = QStringLiteral("T  O  P  L  A  M    :");

// HESAPOKU for one build: the names of the posting accounts by unit and
// code parts, read once instead of once per row; the first account in
// reference order wins, as the locate on the query found it.
class MovementNames {
public:
    explicit MovementNames(db::Connection& company)
    {
        const db::ResultSet rows = company.select(
            QStringLiteral("Select MTL,M11,M12,M13,MAD from MASTER1 where MTIP9=30 and M11>50 order by MREF"));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString k = key(rows.text(r, 0), rows.integer(r, 1), rows.integer(r, 2), rows.integer(r, 3));
            if (!m_names.contains(k))
                m_names.insert(k, rows.text(r, 4));
        }
    }
    QString HESAPOKU(const QString& unit, qint64 m11, qint64 m12, qint64 m13) const
    {
        // An account that is not in the map gives an empty name, and the row is still written.
        return m_names.value(key(unit, m11, m12, m13));
    }

private:
    static QString key(const QString& unit, qint64 m11, qint64 m12, qint64 m13)
    {
        // The separators keep the parts apart: without them 1 and 23 would give the same key as 12
        // and 3.
        return QStringLiteral("%1|%2|%3|%4").arg(unit, QString::number(m11), QString::number(m12), QString::number(m13));
    }
    QHash<QString, QString> m_names;
};

// The account code without its unit: "100.00001.000001".
QString codeText(qint64 m11, qint64 m12, qint64 m13)
{
    // The widths are minimums: 100, 1 and 1 are padded with zeros to 3, 5 and 6 digits, while a
    // longer number is kept whole.
    return QStringLiteral("%1.%2.%3")
        .arg(m11, 3, 10, QLatin1Char('0'))
        .arg(m12, 5, 10, QLatin1Char('0'))
        .arg(m13, 6, 10, QLatin1Char('0'));
}

// The voucher rows of the range.
QString rangeCondition(const MovementRange& range)
{
    // Both dates and both codes belong to the range. The codes are compared as text, not as
    // numbers. The text starts with a space and follows the table name directly.
    return QStringLiteral(" where HMTL=") + db::sqlText(range.unit) + QStringLiteral(" and HTAR>=")
           + db::sqlDate(range.from) + QStringLiteral(" and HTAR<=") + db::sqlDate(range.to)
           + QStringLiteral(" and HESKOD>=") + db::sqlText(range.fromCode) + QStringLiteral(" and HESKOD<=")
           + db::sqlText(range.toCode);
}

// Writes the result, all or nothing: one row per row read, with its
// account code and name (the unit and code parts from column `unitColumn`
// on), the columns `fill` adds and the debit and credit it returns, and
// the balance of the row itself or the running one; then the spacer and
// the total row with its label in labelColumn.
void writeResult(db::Connection& lists, const QString& table, const db::ResultSet& rows, int unitColumn,
                 const MovementNames& names, const QString& labelColumn, bool runningBalance,
                 const sys::Progress& progress, const std::function<PeriodSums(ListRow& row, int r)>& fill)
{
    WorkTableWriter writer(lists, table, QStringLiteral("FKNO"));
    fmt::Money debit, credit;
    // Returns the same row it was given, so the result can go straight into append(). The balance
    // has its own pair of amounts because a running balance differs from the row's own debit and
    // credit.
    const auto amounts = [](ListRow& row, const PeriodSums& own, const fmt::Money& balanceDebit,
                            const fmt::Money& balanceCredit) -> ListRow& {
        return row.amountAlways(QStringLiteral("FBORC"), own.debit)
            .amountAlways(QStringLiteral("FALCK"), own.credit)
            .amountAlways(QStringLiteral("FGBAK"), balanceDebit - balanceCredit)
            .text(QStringLiteral("FGBAKX"), balanceLetter(balanceDebit, balanceCredit));
    };
    for (int r = 0; r < rows.rowCount(); ++r) {
        const qint64 m11 = rows.integer(r, unitColumn + 1), m12 = rows.integer(r, unitColumn + 2),
                     m13 = rows.integer(r, unitColumn + 3);
        const QString code = codeText(m11, m12, m13);
        if (progress)
            progress(r + 1, rows.rowCount(), code);
        ListRow row;
        row.text(QStringLiteral("FHESKOD"), code)
            .text(QStringLiteral("FHESA"), names.HESAPOKU(rows.text(r, unitColumn), m11, m12, m13))
            .number(QStringLiteral("FIN2"), dataKind);
        // Called once per row, in order, before the totals grow; the running balance therefore
        // includes the row it stands on.
        const PeriodSums own = fill(row, r);
        debit += own.debit;
        credit += own.credit;
        // For a debit of 100 followed by a credit of 30, the running form shows 100 and then 70,
        // the other form 100 and then -30. The total row shows 70 in both.
        writer.append(runningBalance ? amounts(row, own, debit, credit) : amounts(row, own, own.debit, own.credit));
    }
    // The spacer and the total are added outside the loop, so an empty range still gives both
    // rows, the total with zero amounts.
    writer.append(ListRow().number(QStringLiteral("FIN2"), spacerKind));
    ListRow total;
    total.text(labelColumn, totalLabel).number(QStringLiteral("FIN2"), totalKind);
    writer.append(amounts(total, {debit, credit}, debit, credit));
    writer.write();
}

} // namespace

void prepareMovementSummary(db::Connection& company, db::Connection& lists, const QString& table,
                            const MovementRange& range, const sys::Progress& progress)
{
    // HESREF is part of the distinct columns, as the sums are looked up by it; two references
    // under the same code parts would give two rows.
    const db::ResultSet accounts =
        company.select(QStringLiteral("Select DISTINCT HMTL, HM11, HM12, HM13,HESREF from MASHAR ") + rangeCondition(range)
                       + QStringLiteral(" Order By HMTL,HM11,HM12,HM13,HESREF"));
    // Every class is summed because the query above does not filter by class either. The sums
    // cover all accounts in the period, and only those read above are looked up.
    const QHash<qint64, PeriodSums> sums = accounts.rowCount() == 0
                                               ? QHash<qint64, PeriodSums>()
                                               : periodSums(company, range.from, range.to, VoucherClasses::All);
    writeResult(lists, table, accounts, 0, MovementNames(company), QStringLiteral("FHESA"), false, progress,
                [&](ListRow&, int r) { return sums.value(accounts.integer(r, 4)); });
}

void prepareMovementDetail(db::Connection& company, db::Connection& lists, const QString& table,
                           const MovementRange& range, const sys::Progress& progress)
{
    // The sort decides the running balance shown on each row; the later sort columns settle the
    // order of rows that share a date and account. The unit and code parts start at column 2, the
    // number passed to writeResult().
    const db::ResultSet rows = company.select(
        QStringLiteral("Select HTAR,HFIS,HMTL,HM11,HM12,HM13,HAC,HBORC,HALCK,HBELNO,HBELTAR from MASHAR")
        + rangeCondition(range) + QStringLiteral(" order by HTAR,HESKOD,HFIS,HSIR,HINC"));
    writeResult(lists, table, rows, 2, MovementNames(company), QStringLiteral("FAC"), true, progress,
                [&](ListRow& row, int r) {
                    // The indexes follow the select list above, so a column added there in the
                    // middle shifts them.
                    row.dateText(QStringLiteral("FACX1"), rows.date(r, 0))
                        .number(QStringLiteral("FSNO"), rows.integer(r, 1))
                        .text(QStringLiteral("FAC"), movementText(rows.date(r, 10), rows.text(r, 9), rows.text(r, 6)));
                    return PeriodSums{rows.money(r, 7), rows.money(r, 8)};
                });
}

} // namespace vardos
