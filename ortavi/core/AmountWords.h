#pragma once

#include <QString>

namespace ortavi {

// An amount written in Turkish words for receipts and invoices, the words
// joined without blanks, each with a capital letter:
// 1234.56 -> "Yalnız= BinİkiYüzOtuzDört YTL= ElliAltı YeniKuruş".
// A negative amount is written as its size after "Eksi".
QString TUTAR_YAZIYLA(double amount);

// The number words of a string of decimal digits ("1234" ->
// "BinİkiYüzOtuzDört"); empty for no digits or zeros only. Digits beyond
// the seven named groups of three have no words: such a string is given
// back as its digits, so a printed amount is never wrong.
QString RAKAM_YAZI(const QString& digits);

} // namespace ortavi
