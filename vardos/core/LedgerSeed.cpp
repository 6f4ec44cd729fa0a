#include "vardos/core/LedgerSeed.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanyWrite.h"

#include <QSet>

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
    // Most checks find the whole file in the chart: asked at once, before
    // any lock. Only what is missing then is looked at again under the
    // company lock, where keys are taken as the largest plus one, as a
    // terminal saving a card meanwhile takes them too.
    QStringList keys;
    for (const LedgerAccount& account : file.records)
        keys << account.M1KEY;
    const QVector<bool> present = accountKeysExist(connection, keys);
    QList<const LedgerAccount*> missing;
    for (qsizetype i = 0; i < file.records.size(); ++i)
        if (!present.at(i))
            missing << &file.records.at(i);
    if (missing.isEmpty())
        return load;
    // The file's keys are digits: one key twice in it is the same text.
    load.added = companyWrite(connection, [&](const CompanyTransaction&) {
        QStringList asked;
        for (const LedgerAccount* account : std::as_const(missing))
            asked << account->M1KEY;
        const QVector<bool> there = accountKeysExist(connection, asked);
        QSet<QString> taken;
        QStringList rows;
        qint64 ref = 0;
        for (qsizetype i = 0; i < missing.size(); ++i) {
            const LedgerAccount& account = *missing.at(i);
            if (there.at(i) || taken.contains(account.M1KEY))
                continue;
            taken.insert(account.M1KEY);
            ref = ref == 0 ? nextAccountRef(connection) : ref + 1;
            rows << QStringLiteral("(%1,'TL',%2,0,0,'K','K',0,1,").arg(ref).arg(account.M11) + db::sqlText(account.M1KEY)
                        + ',' + db::sqlText(account.MAD) + ',' + QString::number(account.MAE)
                        + QStringLiteral(",0,0,0,0,0,0,0,0,0,0,0,0,0,0)");
        }
        // In slices, so that a long chart stays within the server's packet size.
        constexpr qsizetype SLICE = 500;
        for (qsizetype i = 0; i < rows.size(); i += SLICE)
            connection.exec(QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE,"
                                           "MALB,MALA,DEVB,DEVA,DEVKAPB,DEVKAPA,MD01,MD02,MD03,MD04,MD05,MNO1,MNO2,MNO3) values ")
                            + rows.mid(i, SLICE).join(QLatin1Char(',')));
        return int(rows.size());
    });
    return load;
}

} // namespace vardos
