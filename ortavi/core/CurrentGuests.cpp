/*
 * Reads the stays of one night in a single query and counts them by guest type, with a display
 * name for each type code.
 */
#include "ortavi/core/CurrentGuests.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace ortavi {

// IFNULL keeps stays with a null KNTCKM, since comparing null with '*' would drop them; rows with
// KODA 400 are left out.
CurrentGuests CurrentGuests::read(db::Connection& connection, const QDate& night)
{
    CurrentGuests g;
    // A stay without an identity number is a guest like any other; only
    // "*" marks one that is not listed.
    g.rows = connection.select(QStringLiteral("Select * from KALAN where KTAR=") + db::sqlDate(night)
                               + QStringLiteral(" and KODA Not In (400)  and IFNULL(KNTCKM,'')<>'*' "
                                                " order by KTAR,KBINA,KODA,KSIRA"));
    const int type = g.rows.requireColumn(QStringLiteral("KMISTIP"));
    for (int row = 0; row < g.rows.rowCount(); ++row) {
        const qint64 t = g.rows.integer(row, type);
        // Type 1 is counted at index 0. Rows with another type stay in the list uncounted, so the
        // counts can add up to less than the row count.
        if (t >= 1 && t <= 5)
            ++g.types[t - 1];
    }
    return g;
}

QString CurrentGuests::KTIPX(qint64 type)
{
    switch (type) {
    case 1: return QStringLiteral("Üye");
    case 2: return QStringLiteral("Kamu Görev");
    case 3: return QStringLiteral("Bakan.Müf.");
    case 4: return QStringLiteral("Diğer");
    case 5: return QStringLiteral("Kap.Dışı");
    default: return {};
    }
}

} // namespace ortavi
