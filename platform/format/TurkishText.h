#pragma once

#include <QString>

namespace fmt {

// Upper and lower case by the Turkish alphabet: i <-> İ, ı <-> I.
QString turkishUpper(const QString& text);
QString turkishLower(const QString& text);
// Equal without regard to letter case, the Turkish way.
bool sameNoCase(const QString& a, const QString& b);
// Capitals for the Latin letters a-z only ("i" becomes "I"); every other
// character stays as typed. Access codes are compared so.
QString asciiUpper(const QString& text);

} // namespace fmt
