#pragma once

#include "platform/format/Money.h"
#include "vardos/core/VoucherClass.h"

#include <QDate>
#include <QString>

namespace db { class Connection; }

namespace vardos {

struct ProgramState;

// What a voucher is: its kinds and classes, and the rule by which one stored
// row feeds the totals. Posting, reversal and the rebuild of the totals from
// the rows all use these functions, so they can never disagree.

// Voucher kind (HTIP1).
enum VoucherKind { Tahsil = 1, Tediye = 2, Mahsup = 3 };

constexpr int OPENING_NUMBER = 1;
constexpr int CLOSING_NUMBER = 99999;
// The slot of the closing voucher: no MASTER2 row, it selects the closing
// amounts of MASTER1.
constexpr int CLOSING_SLOT = 99;
constexpr int LAST_SLOT = 20;

// The voucher date as HTARX holds it: day and month with two digits and the
// whole year, joined by the date separator ("05.01.2024").
QString voucherDateText(const QDate& date, const QString& separator);

// The year the period slots count from, and the one the class rule goes
// by: the working year, or the period start year of the parameter row when
// that is later (a year-end carried the company after its working year was
// read). The year-end form's step that moves the working year alone leaves
// the period start a year behind, and the lists read the working year's
// slots. Posting, the save's year check, the import and the rebuild all
// count by it, so the same rows get the same slots however they came.
int slotYear(int workingYear, int PRBYIL);

// The company's period as the voucher rules see it.
struct PostingPeriod {
    QDate DONEM_BASI;       // first day of the working year
    int CALISMA_YILI = 0;   // working year (slotYear); its 31 December dates the closing voucher
    int PRBYIL = 0;         // year of the period start (PARAM1)
    QString TARIH_AYRACI = QStringLiteral(".");

    // Takes the period start year as PARAM1 holds it (under the company
    // lock, for a write); a later one moves the working year to it.
    void takePeriodStart(int periodStartYear);

    QDate closingDate() const { return QDate(CALISMA_YILI, 12, 31); }
    // The opening voucher's date: 1 January of the working year.
    QDate openingDate() const { return QDate(CALISMA_YILI, 1, 1); }
    // The date of the next year's opening voucher, which the year-end carry
    // writes among the months of slots 13-20.
    QDate nextOpeningDate() const { return QDate(CALISMA_YILI + 1, 1, 1); }
    // The voucher date as the forms write it into HTARX: dd.mm.yyyy.
    QString dateText(const QDate& date) const;

    // The period of the current company: the working year, period start and
    // date separator of the state and the period start year of the first
    // PARAM1 row of the connection.
    static PostingPeriod current(db::Connection& company, const ProgramState& state);
    // The same with the period start year the caller read from PARAM1. The
    // voucher store takes it again under its lock, so this one only has to
    // be recent.
    static PostingPeriod current(const ProgramState& state, int PRBYIL);
    // The period of a working year as its stored rows are read back (the
    // rebuild, the import, the check): 1 January to 31 December.
    static PostingPeriod ofYear(int year);
};

// Class of a voucher by its date and number, for every year the company
// holds rows of: number 1 is the opening voucher on the period start and on
// 1 January of the next year (the one the year-end carry writes), 99999 the
// closing voucher on 31 December of the working year. The one rule: saving,
// correcting, importing, rebuilding, the carry and the totals check all ask
// it, so a number alone never makes a voucher the opening or closing one,
// and a row keeps its class when the carry makes the next year the working
// one.
VoucherClass voucherClass(const QDate& date, int number, const PostingPeriod& period);

// The number a new voucher typed as `typed` is saved from. Number 1 of the
// January after the working year is kept for the opening voucher the carry
// writes there, so a voucher typed as 1 in that month goes to the next free
// number, as a typed 1 beside an existing opening voucher does; any other
// typed number is tried as it is.
int firstNumberToTry(const QDate& date, int typed, const PostingPeriod& period);

// NO_SLOT when a row feeds no slot.
constexpr int NO_SLOT = -1;

// Period slot (M2SIR) of a stored row, counted from the slot year: 0 for
// the opening voucher of that year, NO_SLOT for the next year's (the carry
// gives slot 0 its amounts), CLOSING_SLOT for the closing voucher, else its
// month, plus 12 in the next year (past LAST_SLOT from September on, which
// posting refuses); a row of any other year feeds no slot.
int periodSlot(int year, int month, int voucherClass, int workingYear);

// The same rule as the rebuild of the totals reads it: an ordinary row
// belongs to its month's slot, 1-12 in the working year and 13-20 (January
// to August) in the next. The opening and closing vouchers feed no month
// slot: posting keeps them in slot 0 and in the closing columns.
int rebuildSlot(int year, int month, VoucherClass voucherClass, int workingYear);
// The first day of a slot's month (slots 1-20).
QDate slotFirstDay(int slot, int workingYear);

// Sales and purchase amounts of a row for MDO1/MDO2: a row with a
// counterparty card (of any unit) carries debit + credit as a sale (class
// 101) or a purchase (class 1); any other row carries nothing.
struct SalesPurchase {
    fmt::Money sales;
    fmt::Money purchases;
    bool isZero() const { return sales.isZero() && purchases.isZero(); }
};
SalesPurchase salesPurchase(qint64 counterpartyRef, int documentClass, fmt::Money debit, fmt::Money credit);

} // namespace vardos
