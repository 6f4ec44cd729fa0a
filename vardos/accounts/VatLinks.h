#pragma once

#include <QString>
#include <QVector>

namespace db { class Connection; }

namespace vardos {

// The VAT links of sale and purchase accounts: the VAT account that takes
// a line's VAT and the rate, kept in the account's own MASTER1 row
// (MKARMREF ... MKARVY) and read by the voucher grid's account look-up.
// The mode is the link kind MKARVY: 1 output VAT (sale accounts), 2
// deductible VAT (purchase accounts).
namespace VatLinks {

// A mode other than these links nothing.
bool validMode(int mode);

// The accounts a mode links ("TL" posting accounts), in key order, and the
// base statement of the pick list of their VAT accounts.
QString listedAccountsSql(int mode);
QString candidatesSql(int mode);

// "600.00001.000001": the code of an account without its unit.
QString codeText(int m11, int m12, int m13);

// Fills the work table (voucher-line columns, emptied first) with the
// mode's accounts and their current links; returns the number of rows.
int fill(db::Connection& company, db::Connection& lists, const QString& table, int mode);

// One row of the work list as the save reads it.
struct Row {
    qint64 GHESREF = 0;
    int GKARM11 = 0, GKARM12 = 0, GKARM13 = 0;
    double GKARKOR = 0;
};
QVector<Row> readRows(db::Connection& lists, const QString& table);

// Writes the links of the rows that differ from `loaded` (the rows as the
// list was filled; empty: every row counts as changed) in one locked
// write. A changed row whose code names a "TL" posting account above 50 is
// linked to it; any other changed row loses its link. A row left as loaded
// is not written, so another terminal's change of it stays; links of the
// mode on accounts the list does not hold are cleared, the list being the
// mode's whole set. No rows: nothing is cleared. On an error nothing
// changes.
void save(db::Connection& company, const QVector<Row>& rows, const QVector<Row>& loaded, int mode);

} // namespace VatLinks

} // namespace vardos
