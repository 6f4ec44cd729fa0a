#pragma once

#include "ortavi/core/RoomRates.h"
#include "platform/format/Money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
class LockedTransaction;
} // namespace db

namespace ortavi {

// A bed of the house: building letter, room number and bed number.
struct BedPlace {
    QString building;
    int room = 0;
    int bed = 0;
};

// A bed's stay of a night as stored (the first one, which the board shows):
// its key, guest, fee, amount paid, balance and payment type.
struct StoredStay {
    qint64 key = 0;
    int guest = 0;
    fmt::Money fee;
    fmt::Money paid;
    fmt::Money balance;
    int type = 0;
    bool operator==(const StoredStay&) const = default;
};

// A bed as the stays form showed it: the place, the guest on it then (0 for
// a free bed) and its stay as stored when the board was read (none for a
// bed without one), not as the board fills it in. The form's question, card
// or payment panel may stay open for a while, and another terminal may
// check someone in or out, or take a payment, meanwhile.
struct ShownBed {
    BedPlace place;
    int guest = 0;
    std::optional<StoredStay> stay;
};

// What a write to a bed's stay did.
enum class StayWrite {
    Written,
    // Nothing to write: no bed, no card, or no stay to pay on.
    NotWritten,
    // The bed's stay is no longer the one shown; nothing was written.
    BedChanged,
};

// Said when a write found its bed changed since it was shown.
QString bedChangedMessage();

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
// terminals never take the same key or write the same bed at once. Each
// write asks again under the lock whether the bed still holds the stay
// that was shown, unchanged, and writes nothing when it does not.
class StayStore {
public:
    explicit StayStore(db::Connection& main) : m_main(main) {}

    // Check-in (KALYATIR): writes the guest onto the bed's stay of the night,
    // or a new stay, with the guest copy of the card. A stay's fee, amount
    // paid and, when something was paid, its payment type are kept; a new
    // stay or one without a fee takes the room's rate for the card's guest
    // type. NotWritten without a bed or a card.
    StayWrite KALYATIR(const QDate& night, const ShownBed& bed, int guest, const RoomRates& rates);

    // Cancel (KALYATIPTAL): the bed's stay of that night only.
    StayWrite KALYATIPTAL(const QDate& night, const ShownBed& bed);

    // Payment (ODEME_DUZENLE): stores fee, paid, balance and type on the
    // bed's stay of the night; NotWritten when the bed has no stay.
    StayWrite ODEME_DUZENLE(const QDate& night, const ShownBed& bed, const StayPayment& payment);

    // The guest's previous balance (ONCEKI_BORC): the unpaid balance of
    // the consecutive earlier nights back to the latest night on which
    // something was paid, of the newest 50; nothing when it is 0.
    std::optional<fmt::Money> ONCEKI_BORC(int guest, const QDate& night);

    // The bed's first stay of the night (the one the board shows), read now.
    std::optional<StoredStay> stayOn(const QDate& night, const BedPlace& bed);

private:
    using Found = StoredStay;
    // Runs a write to the bed's stay under the stays' lock, given the stay
    // found there, once the bed is seen to hold the stay shown; the write
    // commits what it wrote. A commit whose outcome cannot be told is
    // reported with `unknownTitle`, the night and the bed.
    StayWrite onShownBed(const QDate& night, const ShownBed& bed, const QString& unknownTitle,
                         const std::function<StayWrite(db::LockedTransaction&, const std::optional<Found>& stay)>& write);

    db::Connection& m_main;
};

} // namespace ortavi
