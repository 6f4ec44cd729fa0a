#pragma once

#include "vardos/vouchers/PostingRule.h"
#include "vardos/vouchers/VoucherHeader.h"
#include "vardos/vouchers/VoucherLine.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace db { class Connection; }

namespace vardos {

class CompanyTransaction;

// What a save, correction or deletion came to. On a refusal nothing was
// written and `message` says why; after a save under another number than
// the typed one it carries the notice the form shows.
struct StoreResult {
    bool ok = false;
    int number = 0;
    QString message;
};

// A saved voucher: its year, month and number, and the stamp of its rows
// as the form read them (voucherStamp); a correction or deletion of a
// voucher whose rows no longer have that stamp is refused. Empty when the
// caller did not read the voucher first.
struct VoucherId {
    int year = 0;
    int month = 0;
    int number = 0;
    QByteArray readStamp;
};

// Writes vouchers into the company database with their postings. Each save,
// correction or deletion is one transaction: all its rows and postings, or
// nothing. The lines handed in are never changed, so a refused voucher can
// be corrected and saved again.
//
// Any number of connections may write vouchers of one company at once: each
// write is a CompanyTransaction, so row keys and free numbers are taken
// one writer at a time and never collide, and a run rebuilding the period
// totals never misses a voucher. The number proposal needs no lock: a
// number taken meanwhile moves the save on to the next free one, with the
// notice. When the connection drops during a commit, the voucher is read
// again before the result says saved or not saved; when even that cannot
// tell, the message says so with the voucher's number and date.
class VoucherStore {
public:
    VoucherStore(db::Connection& company, PostingPeriod period);

    // The balance check of the "TL" rows as they will be stored, the cash
    // line of `cashSide` (0, 1 receipt, 2 payment) included. Empty when the
    // voucher may be saved, else the message to show. A line with an amount
    // but no valid account, or with a document date that is not a real
    // date, is refused here too.
    static QString checkBalance(const QVector<VoucherLine>& lines, int cashSide);

    // Saves a new voucher under the first free number from `typedNumber`
    // upwards (from 2 for a 1 typed in the January after the working year,
    // whose number 1 is the carry's opening voucher): one row per line with a valid account (HSIR 20, 21, ...), then
    // the cash line of a receipt or payment. `alongside` runs in the
    // save's transaction, on the company's connection, once the rows are
    // written: what it writes lands with the voucher or not at all.
    StoreResult saveNew(const QDate& date, int typedNumber, int kind, const QVector<VoucherLine>& lines,
                        const std::function<void(db::Connection&)>& alongside = {});

    // Saves the corrected lines of a voucher: read lines are rewritten
    // (reversed and posted again), read lines whose account is gone are
    // removed, new lines are inserted after the largest line number read,
    // `removedKeys` (HINC of read lines deleted in the grid) are reversed and
    // deleted, and the cash line follows the new totals. Every row, kept or
    // new, is stored under the class the rule gives the voucher.
    StoreResult saveCorrection(const VoucherId& voucher, const QVector<VoucherLine>& lines,
                               const QVector<qint64>& removedKeys);

    // Reverses and deletes every row of the voucher.
    StoreResult deleteVoucher(const VoucherId& voucher);

    // The vouchers the program writes itself, the opening voucher (number
    // 1, class OpeningVoucher) and the closing voucher (99999,
    // ClosingVoucher), of a given date. Only rows of that date, number and
    // class are theirs; another voucher under the same number stays.
    //
    // replaceGenerated writes one row per line (HSIR 20, 21, ...) in place
    // of the voucher's earlier rows, and drops the rows of any generated
    // voucher that carry no amount, whatever their date; another voucher
    // of the month under its number moves to a free one first
    // (moveOffGeneratedNumber), and the result's message lists the moves,
    // one a line; deleteGenerated
    // removes the voucher. The lines are asked for inside the transaction,
    // so totals they are made of cannot change before they are written. Each is one transaction. The closing voucher's
    // rows are posted (DEVKAPB/DEVKAPA) and its earlier rows reversed. The
    // opening voucher restates the cards' opening amounts, which DEVB/DEVA
    // and slot 0 already hold: writing or removing it posts nothing.
    StoreResult replaceGenerated(const QDate& date, int number, VoucherClass voucherClass,
                                 const std::function<QVector<VoucherLine>()>& lines);
    StoreResult deleteGenerated(const QDate& date, int number, VoucherClass voucherClass);

    // The working month as the company's parameter row held it under the
    // lock of the last write: what a form shows after a save, without
    // reading the row again.
    const WorkingMonth& workingMonth() const { return m_month; }

private:
    // Every write takes the period start as read under the company lock, not
    // as the caller read it before (a year-end meanwhile moves the slot
    // year); the working month is kept as read there.
    void takeParameters(const CompanyTransaction& transaction);

    // Takes out the generated voucher's rows (reversing what they posted)
    // and then adds the lines' rows, inside the caller's transaction. With
    // lines, a voucher sharing the number moves off it first: the moves are
    // returned as the lines to show.
    QStringList writeGenerated(const QDate& date, int number, VoucherClass voucherClass,
                               const QVector<VoucherLine>& lines);

    db::Connection& m_company;
    PostingPeriod m_period;
    WorkingMonth m_month;
};

} // namespace vardos
