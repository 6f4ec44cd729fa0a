/*
 * Keeps a fixed array of login users and overlays it with the rows of PARKUL. The constructor
 * names each slot; read() then replaces only slots whose number occurs in the table.
 */
#include "ortavi/core/UserSlots.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"

namespace ortavi {

UserSlots::UserSlots()
{
    for (int n = 1; n <= Count; ++n)
        m_slots[n - 1].name = QStringLiteral("ZEVRA%1").arg(n);
}

void UserSlots::read(db::Connection& connection)
{
    const db::ResultSet rs = connection.select(QStringLiteral("Select * from PARKUL order by KULNO"));
    const auto column = [&rs](const char* name) { return rs.requireColumn(QLatin1String(name)); };
    const int no = column("KULNO"), name = column("KULAD");
    const int keys[3] = {column("KULF1"), column("KULF2"), column("KULF3")};
    const int codes[4] = {column("KULAC1"), column("KULAC2"), column("KULAC3"), column("KULAC4")};
    for (int r = 0; r < rs.rowCount(); ++r) {
        // KULNO counts from 1 and the array from 0: number 50 lands in index 49.
        const qint64 n = rs.integer(r, no);
        if (n < 1 || n > Count)
            continue;
        UserSlot& slot = m_slots[n - 1];
        slot.name = rs.text(r, name).left(15);
        for (int k = 0; k < 3; ++k)
            slot.keys[k] = int(rs.integer(r, keys[k]));
        for (int k = 0; k < 4; ++k)
            slot.codes[k] = rs.text(r, codes[k]).left(8);
        // Only two zeros make a code user; keys 0 and 65 still count as a pair.
        slot.keyPair = !(slot.keys[0] == 0 && slot.keys[1] == 0);
    }
}

} // namespace ortavi
