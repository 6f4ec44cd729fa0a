#pragma once

#include <QString>

class QDate;
class QLineEdit;

namespace vardos {

// The date completion of a list form's two date fields: an empty start
// date becomes the period start, an empty end date the period end, typed
// short dates are written out as dd.mm.yyyy. A text that is no date is
// told, the field keeps what was typed and gets the focus, and the result
// is false.
bool completeDateFields(QLineEdit* from, QLineEdit* to, const QString& periodStart, const QString& periodEnd);

// The check a list form's date field runs when it is left: a date outside
// the period is told and the field gets the focus back.
void checkLeftDateField(QLineEdit* field, const QDate& date, const QString& periodStart, const QString& periodEnd);

} // namespace vardos
