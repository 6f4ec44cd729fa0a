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

// One run in short steps, so that the other terminals save between them:
// each step takes the company lock, reads the next `stepRows` selected rows
// in key order and writes what their texts name as they stand under the
// lock: the found ones updated, the side's rows no longer found lose their
// name and class; rows outside the selection stay as they are. A voucher
// saved meanwhile takes keys past the steps done and comes in a later step.
// A step is all or nothing; a server error throws db::DbError, saying so
// when steps before it were stored, and a run again gives the same rows,
// as each row's result follows from its own text. Progress names each row written
// once its step is stored. Returns the rows filled.
constexpr int extractionStepRows = 500;
int runDocumentExtraction(db::Connection& connection, const ExtractionChoice& choice, const sys::Progress& progress,
                          int stepRows = extractionStepRows);

// The control list workbook ("GECBS" or "GECBA" and the company number) of
// the selected rows: "Kontrol Listesi" and the company label in column 7 of
// rows 2-3, the headings in row 5, one row per voucher row from row 7.
ListWorkbook extractionWorkbook(const db::ResultSet& rows, int side, const QString& companyLabel);

} // namespace vardos
