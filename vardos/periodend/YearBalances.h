#pragma once

#include "vardos/periodend/OpeningBalance.h"

#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

// A posting account with the balance of its year: the opening amounts
// DEVB/DEVA and the debit and credit sums of the twelve months (slots
// 1-12), netted into one side. The carry, the closing voucher and the
// transfer from the old year all read balances through here.
struct AccountBalance {
    qint64 MREF = 0;
    QString MTL;
    int M11 = 0, M12 = 0, M13 = 0;
    QString key;    // built from the codes: "TL.120.00001.000001"
    QString MAD;
    fmt::Money DEVB, DEVA;
    OpeningBalance net;
};

// Posting accounts with a main code above 50, of every unit.
inline const QString YEAR_ACCOUNTS = QStringLiteral("MTIP9=30 and M11>50");

// The accounts matching `accounts` (a condition on MASTER1) in key order.
// The months are summed in whole cents.
QVector<AccountBalance> yearBalances(db::Connection& company, const QString& accounts = YEAR_ACCOUNTS);

} // namespace vardos
