#pragma once

#include "platform/format/Money.h"

#include <QString>

namespace ortavi {

// The front desk's two amount rules, shared by the stays and receipt forms.

// An amount as statements carry it: "0" for zero, otherwise two decimals
// with "." as decimal mark and no grouping (12.50, .50, -3.00).
QString NCEV(const fmt::Money& amount);

// A typed or shown amount: of the trimmed text only digits, "." and ","
// count; blanks and the thousands mark are dropped and the rest is read
// with "," as decimal mark. An empty text reads 0; what is still not a
// number throws fmt::ConversionError, so nothing is stored.
fmt::Money TUTHES(const QString& text, const QString& thousandsMark);

// An amount on the screen: "###,###.##", a zero empty.
QString amountText(const fmt::Money& amount);

} // namespace ortavi
