#pragma once

#include "platform/format/Money.h"
#include "vardos/vouchers/PostingRule.h"
#include "vardos/vouchers/VoucherLine.h"
#include "vardos/vouchers/VoucherStore.h"

#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

// What a creation came to: whether the company has accounts for the
// voucher at all (TL posting accounts with a main code above 50), the
// voucher's debit and credit totals, and the store's result.
struct GeneratedVoucher {
    bool hasAccounts = false;
    fmt::Money debit, credit;
    StoreResult stored;
};

// The opening and closing vouchers of the company's working year, written
// and removed through the voucher store: the opening voucher (1, dated 1
// January) carries each account's opening amounts DEVB/DEVA, the closing
// voucher (99999, 31 December) closes each account's balance of slots 0-12.
class OpeningClosing {
public:
    OpeningClosing(db::Connection& company, PostingPeriod period);

    // The lines the vouchers would hold, one per account with an amount.
    QVector<VoucherLine> openingLines(bool* hasAccounts = nullptr);
    QVector<VoucherLine> closingLines(bool* hasAccounts = nullptr);

    // Creation replaces the earlier voucher of the date; another voucher of
    // its month under its number moves to a free one, which the stored
    // result's message lists.
    GeneratedVoucher ACILIS();
    GeneratedVoucher KAPANIS();
    // Cancellation: 3 the opening voucher, 4 the closing voucher.
    StoreResult FISSIL(int action);

    QDate openingDate() const { return QDate(m_period.CALISMA_YILI, 1, 1); }
    QDate closingDate() const { return m_period.closingDate(); }

private:
    struct Account {
        VoucherLine line;   // account fields filled, no amounts
        fmt::Money DEVB, DEVA;
    };
    QVector<Account> accounts();
    // The lines are made inside the store's transaction, from the totals
    // as they are once other writers of the company are shut out.
    using MakeLines = QVector<VoucherLine> (OpeningClosing::*)(bool* hasAccounts);
    GeneratedVoucher create(const QDate& date, int number, VoucherClass voucherClass, MakeLines makeLines);

    db::Connection& m_company;
    PostingPeriod m_period;
};

} // namespace vardos
