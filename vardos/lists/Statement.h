#pragma once

#include "platform/format/Money.h"
#include "vardos/core/RowExplanation.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

// One voucher row of a statement.
struct Movement {
    qint64 voucher = 0; // HFIS
    QDate date;         // HTAR
    QString text;       // the explanation, see movementText
    fmt::Money debit, credit;
};

// The ordinary voucher rows (opening and closing vouchers left out) of one
// account, by date, voucher number and row; between two dates when given.
QVector<Movement> accountMovements(db::Connection& company, qint64 accountRef, const QDate& from = {},
                                   const QDate& to = {});

// Where a statement goes: its table, columns, labels and row kinds.
struct StatementLayout {
    QString table;
    QString key = QStringLiteral("FKNO");
    QString voucher = QStringLiteral("FSNO");
    QString kind = QStringLiteral("FIN1");
    QString date = QStringLiteral("FACX1");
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
    // The carried-forward row's kind and key (the movement rows follow it).
    int carriedKind = 0;
    int carriedKey = 0;
    // Not empty: a row of the movements' own sums before the total, when a
    // carried amount makes them differ from it.
    QString periodTotalLabel;
    // The blank and total rows only after movements, not after a carried
    // row alone.
    bool totalsOnlyWithMovements = false;
};

// Writes a statement, all or nothing: a carried-forward row when an opening
// amount is not zero, one row per movement with the running balance, then a
// blank row, the period total where the layout has one, and the total.
void writeStatement(db::Connection& lists, const StatementLayout& layout, const fmt::Money& carriedDebit,
                    const fmt::Money& carriedCredit, const QVector<Movement>& movements);

} // namespace vardos
