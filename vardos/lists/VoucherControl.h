#pragma once

#include "platform/sys/Progress.h"

#include <QDate>
#include <QString>

namespace db { class Connection; }

namespace vardos {

// The voucher control list of unit TL: for a date range and a range of
// voucher numbers, one row per voucher ("Genel") or one row per voucher
// line ("Detaylı"), with monthly subtotals and a grand total, written into
// the user's TLIS table.

struct VoucherControlOptions {
    QDate from, to;
    qint64 fromNumber = 0, toNumber = 99999;
    // "Bs/Ba fişleri": only the lines with a counterparty card (HBELREF > 0).
    bool baBsOnly = false;
};

// The options as typed: the dates completed (an empty start date is the
// period start, an empty end date the period end) and normalised, an empty
// start number 0 and an empty end number 99999. A date or number that
// cannot be read throws fmt::ConversionError naming it.
VoucherControlOptions readVoucherControlOptions(const QString& fromDate, const QString& toDate,
                                                const QString& fromNumber, const QString& toNumber,
                                                const QString& periodStart, const QString& periodEnd, bool baBsOnly);

// The short month names of the subtotal titles, "Ocak" ... "Aralk".
QString shortMonthName(int month);
// "Mart / 2024 Toplam :".
QString monthTotalTitle(int month, int year);

// The numbering check of the "Genel" list. A voucher number as five digits
// is the day (digits 1-2) and the kind with its sequence (digits 3-5). The
// first voucher and every 101, 201 or 301 start a chain; any other voucher
// of the same day as the one before must follow it by one.
class VoucherNumbering {
public:
    // True when the number breaks the chain; it then becomes the previous one.
    bool breaks(qint64 number);

private:
    QString m_previous;
};

// Building the lists, all or nothing. An empty selection writes nothing and
// leaves the previous list in the table; the builders then return false.
// progress is told each voucher's date and number as it is reached.

// "Genel": one row per voucher with its debit and credit, the numbering mark
// "  *" and the imbalance mark "??" (both for the normal vouchers only).
bool prepareVoucherSummary(db::Connection& company, db::Connection& lists, const QString& table,
                           const VoucherControlOptions& options, const sys::Progress& progress = {});

// "Detaylı": the lines of every voucher with their account, lines of other
// units included, the explanation after the document date (and, for the
// BA/BS lines, the document number); each voucher closed by its total row
// (its TL sums) and a blank row.
bool prepareVoucherLines(db::Connection& company, db::Connection& lists, const QString& table,
                         const VoucherControlOptions& options, const sys::Progress& progress = {});

} // namespace vardos
