#pragma once

#include "platform/format/Money.h"
#include "vardos/core/RowExplanation.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

namespace db { class Connection; }

namespace vardos {

class ListRow;
class WorkTableWriter;

// One voucher row of a statement.
struct Movement {
    qint64 voucher = 0; // HFIS
    QDate date;         // HTAR
    QString text;       // the explanation, see movementText
    fmt::Money debit, credit;
};

// The ordinary voucher rows (opening and closing vouchers left out) of one
// account over all dates, by date and voucher number.
QVector<Movement> accountMovements(db::Connection& company, qint64 accountRef);
// The same between two dates, both included, by date, voucher and row.
QVector<Movement> accountMovements(db::Connection& company, qint64 accountRef, const QDate& from, const QDate& to);
// The same from `from` up to the day before `before`.
QVector<Movement> accountMovementsBefore(db::Connection& company, qint64 accountRef, const QDate& from,
                                         const QDate& before);
// The debit and credit sums of those rows from `from` up to the day before `before`.
std::pair<fmt::Money, fmt::Money> movementSums(db::Connection& company, qint64 accountRef, const QDate& from,
                                               const QDate& before);

// dd.mm.yy, the short date of statements.
QString shortDateText(const QDate& date);

// Where a statement goes: its table, columns, labels and row kinds.
struct StatementLayout {
    QString table;
    QString key = QStringLiteral("FKNO");
    QString voucher = QStringLiteral("FSNO");
    QString kind = QStringLiteral("FIN1");
    QString date = QStringLiteral("FACX1");
    QString shortDate; // the date again as dd.mm.yy, when set
    QString text = QStringLiteral("FAC");
    QString debit = QStringLiteral("FBORC");
    QString credit = QStringLiteral("FALCK");
    QString balance = QStringLiteral("FGBAK");
    QString letter = QStringLiteral("FGBAKX");
    QString carriedLabel = QStringLiteral("Devir >>  ");
    QString totalLabel = QStringLiteral("T O P L A M  >> ");
    int rowKind = 0;
    int blankKind = 50;
    int totalKind = 60;
    // The carried-forward row: key 0 before the others, or the first key.
    bool carriedKeyZero = true;
    int carriedKind = 0;
    // Summary rows carry an empty date text.
    bool summaryDates = false;
    // Set: with a carried amount, the movement sums under this label before the total.
    QString periodTotalLabel;
    // Blank and total rows only below movement rows, not below a carried row alone.
    bool totalsNeedMovements = false;
};

// A statement's rows, appended to a writer made for the layout's table and
// first key: a carried-forward row when a carried amount is not zero, one
// row per movement with the running balance, the movements given in order
// a part at a time, then a blank and the total rows as the layout says.
class StatementRows {
public:
    StatementRows(WorkTableWriter& writer, const StatementLayout& layout, const fmt::Money& carriedDebit,
                  const fmt::Money& carriedCredit);
    void add(const QVector<Movement>& movements);
    // The blank and total rows, after the last movement.
    void close();

    // The columns the rows name, for a writer that streams them.
    static QStringList columns(const StatementLayout& layout);

private:
    ListRow summary(int kind, const QString& label) const;
    void amounts(ListRow& row, const fmt::Money& debit, const fmt::Money& credit) const;
    void balance(ListRow& row) const;

    WorkTableWriter& m_writer;
    const StatementLayout& m_layout;
    bool m_carried;
    bool m_moved = false;
    fmt::Money m_debit, m_credit;           // the running sums
    fmt::Money m_movedDebit, m_movedCredit; // the movements' own
};

// Writes a statement, all or nothing, as StatementRows lays it out.
// Returns the rows written.
int writeStatement(db::Connection& lists, const StatementLayout& layout, const fmt::Money& carriedDebit,
                    const fmt::Money& carriedCredit, const QVector<Movement>& movements);

// The statement of one account over a date range, as the voucher forms'
// statement panel and the trial balance's statement show it (GECEXT<nn>):
// the carried amount is the opening amounts plus, unless the range starts
// on the first day of the working year, the rows from the period start to
// the day before the range.
struct StatementRange {
    qint64 account = 0;
    fmt::Money openingDebit, openingCredit;
    QDate periodStart, yearStart, from, to;
};
StatementLayout rangeStatementLayout(const QString& table, const QString& periodTotalLabel);
void writeRangeStatement(db::Connection& company, db::Connection& lists, const StatementLayout& layout,
                         const StatementRange& range);

} // namespace vardos
