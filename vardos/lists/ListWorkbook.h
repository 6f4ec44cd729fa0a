#pragma once

#include "platform/format/Money.h"
#include "platform/office/Workbook.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vardos {

// A list written to a workbook: its heading rows from row 1, then its data
// rows; every row's first `width` cells are emptied before it is written.
struct ListWorkbook {
    QString prefix;       // "Hplan", "Miz", ...
    int width = 0;        // the cleared cells of a row
    QList<QStringList> headings;
    QList<QStringList> rows;

    office::Workbook sheet() const;
};

// An amount as the workbooks show it ("###,##0.00"); empty when zero.
QString workbookAmount(const fmt::Money& value);

// The folder of the workbook exports, "C:\ZEVRA\MUHXLS" on this machine.
QString workbookFolder();

// Writes the list under the first free counter name (prefix, four digits,
// ".xlsx") and tells the user the name. All 1000 names taken, or a failed
// save ("SAVE YAPILAMADI"), are told too; the name written, or empty.
QString exportCounterWorkbook(const ListWorkbook& list);
// The same under a fixed name: prefix and the company number with three
// digits; an existing file of that name is written over.
QString exportFixedWorkbook(const ListWorkbook& list, int companyNo);

} // namespace vardos
