#pragma once

#include "platform/sys/Progress.h"

#include <QString>
#include <optional>

namespace db { class Connection; }

namespace vardos {

// The balance sheet and the income statement of the current company,
// computed from the statement layouts (general database) and the chart and
// period totals (company database) into the user's GBLAN table.

// Row marks of the statement table: the balance sheet's totals row (KIN1
// and KIN2), the income statement's total lines and closing row (KIN5).
constexpr int statementTotalsRow = 50;
constexpr int statementTotalLine = 50;
constexpr int statementClosingRow = 70;

// 1 summary layout (BILSAB01, GELSAB01, ...), 2 detailed (BILSAB02, ...).
enum class FinancialLayout { Summary = 1, Detailed = 2 };
// 1 period totals of MASTER2, 2 the manual amounts MALB/MALA of the ledgers.
enum class AmountSource { Normal = 1, Manual = 2 };

struct FinancialOptions {
    FinancialLayout layout = FinancialLayout::Summary;
    AmountSource source = AmountSource::Normal;
    int month = 1; // the statement month, 1-12
};

// The month of a statement date (dd.mm.yyyy): characters 4-5 as a number
// 1-12; none when they are not such a number.
std::optional<int> statementMonth(const QString& date);

// The name of an income total line by the sign of its amount: the first
// "KARI VEYA ZARARI" (else "KAR VEYA ZARAR") becomes "KARI"/"ZARARI"
// ("KAR"/"ZARAR") and the rest of the name is dropped.
QString profitOrLossName(const QString& name, bool profit);

// Each run empties the statement table and fills it again, all or nothing.
// The period sums of the company are read in a few grouped queries per
// run, not per account.
class FinancialStatement {
public:
    FinancialStatement(db::Connection& company, db::Connection& general, QString table, FinancialOptions options);

    // The balance sheet: aktif and pasif lines side by side, the profit or
    // loss row, the totals row. Returns the rows written.
    int balanceSheet(const sys::Progress& progress = {});
    // The income statement: one line per layout line and the closing row.
    int incomeStatement(const sys::Progress& progress = {});

private:
    struct Sums;
    struct Balance;
    struct Income;
    db::Connection& m_company;
    db::Connection& m_general;
    QString m_table;
    FinancialOptions m_options;
};

} // namespace vardos
