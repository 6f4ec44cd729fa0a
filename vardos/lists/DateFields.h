#pragma once

#include <QString>

class QLineEdit;

namespace vardos {

// The date completion of a list form's two date fields: an empty start
// date becomes the period start, an empty end date the period end, typed
// short dates are written out as dd.mm.yyyy. A text that is no date is
// told, the field keeps what was typed and gets the focus, and the result
// is false.
bool completeDateFields(QLineEdit* from, QLineEdit* to, const QString& periodStart, const QString& periodEnd);

} // namespace vardos
