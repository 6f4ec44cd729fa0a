#pragma once

#include <QString>

namespace vardos {

// The chart-of-accounts list: which accounts it reads and how their keys
// are indented by level.

// Mode 1 lists the chart, mode 2 the counterparty cards.
enum class ChartListMode { Chart = 1, Counterparties = 2 };

// The key as the list shows it, from the main code (m), the first sub-code
// (a) and the second (b): a ledger "     m", a first sub-ledger
// "         m.a", a second sub-ledger "         m.a." and the first four
// digits of b, a posting account 14 blanks and "m.a.b". A second sub-ledger
// whose b does not end in "00" shows 9 blanks and m.a.b, an unknown level
// 14 blanks and m.a.b. Counterparty cards show 3 blanks and m.a.b.
QString chartDisplayKey(ChartListMode mode, const QString& level, int m11, int m12, int m13);

// The chart's accounts with a name and a main code above 50 whose key lies
// between unit.from and unit.to; list types 1 and 2 by key, 3 by name.
QString chartListSql(const QString& unit, const QString& from, const QString& to, int listType);
// The counterparty cards (MBAREF > 0) between TL.from and TL.to; list types
// 1 BS code, 2 tax number, 3 key, 4 name.
QString counterpartyListSql(const QString& from, const QString& to, int listType);

} // namespace vardos
