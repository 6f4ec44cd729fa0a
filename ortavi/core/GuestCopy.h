#pragma once

#include "ortavi/core/Schema.h"

#include <QList>
#include <QString>

namespace ortavi {

// Which column of one row fills which column of another, with its kind.
struct ColumnCopy {
    QString to;
    QString from;
    GuestColumnName::Kind kind;
};

// The guest copy a check-in writes into the stay from the guest card: the
// type and every card column the stay keeps, but not the dates of arrival
// and departure, the amounts, the payment type and the nationality.
const QList<ColumnCopy>& cardToStay();

// What a bed row of the night's snapshot takes from the bed's stay: the
// guest number and type, the guest copy, the amounts and the payment type.
const QList<ColumnCopy>& stayToBed();

} // namespace ortavi
