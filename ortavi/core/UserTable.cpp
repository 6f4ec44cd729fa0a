/*
 * Loads PARKUL into plain row structures and writes single rows back as SQL text. Rows are
 * addressed by KULNO, so a caller that lets the number be edited must keep the stored one for
 * update() and remove(). Text values pass through db::sqlText before they enter a statement.
 */
#include "ortavi/core/UserTable.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"

namespace ortavi {

QList<UserRow> UserTable::load()
{
    QList<UserRow> rows;
    const db::ResultSet rs = m_connection.select(QStringLiteral("Select * from PARKUL order by KULNO"));
    // Columns are looked up by name, so their order in the table does not matter.
    const auto c = [&rs](const QString& name) { return rs.requireColumn(name); };
    for (int r = 0; r < rs.rowCount(); ++r) {
        UserRow u;
        u.KULNO = int(rs.integer(r, c(QStringLiteral("KULNO"))));
        u.KULAD = rs.text(r, c(QStringLiteral("KULAD")));
        u.KULBIL = int(rs.integer(r, c(QStringLiteral("KULBIL"))));
        u.KULF1 = int(rs.integer(r, c(QStringLiteral("KULF1"))));
        u.KULF2 = int(rs.integer(r, c(QStringLiteral("KULF2"))));
        u.KULF3 = int(rs.integer(r, c(QStringLiteral("KULF3"))));
        for (int k = 0; k < 4; ++k)
            u.KULAC[k] = rs.text(r, c(QStringLiteral("KULAC%1").arg(k + 1)));
        rows << u;
    }
    return rows;
}

// Changes the caller's row too: KULBIL is overwritten before the statement is built. The five
// KULVY columns start at 0 and have no member in UserRow.
void UserTable::insert(UserRow& row)
{
    row.KULBIL = row.KULNO;
    const auto n = [](int v) { return QString::number(v); };
    // One multi-argument arg(): a "%1" typed into a name stays text.
    m_connection.exec(QStringLiteral("Insert Into PARKUL (KULNO,KULAD,KULBIL,KULF1,KULF2,KULF3,KULAC1,KULAC2,KULAC3,"
                                     "KULAC4,KULVY1,KULVY2,KULVY3,KULVY4,KULVY5) values (%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,"
                                     "0,0,0,0,0)")
                          .arg(n(row.KULNO), db::sqlText(row.KULAD), n(row.KULBIL), n(row.KULF1), n(row.KULF2),
                               n(row.KULF3), db::sqlText(row.KULAC[0]), db::sqlText(row.KULAC[1]),
                               db::sqlText(row.KULAC[2]), db::sqlText(row.KULAC[3])));
}

// The where clause uses the old number and the set list the new one: storedNo 4 with row.KULNO 7
// renumbers user 4 to 7. KULBIL and KULF3 are not in the set list, so changes to them in row are
// not stored.
void UserTable::update(int storedNo, const UserRow& row)
{
    const auto n = [](int v) { return QString::number(v); };
    m_connection.exec(QStringLiteral("Update PARKUL set KULNO=%1, KULAD=%2, KULF1=%3, KULF2=%4, KULAC1=%5, KULAC2=%6, "
                                     "KULAC3=%7, KULAC4=%8 where KULNO=%9")
                          .arg(n(row.KULNO), db::sqlText(row.KULAD), n(row.KULF1), n(row.KULF2),
                               db::sqlText(row.KULAC[0]), db::sqlText(row.KULAC[1]), db::sqlText(row.KULAC[2]),
                               db::sqlText(row.KULAC[3]), n(storedNo)));
}

void UserTable::remove(int storedNo)
{
    m_connection.exec(QStringLiteral("Delete From PARKUL where KULNO=%1").arg(storedNo));
}

} // namespace ortavi
