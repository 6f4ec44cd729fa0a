#include "vardos/core/LedgerSeed.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanyWrite.h"

namespace vardos {

QStringList LedgerLoad::messages() const
{
    if (missing)
        return {missingLedgerFileMessage(path)};
    if (bad.isEmpty())
        return {};
    return {unreadableLinesMessage(bad)};
}

LedgerLoad loadLedgerAccounts(db::Connection& connection, const QString& path)
{
    const SeedFile<LedgerAccount> file = readLedgerAccounts(path);
    LedgerLoad load;
    load.path = path;
    load.missing = !file.found;
    load.bad = file.bad;
    // Keys are taken as the largest plus one: under the company lock, which
    // a terminal saving a card meanwhile holds too.
    load.added = companyWrite(connection, [&](const CompanyTransaction&) {
        int added = 0;
        for (const LedgerAccount& account : file.records) {
            if (accountKeyExists(connection, account.M1KEY))
                continue;
            connection.exec(QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE,"
                                           "MALB,MALA,DEVB,DEVA,DEVKAPB,DEVKAPA,MD01,MD02,MD03,MD04,MD05,MNO1,MNO2,MNO3) values (")
                            + QString::number(nextAccountRef(connection)) + QStringLiteral(",'TL',")
                            + QString::number(account.M11) + QStringLiteral(",0,0,'K','K',0,1,") + db::sqlText(account.M1KEY)
                            + ',' + db::sqlText(account.MAD) + ',' + QString::number(account.MAE)
                            + QStringLiteral(",0,0,0,0,0,0,0,0,0,0,0,0,0,0)"));
            ++added;
        }
        return added;
    });
    return load;
}

} // namespace vardos
