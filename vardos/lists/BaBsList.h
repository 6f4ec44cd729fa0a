#pragma once

#include "platform/format/Money.h"
#include "vardos/lists/ListWorkbook.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
class ResultSet;
} // namespace db

namespace vardos {

// The monthly BA/BS notification lists: per counterparty the voucher rows
// of one document class in a date range, listed when the counterparty's
// amount lies inside an amount range, one row each ("Özet") or document
// by document with subtotals ("Detaylı"), in the user's GECMIZL table.

// Side 1 "Satış" (document class 101, Form BS), 2 "Alış" (class 1, Form BA).
int documentClassOfSide(int side);
// "BS" or "BA".
QString baBsFormName(int side);

// Row kinds of the lists (0 counterparty or document rows).
constexpr int baBsSubtotalKind = 50;
constexpr int baBsTotalKind = 60;
constexpr int baBsBlankKind = 80;

struct BaBsOptions {
    int side = 1;
    bool detailed = false;
    int amountSource = 1; // 1 debit + credit; 2 the net base, with its VAT beside it
    int dateBasis = 1;    // 1 voucher date, 2 document date
    int rowSource = 1;    // 1 counterparty cards ("Ana dosya"); 2 the rows' own names ("Geçici dosya")
    QDate from, to;
    QString startCode, endCode; // the card code range of row source 1
    fmt::Money lower, upper;    // both ends included; the VAT takes no part
};

// Prepares the list, all or nothing: the table is emptied and refilled in
// one transaction. True when the list is ready (a total row was written);
// with nothing qualifying the table is left empty.
bool prepareBaBsList(db::Connection& company, db::Connection& lists, const QString& table, const BaBsOptions& options);

// The read-back query of a prepared list.
QString baBsListSql(const QString& table);

// The fixed workbook of a prepared list ("BS"/"BA", "DetBS"/"DetBA" and
// the company number), every row of the list from row 7.
ListWorkbook baBsWorkbook(const db::ResultSet& rows, int side, bool detailed, const QString& companyLabel,
                          const QString& period);

} // namespace vardos
