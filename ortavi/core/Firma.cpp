#include "ortavi/core/Firma.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"

namespace ortavi {

Firma Firma::read(db::Connection& connection)
{
    Firma f;
    const db::ResultSet rs = connection.select(QStringLiteral("Select * from FIRMA order by FIRNO"));
    if (rs.rowCount() == 0)
        return f;
    f.FIRAD = rs.text(0, rs.requireColumn(QStringLiteral("FIRAD")));
    f.FIRAD1 = rs.text(0, rs.requireColumn(QStringLiteral("FIRAD1")));
    f.FIRTESNO = rs.text(0, rs.requireColumn(QStringLiteral("FIRTESNO")));
    return f;
}

} // namespace ortavi
