#pragma once

#include <QString>

namespace vardos {

// The display format of a field of the records (RES<mm>) or the book rows
// (GECMIZL<nn>) in a variant, the same on the grids and on the page
// reports; empty: the value as it is.
QString bookFormat(const QString& field, int variant);

} // namespace vardos
