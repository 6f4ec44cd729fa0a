#pragma once

#include "platform/format/Money.h"
#include "platform/sys/Progress.h"

#include <QDate>
#include <QString>
#include <optional>

namespace db { class Connection; }

namespace vardos {

// The trial balance: per posting account the debit and credit of a period
// and the resulting balance, with subtotals per ledger, first sub-ledger
// and group of the second sub-ledger, written into the user's GECMLIS table.

// 1 "Kebir Mizanı" (one row per ledger), 2 "Normal Mizan", 3 "Borç
// Bakiyeli", 4 "Alacak Bakiyeli", 5 "Borç,Alacak Bakiyeli", 6 "Sıfır
// Bakiyeli", 7 "Muavin Mizanı" (subtotals only).
enum class TrialListType { Ledger = 1, Normal, DebitBalance, CreditBalance, EitherBalance, ZeroBalance, SubLedger };
// 1 "Kümülatif", 2 "Aylık", 3 "Günlük".
enum class TrialKind { Cumulative = 1, Monthly, Daily };
// 1 "Normal", 2 "Açılış", 3 "Kapanış".
enum class TrialOperation { Normal = 1, Opening, Closing };
// 1 "Hes.har": one joined query, accounts without a row in it are left out;
// 2 "Hes.miz": every account of the range.
enum class TrialCalculation { Grouped = 1, PerAccount };

// The period slots and mode of one run, from the options.
struct TrialRun {
    int from = 0, to = 0;
    bool nextYear = false;
    int closingMode = 0; // 1 closing cumulative, 2 closing monthly
    bool daily = false;

    // month 0-12 and year of the combos; the next-year slots 13-24 belong to
    // workingYear + 1.
    static TrialRun of(TrialKind kind, TrialOperation operation, int month, int year, int workingYear);
};

// An inclusive slot range; one whose start exceeds its end sums nothing.
struct SlotRange {
    int from = 0, to = 0;
    bool operator==(const SlotRange&) const = default;
};

// The period part P and the carried part A of a slot run, by calculation
// type: the carried balance enters on the opposite side.
struct TrialParts {
    std::optional<SlotRange> period, carried;
    static TrialParts of(const TrialRun& run, TrialCalculation calculation);
};

// The columns of one account from its carried and period sums.
struct TrialColumns {
    fmt::Money debit, credit, debitBalance, creditBalance;
    static TrialColumns of(const fmt::Money& carriedDebit, const fmt::Money& carriedCredit, const fmt::Money& periodDebit,
                           const fmt::Money& periodCredit);
};

struct TrialBalanceOptions {
    TrialListType type = TrialListType::Normal;
    TrialCalculation calculation = TrialCalculation::PerAccount;
    TrialRun run;
    QDate firstDate, lastDate; // daily runs
    QString unit = QStringLiteral("TL");
    QString fromKey, toKey;    // account keys; the ledger list widens them to whole ledgers
    bool subLedgers = false;   // "Muavin" Evet: sub-ledger and group subtotals
    bool printerRun = false;   // a spacer row (45) before the detailed lists' total
    bool textPaging = false;   // five blank rows after every 51 guarded rows
};

// Fills the work table, all or nothing: a refused row leaves the previous
// list. Slot sums are read for all accounts of the range in one grouped
// query (and the carried slots in a second). Returns the rows written.
class TrialBalance {
public:
    TrialBalance(db::Connection& company, db::Connection& lists, QString table, TrialBalanceOptions options);

    int run(const sys::Progress& progress = {});

private:
    struct Impl;
    db::Connection& m_company;
    db::Connection& m_lists;
    QString m_table;
    TrialBalanceOptions m_options;
};

} // namespace vardos
