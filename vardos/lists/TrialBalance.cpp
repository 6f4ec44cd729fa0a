/*
 * Builds a trial balance: it reads the chart of one unit, sums postings per account over slots or
 * dates, and writes account, subtotal and total rows to a work table. The run parameters become
 * slot ranges, these become a period sum and a carried sum per account, and the two together give
 * the columns of a row. Accounts then pass in key order to the ledger list or the detailed list,
 * which closes a level when its part of the key changes. The lists share the level totals and the
 * row writer, so the chart has to be read first and the rows stored last.
 */
#include "vardos/lists/TrialBalance.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"
#include "vardos/core/AccountRows.h"
#include "vardos/lists/LevelTotals.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QHash>
#include <QVector>

namespace vardos {

namespace {

using fmt::Money;

constexpr int lastYearSlot = 12;
constexpr int spacerKind = 45;
constexpr int totalKind = 60;
constexpr int pageRows = 51;
constexpr int pageGap = 5;

// The accumulator levels of the detailed lists.
enum Level { Group = 0, Sub = 1, Ledger = 2, Grand = 3 };

// One MASTER1 row. readChart fills the fields by position, so their order and the column order of
// its query must change together.
struct ChartAccount {
    qint64 ref = 0;
    int m11 = 0, m12 = 0, m13 = 0;
    QString key, name;
    int tip9 = 0;
    Money devb, deva;
};

struct Sums {
    Money debit, credit;
};

QString padded(int value, int digits) { return fmt::zeroPadded(value, digits); }

} // namespace

// Run parameters.

TrialRun TrialRun::of(TrialKind kind, TrialOperation operation, int month, int year, int workingYear)
{
    TrialRun run;
    run.nextYear = year == workingYear + 1;
    run.to = run.nextYear ? month + lastYearSlot : month;
    if (operation == TrialOperation::Opening)
        run.from = run.to = 0;
    // Closing overrides the slots chosen above: whatever the month and year, the range is 0 to 12.
    if (operation == TrialOperation::Closing) {
        run.from = 0;
        run.to = lastYearSlot;
    }
    // A monthly run covers one slot. Clearing nextYear keeps TrialParts from splitting it: month 3
    // of the next year gives from = to = 15 and no carried part.
    if (kind == TrialKind::Monthly && operation != TrialOperation::Closing) {
        run.nextYear = false;
        run.from = run.to;
    }
    if (operation == TrialOperation::Closing)
        run.closingMode = kind == TrialKind::Cumulative ? 1 : kind == TrialKind::Monthly ? 2 : 0;
    run.daily = kind == TrialKind::Daily;
    return run;
}

TrialParts TrialParts::of(const TrialRun& run, TrialCalculation calculation)
{
    const SlotRange year{0, lastYearSlot};
    const bool perAccount = calculation == TrialCalculation::PerAccount;
    // The closing modes are settled before nextYear is looked at, because a closing run can still
    // have that flag set.
    switch (run.closingMode) {
    // With both parts over the same year, the balance is added to the weaker side: sums of 100
    // debit and 30 credit become 100 and 100, which leaves no balance.
    case 1: return {year, year};
    // Per account, just the balancing amount remains: 100 debit and 30 credit give 0 debit and 70
    // credit. The grouped type shows the plain sums of the year.
    case 2: return perAccount ? TrialParts{std::nullopt, year} : TrialParts{year, std::nullopt};
    default: break;
    }
    if (!run.nextYear)
        return {SlotRange{run.from, run.to}, std::nullopt};
    // Month 3 of the next year has to = 15, hence 13 to 15. Month 0 gives 13 to 12, an empty range
    // for which slotSums runs no query.
    const SlotRange next{lastYearSlot + 1, run.to};
    return perAccount ? TrialParts{next, year} : TrialParts{year, next};
}

TrialColumns TrialColumns::of(const Money& carriedDebit, const Money& carriedCredit, const Money& periodDebit,
                              const Money& periodCredit)
{
    const Money zero;
    // The carried sums are netted first and the rest changes sides. Carried 100 and 30 with period
    // 50 and 20 give debit 50, credit 70 + 20 = 90 and a credit balance of 40.
    const Money carriedDebitBalance = carriedDebit > carriedCredit ? carriedDebit - carriedCredit : zero;
    const Money carriedCreditBalance = carriedCredit > carriedDebit ? carriedCredit - carriedDebit : zero;
    TrialColumns c;
    c.debit = carriedCreditBalance + periodDebit;
    c.credit = carriedDebitBalance + periodCredit;
    // At most one of the two balances is above zero; accountRow relies on this when it adds them.
    c.debitBalance = c.debit > c.credit ? c.debit - c.credit : zero;
    c.creditBalance = c.credit > c.debit ? c.credit - c.debit : zero;
    return c;
}

// The computation.

struct TrialBalance::Impl {
    db::Connection& company;
    const TrialBalanceOptions& o;
    WorkTableWriter writer;
    QString fromKey, toKey;
    QHash<QString, QString> names;      // every account's name by key
    QHash<QString, QString> groupNames; // the level-3 accounts
    QVector<ChartAccount> accounts;     // posting accounts of the range, by key
    // Indexed by Level, so the size must match the number of its values.
    LevelTotals totals{4};
    int guarded = 0;

