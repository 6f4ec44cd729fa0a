#pragma once

#include "platform/format/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

// The posting accounts a list walks, and their sums over a period.

struct ListAccount {
    qint64 ref = 0;     // MREF
    QString unit;       // MTL
    int m11 = 0, m12 = 0, m13 = 0;
    QString key;        // M1KEY
    QString name;       // MAD
    QString level;      // MTIP
    fmt::Money openingDebit, openingCredit; // DEVB, DEVA
};

// The sort orders of the account lists: 1 code, 2 code and name, 3 name.
enum class AccountOrder { Code = 1, CodeName = 2, Name = 3 };

// The next order of F1: code -> code and name -> name -> code.
AccountOrder nextOrder(AccountOrder order);

// Posting accounts (MTIP9=30, main code above 50) of one unit code in the
// order asked for. Accounts of one main code follow their key in order 1.
QVector<ListAccount> postingAccounts(db::Connection& company, const QString& unit, AccountOrder order);

struct PeriodSums {
    fmt::Money debit, credit;
};

// Which voucher rows count: the ordinary ones (opening and closing vouchers
// left out), or all of them.
enum class VoucherClasses { Ordinary, All };

// Debit and credit between two dates, per account, in one grouped read.
QHash<qint64, PeriodSums> periodSums(db::Connection& company, const QDate& from, const QDate& to,
                                     VoucherClasses classes = VoucherClasses::Ordinary);

// Which accounts a list shows by their balance (debit minus credit):
// 1 all, 2 debit balance, 3 credit balance, 4 not zero, 5 zero.
enum class BalanceFilter { All = 1, Debit = 2, Credit = 3, NonZero = 4, Zero = 5 };
bool isListed(BalanceFilter filter, const fmt::Money& balance);

} // namespace vardos
