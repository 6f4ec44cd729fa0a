#pragma once

#include "platform/format/Money.h"

#include <QDate>
#include <QString>

namespace db { class Connection; }

namespace vardos {

// The dated statement of one account, as the account statement shows it in
// the user's GECFLIS table: the carried-forward row "D e v i r :" (opening
// amounts plus the ordinary rows from the period start to the day before
// the start date) when it is not zero, one row per ordinary voucher row of
// the date range with its running balance, and when there was movement a
// spacer (55) and the total row "T o p l a m :" (60).
struct DatedStatement {
    qint64 accountRef = 0;
    fmt::Money openingDebit, openingCredit; // DEVB, DEVA
    QDate periodStart, from, to;

    // The carried debit and credit at the start date.
    struct Carried {
        fmt::Money debit, credit;
    };
    Carried carried(db::Connection& company) const;

    // All or nothing; returns the number of rows written.
    int write(db::Connection& company, db::Connection& lists, const QString& table) const;
};

// The statement's row kinds.
constexpr int statementSpacerKind = 55;
constexpr int statementTotalKind = 60;

} // namespace vardos