    // The current break values.
    int ledger = 0, sub = 0;
    // While this is false, groupKey and the two texts may be left over from an earlier group and
    // must not be used.
    bool grouping = false;
    QString groupKey, groupText, groupName;

    Impl(db::Connection& c, db::Connection& lists, const QString& table, const TrialBalanceOptions& options)
        : company(c), o(options), writer(lists, table, QStringLiteral("FKNO"))
    {
        fromKey = o.fromKey;
        toKey = o.toKey;
        // The first six characters hold unit and ledger. The rest is opened from lowest to
        // highest, so a ledger is summed in full even when a given key lies in the middle of it.
        if (o.type == TrialListType::Ledger) {
            fromKey = fromKey.left(6) + QStringLiteral(".00000.000000");
            toKey = toKey.left(6) + QStringLiteral(".99999.999999");
        }
    }

    // The same limits as the account filter in readChart, in SQL form. If they drift apart, an
    // account can be in the list while its sums are not read.
    QString accountConditions() const
    {
        return QStringLiteral(" where MTIP9=30 and M11>50 and MTL=") + db::sqlText(o.unit) + QStringLiteral(" and M1KEY>=")
               + db::sqlText(fromKey) + QStringLiteral(" and M1KEY<=") + db::sqlText(toKey);
    }

    // One query for the chart of the unit: the names of every level, the
    // level-3 groups and the posting accounts of the range.
    void readChart()
    {
        // The lists find a break by comparing an account with the one before it, so accounts of
        // one ledger must be adjacent; the key order ensures that. The key range is left out of
        // the query because subtotals need the names of higher accounts that may lie outside it.
        const db::ResultSet rows = company.select(
            QStringLiteral("Select MREF,M11,M12,M13,M1KEY,MAD,MTIP9,DEVB,DEVA from MASTER1 where M11>50 and MTL=")
            + db::sqlText(o.unit) + QStringLiteral(" order by M1KEY"));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const ChartAccount a{rows.integer(r, 0), int(rows.integer(r, 1)), int(rows.integer(r, 2)),
                                 int(rows.integer(r, 3)), rows.text(r, 4), rows.text(r, 5), int(rows.integer(r, 6)),
                                 rows.money(r, 7), rows.money(r, 8)};
            names.insert(a.key, a.name);
            if (a.tip9 == 3)
                groupNames.insert(a.key, a.name);
            if (a.tip9 == 30 && a.key >= fromKey && a.key <= toKey)
                accounts.append(a);
        }
    }

