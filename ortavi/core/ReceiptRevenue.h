#pragma once

#include "platform/db/ResultSet.h"
#include "platform/format/Money.h"

#include <QDate>

namespace db { class Connection; }

namespace ortavi {

// The receipts one service unit issued on one date, and their sum.
struct ReceiptRevenue {
    db::ResultSet rows;
    fmt::Money total; // sum of MAKGTUT

    int count() const { return rows.rowCount(); }

    // "select * from HGRUP Order by HGNO".
    static db::ResultSet units(db::Connection& connection);
    static ReceiptRevenue read(db::Connection& connection, qint64 unit, const QDate& date);
};

} // namespace ortavi
