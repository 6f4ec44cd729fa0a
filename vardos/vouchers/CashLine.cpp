/*
 * Works out the automatic cash line in steps: find the cash account, decide the side, pick the
 * amount, build the row. The side from cashSide() steers the two later steps, and 0 means that no
 * line is wanted.
 */
#include "vardos/vouchers/CashLine.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "vardos/vouchers/PostingRule.h"
#include "vardos/vouchers/VoucherRow.h"

namespace vardos {

CashAccount CashAccount::read(db::Connection& company)
{
    const db::ResultSet rs = company.select(QStringLiteral("Select PKSIR,PKHTL,PKHESKOD,PKHESREF from PKASA order by PKSIR"));
    CashAccount cash;
    for (int r = 0; r < rs.rowCount(); ++r) {
        // Rows with a blank PKHTL are skipped. The first other row ends the search even if its
        // account code is blank, and exists() is then false.
        if (rs.text(r, 1).trimmed().isEmpty())
            continue;
        cash.PKHESKOD = rs.text(r, 2);
        cash.PKHESREF = rs.integer(r, 3);
        break;
    }
    return cash;
}

int cashSide(int kind, const CashAccount& cash)
{
    return (kind == Tahsil || kind == Tediye) && cash.exists() ? kind : 0;
}

fmt::Money cashAmount(int side, fmt::Money debitTL, fmt::Money creditTL)
{
    // The line balances the typed rows: a receipt with 500 on their credit side gives a cash debit
    // of 500.
    return side == Tahsil ? creditTL : side == Tediye ? debitTL : fmt::Money();
}

// A side other than Tahsil is written as a payment, so side 0 must be filtered out before the
// call.
VoucherRow cashLine(const VoucherRow& voucher, const CashAccount& cash, int side, fmt::Money amount)
{
    VoucherRow row;
    row.HTAR = voucher.HTAR;
    row.HTARX = voucher.HTARX;
    row.HFIS = voucher.HFIS;
    row.HSIR = CASH_LINE;
    row.HTIP1 = voucher.HTIP1;
    row.HTIP2 = voucher.HTIP2;
    row.HESKOD = cash.PKHESKOD;
    row.HESREF = cash.PKHESREF;
    row.HMTL = QStringLiteral("TL");
    // The cuts rely on a two-letter unit and padded parts: "TL.100.00001.000001" gives 100, 1 and
    // 1.
    row.HM11 = cash.PKHESKOD.mid(3, 3).toInt();
    row.HM12 = cash.PKHESKOD.mid(7, 5).toInt();
    row.HM13 = cash.PKHESKOD.mid(13, 6).toInt();
    row.HAC = side == Tahsil ? QStringLiteral("Muhtelif Tahsilatlar") : QStringLiteral("Muhtelif Ödemeler");
    (side == Tahsil ? row.HBORC : row.HALCK) = amount;
    row.HBELTAR = noDocumentDate();
    return row;
}

} // namespace vardos
