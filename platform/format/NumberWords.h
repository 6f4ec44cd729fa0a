#pragma once

#include <QString>

namespace fmt {

// The Turkish words of a string of decimal digits, joined without blanks,
// each with a capital letter: "1234" is "BinİkiYüzOtuzDört" (a thousand is
// "Bin", never "BirBin"), "05" is "Beş", zeros alone and an empty text are
// empty. Groups of three are named up to "Katrilyar": at most
// numberWordsDigits digits, all 0-9; the callers decide what other text gives.
constexpr int numberWordsDigits = 21;
QString numberWords(const QString& digits);

} // namespace fmt