    // Debit and credit per account of the range over slots or dates; an
    // account is present when the join found a row for it.
    QHash<qint64, Sums> slotSums(const SlotRange& range) const
    {
        if (range.from > range.to)
            return {};
        // arg() applies to the last literal alone, as a member call binds tighter than +. A
        // percent sign in a key is therefore not taken for a placeholder.
        return sums(QStringLiteral("Select M2REF, Sum(MBORC), Sum(MALCK) from MASTER1 join MASTER2 on MREF=M2REF")
                    + accountConditions() + QStringLiteral(" and M2SIR>=%1 and M2SIR<=%2 group by M2REF").arg(range.from).arg(range.to));
    }
    QHash<qint64, Sums> dailySums() const
    {
        // Daily runs read the movements in MASHAR, both dates included, and return the same three
        // columns as slotSums, as sums() reads them by position.
        return sums(QStringLiteral("Select HESREF, Sum(HBORC), Sum(HALCK) from MASTER1 join MASHAR on MREF=HESREF")
                    + accountConditions() + QStringLiteral(" and HTAR>=") + db::sqlDate(o.firstDate)
                    + QStringLiteral(" and HTAR<=") + db::sqlDate(o.lastDate) + QStringLiteral(" group by HESREF"));
    }
    QHash<qint64, Sums> sums(const QString& sql) const
    {
        const db::ResultSet rows = company.select(sql);
        QHash<qint64, Sums> result;
        result.reserve(rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r)
            result.insert(rows.integer(r, 0), {rows.money(r, 1), rows.money(r, 2)});
        return result;
    }

    // Zero sub-codes address the higher levels: (120, 0, 0) names ledger 120 and (120, 5, 0) its
    // sub-ledger 5. An unknown account gives an empty name.
    QString nameOf(int m11, int m12, int m13) const { return names.value(accountKey(o.unit, m11, m12, m13)); }

    // Paging for text printers: five blank rows after every 51 guarded rows.
    void guard()
    {
        if (!o.textPaging)
            return;
        // Call this before appending the row it counts. Calls 1 to 51 pass; call 52 writes the gap
        // first and restarts at 1, because the row that follows opens the new page.
        if (++guarded > pageRows) {
            for (int i = 0; i < pageGap; ++i)
                blank();
            guarded = 1;
        }
    }
    void blank() { writer.append(ListRow()); }

    // A subtotal, ledger or total row: the sums, the balance sides and the
    // absolute difference of the balance sums with its letter.
    void sumRow(int kind, const QString& code, const QString& name, const LevelSums& s)
    {
        ListRow row;
        row.number(QStringLiteral("FIN5"), kind);
        if (!code.isEmpty())
            row.text(QStringLiteral("FHESKOD"), code);
        row.text(QStringLiteral("FHESA"), name);
        // Debit balances of 500 against credit balances of 300 give 200; swapping the operands
        // keeps the amount from going negative, and the letter tells the side.
        const Money difference = s.debitBalances > s.creditBalances ? s.debitBalances - s.creditBalances
                                                                     : s.creditBalances - s.debitBalances;
        row.amount(QStringLiteral("FBORC"), s.debit)
            .amount(QStringLiteral("FALCK"), s.credit)
            .amount(QStringLiteral("FBBAK"), s.debitBalances)
            .amount(QStringLiteral("FABAK"), s.creditBalances)
            .amount(QStringLiteral("FGBAK"), difference)
            .text(QStringLiteral("FGBAKX"), balanceLetter(s.debitBalances, s.creditBalances));
        writer.append(row);
    }

    void accountRow(const ChartAccount& a, const TrialColumns& c)
    {
        // One of the two balances is zero, so their sum in FGBAK is the absolute difference.
        ListRow row;
        row.number(QStringLiteral("FIN5"), 0)
            .number(QStringLiteral("FHESREF"), a.ref)
            .text(QStringLiteral("FHESKOD"), QStringLiteral("  ") + padded(a.m11, 3) + QLatin1Char('.') + padded(a.m12, 5)
                                                 + QLatin1Char('.') + padded(a.m13, 6))
            .text(QStringLiteral("FHESA"), a.name)
            .amountAlways(QStringLiteral("FDD1"), a.devb)
            .amountAlways(QStringLiteral("FDD2"), a.deva)
            .amount(QStringLiteral("FBORC"), c.debit)
            .amount(QStringLiteral("FALCK"), c.credit)
            .amount(QStringLiteral("FBBAK"), c.debitBalance)
            .amount(QStringLiteral("FABAK"), c.creditBalance)
            .amount(QStringLiteral("FGBAK"), c.debitBalance + c.creditBalance)
            .text(QStringLiteral("FGBAKX"), balanceLetter(c.debit, c.credit));
        writer.append(row);
    }

    // Tests the sums and not the balance, so a level whose sides cancel out still gets its row,
    // while one without amounts gets none.
    static bool hasSums(const LevelSums& s) { return !s.debit.isZero() || !s.credit.isZero(); }

