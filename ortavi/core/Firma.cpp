/*
 * Fills the three texts from the first row of the ordered query; later rows are not looked at.
 */
#include "ortavi/core/Firma.h"

#include "platform/db/Query.h"

namespace ortavi {

Firma Firma::read(db::Connection& connection)
{
    db::Query q(connection, QStringLiteral("Select * from FIRMA order by FIRNO"));
    q.open();
    return {q.text(QStringLiteral("FIRAD")), q.text(QStringLiteral("FIRAD1")), q.text(QStringLiteral("FIRTESNO"))};
}

} // namespace ortavi
