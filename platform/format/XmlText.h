#pragma once

#include <QString>

namespace fmt {

// A value as the text of an XML element or attribute: "&", "<", ">" and
// '"' escaped, and every character XML 1.0 does not allow (the control
// characters other than tab, line feed and carriage return, lone
// surrogates, U+FFFE and U+FFFF) left out, so the file always parses.
QString xmlText(const QString& value);

} // namespace fmt