    bool listed(const TrialColumns& c) const
    {
        // The zero balance type also accepts accounts with no amounts at all; the default branch
        // drops exactly those.
        const bool debitSide = c.debitBalance > Money(), creditSide = c.creditBalance > Money();
        switch (o.type) {
        case TrialListType::DebitBalance: return debitSide;
        case TrialListType::CreditBalance: return creditSide;
        case TrialListType::EitherBalance: return debitSide || creditSide;
        case TrialListType::ZeroBalance: return c.debitBalance.isZero() && c.creditBalance.isZero();
        default: return !c.debit.isZero() || !c.credit.isZero();
        }
    }

    // Group search: the level-3 account of the first two, three or four
    // digits of the second sub-code; none makes the grouping inactive.
    // Group rows are shown only with the sub-ledgers.
    void findGroup(const ChartAccount& a)
    {
        grouping = false;
        if (!o.subLedgers)
            return;
        // The shortest prefix wins. For m13 = 123456 the search tries 120000, then 123000, then
        // 123400, and stops at the first that is a level-3 account.
        const QString code = padded(a.m13, 6);
        for (int digits = 2; digits <= 4; ++digits) {
            const QString prefix = code.left(digits);
            const QString key = accountKey(o.unit, a.m11, a.m12, (prefix + QString(6 - digits, QLatin1Char('0'))).toInt());
            if (groupNames.contains(key)) {
                grouping = true;
                // Cuts the filled-up zeros off the key, so that comparing the same number of
                // leading characters in groupKeyOf tells whether an account is still in the group.
                groupKey = key.left(key.size() - (6 - digits));
                groupText = padded(a.m11, 3) + QLatin1Char('.') + padded(a.m12, 5) + QLatin1Char('.') + prefix;
                groupName = groupNames.value(key);
                return;
            }
        }
    }
    QString groupKeyOf(const ChartAccount& a) const
    {
        return accountKey(o.unit, a.m11, a.m12, a.m13).left(groupKey.size());
    }

    // Level breaks of the detailed lists; `next` is the account at hand,
    // none after the last one.
    void closeGroup(const ChartAccount* next)
    {
        const LevelSums s = totals.take(Group);
        if (hasSums(s)) {
            guard();
            sumRow(3, QStringLiteral("  ") + groupText + QStringLiteral(" ..."), groupName, s);
        }
        // Must follow the row above, since findGroup replaces the text and name of the group just
        // closed.
        if (next)
            findGroup(*next);
    }
    void closeSub(const ChartAccount* next)
    {
        if (!o.subLedgers)
            return;
        // The group row has to precede its sub-ledger row. Null is passed because the next group
        // is looked up further down.
        if (grouping)
            closeGroup(nullptr);
        const LevelSums s = totals.take(Sub);
        // Accounts outside a group also add to this level; dropping the rest here keeps it out of
        // the next sub-ledger's first group.
        totals.take(Group);
        if (hasSums(s)) {
            guard();
            sumRow(2, QStringLiteral("  ") + padded(ledger, 3) + QLatin1Char('.') + padded(sub, 5) + QStringLiteral(" -----"),
                   nameOf(ledger, sub, 0), s);
        }
        if (next) {
            sub = next->m12;
            findGroup(*next);
        }
    }
    void closeLedger(const ChartAccount* next)
    {
        // Runs while ledger still holds the old value, which closeSub prints in its own row.
        closeSub(next);
        const LevelSums s = totals.take(Ledger);
        // Without sub-ledgers closeSub returns at once, so these two levels are emptied here.
        totals.take(Sub);
        totals.take(Group);
        if (hasSums(s)) {
            guard();
            sumRow(1, QStringLiteral("  ") + padded(ledger, 3) + QStringLiteral("    *********"), nameOf(ledger, 0, 0), s);
            guard();
            blank();
        }
        if (next) {
            ledger = next->m11;
            sub = next->m12;
            findGroup(*next);
        }
    }

    void totalRow(const QString& label)
    {
        sumRow(totalKind, {}, label, totals.at(Grand));
        blank();
        blank();
    }
    void spacer() { writer.append(ListRow().number(QStringLiteral("FIN5"), spacerKind)); }

