#include "vardos/core/AccountRows.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"
#include "vardos/core/UZEVRA.h"

#include <QSet>

namespace vardos {

bool accountKeyExists(db::Connection& connection, const QString& key)
{
    const db::ResultSet rs =
        connection.select(QStringLiteral("Select Count(*) as SAYI from MASTER1 where M1KEY=") + db::sqlText(key));
    return rs.integer(0, 0) > 0;
}

qint64 nextAccountRef(db::Connection& connection)
{
    db::Query Qsonno(connection);
    return SONINC(Qsonno, KeyKind::MASTER1);
}

QString accountKey(const QString& unit, int main, int sub1, int sub2)
{
    return unit + QLatin1Char('.') + fmt::zeroPadded(main, 3) + QLatin1Char('.') + fmt::zeroPadded(sub1, 5)
        + QLatin1Char('.') + fmt::zeroPadded(sub2, 6);
}

int addPeriodRows(db::Connection& connection, qint64 accountRef)
{
    const QString ref = QString::number(accountRef);
    const db::ResultSet present =
        connection.select(QStringLiteral("Select M2SIR from MASTER2 where M2REF=") + ref + QStringLiteral(" order by M2SIR"));
    QSet<qint64> taken;
    for (int r = 0; r < present.rowCount(); ++r)
        taken.insert(present.integer(r, 0));
    db::Query Qsonno(connection);
    // The key is advanced before each insert, so the first new row leaves
    // one key free above the largest: 100 gives 102, 103, ...
    qint64 next = SONINC(Qsonno, KeyKind::MASTER2);
    int added = 0;
    for (int slot = 0; slot < PERIOD_SLOTS; ++slot) {
        if (taken.contains(slot))
            continue;
        connection.exec(QStringLiteral("Insert Into MASTER2 (M2INC,M2REF,M2SIR,MBORC,MALCK) values (%1,%2,%3,0,0)")
                            .arg(++next)
                            .arg(ref)
                            .arg(slot));
        ++added;
    }
    return added;
}

} // namespace vardos
