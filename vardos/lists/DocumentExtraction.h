#pragma once

#include "platform/sys/Progress.h"
#include "vardos/lists/ListWorkbook.h"

#include <QString>

namespace db {
class Connection;
class ResultSet;
} // namespace db

namespace vardos {

// The extraction run of the BA/BS lists: voucher rows of the sales or
// purchase main codes whose explanation names an invoice get its number,
// the counterparty name and the document class written back, with the
// side's marker in HIN4, so the lists can group them by HESAD.

struct ExtractionChoice {
    int side = 1;       // 1 "Satış", 2 "Alış"
    int listChoice = 1; // 1 all rows, 2 with a document number, 3 without
    int order = 1;      // 1 by name and date, 2 by date
};

// 445 for sales, 446 for purchases.
int extractionMarker(int side);

// The selection of the control list on MASHAR: the side's main codes from
// 2009 on, without the texts that are not invoices, in the chosen order.
QString extractionSelect(const ExtractionChoice& choice);

// One run, all or nothing, in one locked write: every selected row read
// and parsed under the company lock, the found ones updated, the side's
// rows no longer found lose their name and class; rows outside the
// selection stay as they are. A server error throws db::DbError and leaves
// every row as it was. Progress names each row written (again when a
// conflict runs it again). Returns the rows filled.
int runDocumentExtraction(db::Connection& connection, const ExtractionChoice& choice, const sys::Progress& progress);

// The control list workbook ("GECBS" or "GECBA" and the company number) of
// the selected rows: "Kontrol Listesi" and the company label in column 7 of
// rows 2-3, the headings in row 5, one row per voucher row from row 7.
ListWorkbook extractionWorkbook(const db::ResultSet& rows, int side, const QString& companyLabel);

} // namespace vardos
