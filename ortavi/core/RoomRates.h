#pragma once

#include "platform/format/Money.h"

#include <array>

namespace db { class Connection; }

namespace ortavi {

// The rates a new room starts with, one for each guest type 1 to 5: the
// price of price-list (ODFIYAT) rows 1 to 5; a missing row gives 0.
using RoomRates = std::array<fmt::Money, 5>;
RoomRates defaultRoomRates(db::Connection& connection);

} // namespace ortavi
