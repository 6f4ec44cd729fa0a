/*
 * Loads account names into a map keyed by account code, which later lookups read without a query;
 * the variant given to the constructor must be the one whose Q11Statement produced the rows.
 */
#include "vardos/books/AccountNames.h"

#include "platform/db/ResultSet.h"

namespace vardos {

QString AccountNames::Q11Statement(int variant)
{
    if (variant == 1)
        return QStringLiteral("Select MREF,MTL,M11,M12,M13,M1KEY,MAD from MASTER1 where MTIP9=1 and M11>50 and MTL=\"TL\" "
                              "order by M1KEY");
    return QStringLiteral("Select MREF,MTL,M11,M12,M13,M1KEY,MAD from MASTER1 where MTL=\"TL\" and M11>50 order By M1KEY");
}

AccountNames::AccountNames(const db::ResultSet& rows, int variant) : m_mainCodeOnly(variant == 1)
{
    const int m11 = rows.column(QStringLiteral("M11"));
    const int m12 = rows.column(QStringLiteral("M12"));
    const int m13 = rows.column(QStringLiteral("M13"));
    const int mad = rows.column(QStringLiteral("MAD"));
    // The first row in key order wins, as a locate on the query would find it.
    for (int r = rows.rowCount() - 1; r >= 0; --r) {
        // Variant 1 zeroes the lower codes, so rows sharing a main code fall on one key.
        const Key key = m_mainCodeOnly ? Key{int(rows.integer(r, m11)), 0, 0}
                                       : Key{int(rows.integer(r, m11)), int(rows.integer(r, m12)), int(rows.integer(r, m13))};
        m_names[key] = rows.text(r, mad);
    }
}

AccountNames::Found AccountNames::HESAPOKU(int m11, int m12, int m13) const
{
    // Must be built as in the constructor: in variant 1, a search for 100, 3, 7 looks up 100, 0,
    // 0.
    const Key key = m_mainCodeOnly ? Key{m11, 0, 0} : Key{m11, m12, m13};
    const auto it = m_names.find(key);
    if (it == m_names.end())
        return {};
    return {true, it->second};
}

} // namespace vardos
