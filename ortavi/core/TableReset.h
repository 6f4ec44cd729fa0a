#pragma once

#include <QString>
#include <array>

namespace ortavi {

class TDM;

// The tables whose rows the hidden reset may delete, with the button
// caption and the title shown for each. Users, workplace, parameters and
// work tables are not among them.
struct ResettableTable {
    const char16_t* caption;
    const char16_t* title;
    const char* table;
};

const std::array<ResettableTable, 7>& resettableTables();

// "Delete From <table>" for entry n (0-6) of the list.
void emptyTable(TDM& module, int n);

} // namespace ortavi
