#pragma once

#include "platform/format/Money.h"
#include "vardos/vouchers/PostingRule.h"
#include "vardos/vouchers/VoucherStore.h"

#include <QString>
#include <QVector>
#include <functional>

namespace db { class Connection; }

namespace vardos {

// The opening debit and credit of one posting account.
struct OpeningAmount {
    qint64 MREF = 0;
    QString M1KEY;          // "TL.100.00001.000001": unit and code parts are cut from it
    fmt::Money DEVB, DEVA;
};

// What a write of opening amounts covers: the opening voucher alone (the
// balances stay as they are until the save), or the voucher with DEVB/DEVA
// and slot 0 of every account given.
enum class OpeningScope { Voucher, VoucherAndBalances };

// Writes the opening amounts of one unit in one transaction, under the
// company's voucher write lock: the unit's lines of the opening voucher
// (number 1, kind 3, class 101, 1 January of the working year) are replaced
// by one line per account with an amount, numbered after the largest line
// kept of the other units (HSIR 20 upwards when none). With the balances,
// DEVB/DEVA and slot 0 of every account are set to its amounts (slot 0 is
// inserted when missing), so slot 0 equals the account's opening lines.
// The lines are not posted: the amounts set are what they would post.
// Another voucher of January under number 1 moves to a free number first
// (moveOffGeneratedNumber); the result's message lists the moves.
// `progress` hears the key of each account as its balances are written. On
// an error nothing is stored and the result carries the server's message.
StoreResult writeOpening(db::Connection& company, const PostingPeriod& period, const QString& unit,
                         const QVector<OpeningAmount>& amounts, OpeningScope scope,
                         const std::function<void(const QString& key)>& progress = {});

} // namespace vardos
