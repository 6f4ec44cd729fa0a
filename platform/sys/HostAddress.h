#pragma once

#include <QString>

namespace sys {

// The first IPv4 address of this computer's host name, written
// "%d.%d.%d.%d"; empty when there is none.
QString hostIPv4();

} // namespace sys
