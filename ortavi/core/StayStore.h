#pragma once

#include "ortavi/core/RoomRates.h"
#include "platform/format/Money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace db { class Connection; }

namespace ortavi {

// A bed of the house: building letter, room number and bed number.
struct BedPlace {
    QString building;
    int room = 0;
    int bed = 0;
};

// What a payment save stores for a stay.
struct StayPayment {
    fmt::Money fee;
    fmt::Money paid;
    int type = 9; // 9 open, 1 cash, 2 card, 3 bank
    fmt::Money balance() const { return fee - paid; }
};

// The stays (KALAN rows, one per night, building, room and occupied bed)
// as the stays form writes them. Every write runs in one transaction with
// the read before it, under the stays' lock (db::LockedTransaction), so two
// terminals never take the same key or write the same bed at once.
class StayStore {
public:
    explicit StayStore(db::Connection& main) : m_main(main) {}

    // Check-in (KALYATIR): writes the guest onto the bed's stay of the night,
    // or a new stay, with the guest copy of the card. A stay's fee, amount
    // paid and, when something was paid, its payment type are kept; a new
    // stay or one without a fee takes the room's rate for the card's guest
    // type. False, and nothing written, without a bed or a card.
    bool KALYATIR(const QDate& night, const BedPlace& bed, int guest, const RoomRates& rates);

    // Cancel (KALYATIPTAL): the bed's stay of that night only.
    void KALYATIPTAL(const QDate& night, const BedPlace& bed);

    // Payment (ODEME_DUZENLE): stores fee, paid, balance and type on the
    // bed's stay of the night; false when the bed has no stay.
    bool ODEME_DUZENLE(const QDate& night, const BedPlace& bed, const StayPayment& payment);

    // The guest's previous balance (ONCEKI_BORC): the unpaid balance of
    // the consecutive earlier nights back to the latest night on which
    // something was paid, of the newest 50; nothing when it is 0.
    std::optional<fmt::Money> ONCEKI_BORC(int guest, const QDate& night);

private:
    // The key of the bed's first stay of the night, with the rest of it.
    struct Found {
        qint64 key = 0;
        fmt::Money fee;
        fmt::Money paid;
        int type = 0;
    };
    std::optional<Found> stayOn(const QDate& night, const BedPlace& bed);

    db::Connection& m_main;
};

} // namespace ortavi
