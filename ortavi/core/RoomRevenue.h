#pragma once

#include "platform/db/ResultSet.h"
#include "platform/format/Money.h"

#include <QDate>
#include <array>

namespace db { class Connection; }

namespace ortavi {

// The room revenue of one night: every stay of the night with its fee,
// payment and balance, their sums, and the payments by payment class.
struct RoomRevenue {
    // Payment classes in the order the totals show them: 1 cash ("Nakit"),
    // 2 card ("Viza"), 3 bank ("Banka"), 9 open ("Açık").
    enum PaymentClass { Cash, Card, Bank, Open, ClassCount };
    struct ClassTotal {
        int count = 0;
        fmt::Money amount;
    };

    db::ResultSet rows;
    int count = 0;
    fmt::Money fee;     // KALBORC
    fmt::Money paid;    // KALALC
    fmt::Money balance; // KALBAK
    std::array<ClassTotal, ClassCount> classes{};

    static RoomRevenue read(db::Connection& connection, const QDate& night);

    // Nothing paid is open whatever the payment type; then KODTIP 3 bank,
    // 2 card, below 2 cash, anything else open.
    static PaymentClass paymentClass(const fmt::Money& paid, qint64 kodtip);
    // The grid's narrow payment mark: "N", "V", "B", or empty (also when
    // nothing was paid).
    static QString KODTIPX(const fmt::Money& paid, qint64 kodtip);
};

} // namespace ortavi
