#pragma once

#include "platform/sys/Progress.h"

#include <QDate>
#include <QString>

namespace db { class Connection; }

namespace vardos {

// The account movement list: the voucher rows of every class of a range of
// accounts (by the rows' account key HESKOD) over a range of dates, written
// into the user's GECFLIS table, always closed by a spacer row (kind 55) and
// the total row (kind 50). Every amount is written, zero included.
struct MovementRange {
    QString unit;
    QDate from, to;
    QString fromCode, toCode; // M1KEY
};

// "Genel Liste": one row per account that has rows in the range, by code,
// with its debit, credit and balance.
void prepareMovementSummary(db::Connection& company, db::Connection& lists, const QString& table,
                            const MovementRange& range, const sys::Progress& progress = {});

// "Detaylı Liste": every row by date, account code and voucher number, with
// one running balance across all the accounts.
void prepareMovementDetail(db::Connection& company, db::Connection& lists, const QString& table,
                           const MovementRange& range, const sys::Progress& progress = {});

} // namespace vardos
