#pragma once

#include "platform/db/ResultSet.h"

#include <QDate>
#include <array>

namespace db { class Connection; }

namespace ortavi {

// The guests staying on one night, as the current-guests list shows them:
// room 400 and stays whose identity number is "*" are left out.
struct CurrentGuests {
    db::ResultSet rows;
    // The rows of guest types 1 to 5.
    std::array<int, 5> types{};

    int count() const { return rows.rowCount(); }

    static CurrentGuests read(db::Connection& connection, const QDate& night);

    // The short name of a guest type: 1 "Üye" ... 5 "Kap.Dışı", else empty.
    static QString KTIPX(qint64 type);
};

} // namespace ortavi
