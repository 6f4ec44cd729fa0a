#pragma once

#include "platform/format/Money.h"
#include "vardos/core/RowExplanation.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

// dd.mm.yy, the short date of statements.
QString shortDateText(const QDate& date);

// One voucher row of a statement.
struct Movement {
    qint64 voucher = 0; // HFIS
    QDate date;         // HTAR
    QString text;       // the explanation, see movementText
    fmt::Money debit, credit;
};

// The ordinary voucher rows (opening and closing vouchers left out) of one
// account, by date and voucher number: over all dates, or from one date to
// another (both included).
QVector<Movement> accountMovements(db::Connection& company, qint64 accountRef);
QVector<Movement> accountMovements(db::Connection& company, qint64 accountRef, const QDate& from, const QDate& to);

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
    // The carried-forward row is keyed 0, before the movements from 1, or
    // counts as the first row.
    bool carriedKeyZero = true;
    // The blank and total rows close a statement that holds only the
    // carried-forward row too, or only one with movements.
    bool totalWithoutMovements = true;
};

// Writes a statement, all or nothing: a carried-forward row when an opening
// amount is not zero, one row per movement with the running balance, then
// a blank and a total row (see the layout for when). Returns the rows written.
int writeStatement(db::Connection& lists, const StatementLayout& layout, const fmt::Money& carriedDebit,
                    const fmt::Money& carriedCredit, const QVector<Movement>& movements);

} // namespace vardos
