#pragma once

#include "ortavi/core/HouseLock.h"

#include <QString>
#include <array>
#include <optional>

namespace ortavi {

class TDM;

// The tables whose rows the hidden reset may delete, with the button
// caption and the title shown for each. Users, workplace, parameters and
// work tables are not among them.
struct ResettableTable {
    const char16_t* caption;
    const char16_t* title;
    const char* table;
    // The locked writers of its rows, whose lock the reset takes too.
    std::optional<HouseRecords> writers = std::nullopt;
};

const std::array<ResettableTable, 7>& resettableTables();

// "Delete From <table>" for entry n (0-6) of the list, under its writers'
// lock when it has any.
void emptyTable(TDM& module, int n);

} // namespace ortavi
