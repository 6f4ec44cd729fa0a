#pragma once

#include "platform/report/PageReport.h"

namespace vardos {

struct BookState;

// The page reports of the book form: the records list (QRRES), the journal
// (QRYEV) and the ledger (QRKEBIR), A4 portrait. The journal and the ledger
// print the book's own pages: a new paper page at each page number (KIN3),
// numbered from the first page asked for; pages past the last one asked
// for get no header, and the summary prints only when the range reaches
// the book's last page. In the entry range (range mode 3) the pages are
// numbered from 1 and the summary always prints.

// Records: "Genel TOPLAM : " with the sums of the account rows.
report::PageReport recordsReport(const BookState& book, const QString& company, const report::Dataset& rows);

// Journal: "Genel TOPLAM : " with YEVMIYE_BORC/YEVMIYE_ALACAK; variant 5
// also the month's own totals AY_TOPLAM_* above them. Its last page is
// YEV_SAYFA.
report::PageReport journalReport(const BookState& book, const QString& company, const report::Dataset& rows);

// The columns of the book rows the journal's page report prints from: a
// month's book is a hundred thousand rows of sixty columns, of which it
// prints a few.
QStringList journalColumns(const BookState& book);

// Ledger: "GENEL TOPLAM : " with RAPOR_BORC/RAPOR_ALACAK; its last page is
// KEB_SAYFA.
report::PageReport ledgerReport(const BookState& book, const QString& company, const report::Dataset& rows);

} // namespace vardos
