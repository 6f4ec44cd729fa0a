#pragma once

#include <QDate>
#include <QString>

namespace vardos {

// The explanation of a voucher row in prints and statements: the document
// date as dd.mm.yy and "/" when there is one, the trimmed document number
// and a blank when there is one, then the row's text: "05.03.08/A-15 Kira".
// A document date equal to the voucher date, when one is given, is left out
// too (the voucher print shows its date once, on top).
QString movementText(const QDate& documentDate, const QString& documentNo, const QString& text,
                     const QDate& voucherDate = {});

// True for a date the programs treat as "no date": none at all, or one of
// the empty-date values 31.12.1899 and 30.12.1899.
bool isNoDate(const QDate& date);

} // namespace vardos