    // The columns of every account the calculation type yields, in key order.
    template <class Visit>
    void eachAccount(const sys::Progress& progress, Visit visit)
    {
        // A daily run leaves carried empty, so its columns equal the period sums.
        QHash<qint64, Sums> period, carried;
        std::optional<SlotRange> periodSlots;
        if (o.run.daily) {
            period = dailySums();
        } else {
            const TrialParts parts = TrialParts::of(o.run, o.calculation);
            if (parts.period)
                period = slotSums(*parts.period);
            if (parts.carried)
                carried = slotSums(*parts.carried);
            periodSlots = parts.period;
        }
        // The grouped type reads its rows from the join of its main part.
        const bool joined = o.calculation == TrialCalculation::Grouped;
        for (int i = 0; i < accounts.size(); ++i) {
            const ChartAccount& a = accounts.at(i);
            const auto p = period.constFind(a.ref);
            // A grouped run skips an account without a period row even if it has carried sums.
            // Such accounts are not reported as progress either.
            if (joined && p == period.constEnd())
                continue;
            if (progress)
                progress(i + 1, int(accounts.size()),
                         QStringLiteral(" İşlem :  ") + o.unit + QLatin1Char('.') + QString::number(a.m11) + QLatin1Char('.')
                             + QString::number(a.m12) + QLatin1Char('.') + QString::number(a.m13));
            const Sums ps = p == period.constEnd() ? Sums() : *p;
            const Sums cs = carried.value(a.ref);
            visit(a, TrialColumns::of(cs.debit, cs.credit, ps.debit, ps.credit));
        }
    }

    void ledgerList(const sys::Progress& progress)
    {
        bool any = false;
        const auto close = [&] {
            const LevelSums s = totals.take(Ledger);
            if (hasSums(s)) {
                guard();
                sumRow(0, QStringLiteral("   ") + padded(ledger, 3), nameOf(ledger, 0, 0), s);
            }
        };
        eachAccount(progress, [&](const ChartAccount& a, const TrialColumns& c) {
            // The old ledger is closed before its number is replaced, as close() prints that
            // number and looks up its name.
            if (any && a.m11 != ledger)
                close();
            any = true;
            ledger = a.m11;
            totals.add(c.debit, c.credit);
        });
        if (!any)
            return;
        close();
        spacer();
        totalRow(QStringLiteral("GENEL TOPLAM :"));
    }

    void detailedList(const sys::Progress& progress)
    {
        bool any = false;
        eachAccount(progress, [&](const ChartAccount& a, const TrialColumns& c) {
            // The first account just sets the break values; compared with the initial zeros it
            // would count as a break.
            if (!any) {
                any = true;
                ledger = a.m11;
                sub = a.m12;
                findGroup(a);
            } else {
                // The widest level is tested first: closeLedger also moves sub and the group on to
                // this account, so the two tests below find nothing left to close. The breaks come
                // before the filter, so an unlisted account still moves them on.
                if (a.m11 != ledger)
                    closeLedger(&a);
                if (a.m12 != sub)
                    closeSub(&a);
                if (grouping && groupKeyOf(a) != groupKey)
                    closeGroup(&a);
            }
            if (!listed(c))
                return;
            guard();
            // The sub-ledger type hides the account rows, but their sums still feed the subtotals
            // below.
            if (o.type != TrialListType::SubLedger)
                accountRow(a, c);
            totals.add(c.debit, c.credit);
        });
        if (!any)
            return;
        // Null closes the last open levels without starting new ones.
        closeLedger(nullptr);
        if (o.printerRun)
            spacer();
        totalRow(QStringLiteral("GENEL  TOPLAM  :"));
    }
};

TrialBalance::TrialBalance(db::Connection& company, db::Connection& lists, QString table, TrialBalanceOptions options)
    : m_company(company), m_lists(lists), m_table(std::move(table)), m_options(std::move(options))
{
}

int TrialBalance::run(const sys::Progress& progress)
{
    // A new Impl per run starts with empty totals, page count and rows.
    Impl work(m_company, m_lists, m_table, m_options);
    work.readChart();
    if (m_options.type == TrialListType::Ledger)
        work.ledgerList(progress);
    else
        work.detailedList(progress);
    work.writer.write();
    return work.writer.rowCount();
}

} // namespace vardos
