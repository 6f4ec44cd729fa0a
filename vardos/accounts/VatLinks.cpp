/*
 * Carries VAT links between the account rows of MASTER1 and a work table used for editing. fill
 * writes a mode's accounts and their current links to the table, readRows reads them back, and
 * save compares the edited rows with the ones loaded earlier and writes the differences in one
 * company transaction. The caller keeps the loaded rows and must pass the same mode to fill and
 * save. listedAccountsSql decides which accounts a mode covers, candidatesSql which ones are
 * offered as link targets.
 */
#include "vardos/accounts/VatLinks.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanyWrite.h"
#include "vardos/vouchers/LineLookUp.h"

#include <QHash>
#include <QStringList>

namespace vardos::VatLinks {

namespace {

const QString TL = QStringLiteral("TL");

QString num(qint64 v) { return QString::number(v); }

} // namespace

bool validMode(int mode) { return mode == 1 || mode == 2; }

// Account 153 is split by M12: with 5 it belongs to mode 1, with another value to mode 2, so the
// two lists do not overlap. A mode other than 1 gets the second list, even one validMode refuses.
QString listedAccountsSql(int mode)
{
    return mode == 1
        ? QStringLiteral("Select * from MASTER1 where MTL=\"TL\" and MTIP9=30 and ( (M11>=600 and M11<=609) or (M11=350) "
                         "or (M11=153 and M12=5) ) order by M1KEY")
        : QStringLiteral("Select * from MASTER1 where MTL=\"TL\" and MTIP9=30   and ((M11>=150 and M11<=152) or "
                         "(M11>=700 and M11<=770) or (M11=610) or (M11=126) or (M11=264) or (M11=253) or (M11=254) or "
                         "(M11=255) or (M11=153 and M12<>5) ) order by M1KEY");
}

QString candidatesSql(int mode)
{
    // Both forms end in a blank and have no order by, so a caller can append conditions and a
    // sort. Exclusion goes by main code: mode 1 leaves out the whole of 153, although it lists
    // just the part with M12=5.
    return QStringLiteral("Select MREF,MTL, M11, M12, M13, M1KEY, MAD, MTIP from MASTER1 where MTL=\"TL\" and M11>50 "
                          "and MTIP9=30 ")
        + (mode == 1 ? QStringLiteral(" and M11 Not In (600,601,602,603,604,605,606,607,608,609,153,350) ")
                     : QStringLiteral(" and M11 Not In (150,151,152,153,610,126,264,253,254,255) and M11<700 "));
}

// The key is built with an empty unit and its first character dropped.
QString codeText(int m11, int m12, int m13) { return accountKey(QString(), m11, m12, m13).mid(1); }

int fill(db::Connection& company, db::Connection& lists, const QString& table, int mode)
{
    lists.exec(QStringLiteral("Delete From ") + table);
    // VAT account names by reference: the "TL" posting accounts above 50.
    QHash<qint64, QString> names;
    // Read once into a hash, so the loop below needs no query for each linked account.
    const db::ResultSet posting = company.select(
        QStringLiteral("Select MREF, MAD from MASTER1 where MTL=\"TL\" and M11>50 and MTIP9=30 order by MREF"));
    for (int r = 0; r < posting.rowCount(); ++r)
        names.insert(posting.integer(r, 0), posting.text(r, 1));

    const db::ResultSet rs = company.select(listedAccountsSql(mode));
    const auto i = [&](int r, const char* c) { return rs.integer(r, rs.requireColumn(QLatin1String(c))); };
    QStringList values;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const int m11 = int(i(r, "MKARM11")), m12 = int(i(r, "MKARM12")), m13 = int(i(r, "MKARM13"));
        // Without a link, the reference, key, name and rate go out as 0 or empty whatever the row
        // still holds; the MKARM codes are copied as stored.
        const bool linked = i(r, "MKARVY") > 0;
        const qint64 ref = linked ? i(r, "MKARMREF") : 0;
        const QString key = linked ? accountKey(TL, m11, m12, m13) : QString();
        const double rate = linked ? rs.real(r, rs.requireColumn(QStringLiteral("MKARKOR"))) : 0;
        // The values must keep the order of the insert's column list below. GSIR counts from 1 in
        // key order, and readRows sorts by it. A linked account missing from names gets an empty
        // name.
        values << '(' + QStringList{num(r + 1), num(i(r, "MREF")),
                                    db::sqlText(codeText(int(i(r, "M11")), int(i(r, "M12")), int(i(r, "M13")))),
                                    db::sqlText(rs.text(r, rs.requireColumn(QStringLiteral("MAD")))), num(m11), num(m12),
                                    num(m13), num(ref), db::sqlText(key), db::sqlText(linked ? names.value(ref) : QString()),
                                    db::sqlNumber(rate)}
                            .join(',')
                + ')';
    }
    // Limits the rows of one insert: 2,500 rows go out as 1,000, 1,000 and 500. With no rows, no
    // insert is sent.
    constexpr int BATCH = 1000;
    for (int b = 0; b < values.size(); b += BATCH)
        lists.exec(QStringLiteral("Insert Into ") + table
                   + QStringLiteral("(GSIR,GHESREF,GHESKOD,GHESAD,GKARM11,GKARM12,GKARM13,GKARHESREF,GKARHESKOD,GKARHESAD,"
                                    "GKARKOR) values ")
                   + values.mid(b, BATCH).join(','));
    return int(values.size());
}

QVector<Row> readRows(db::Connection& lists, const QString& table)
{
    const db::ResultSet rs = lists.select(QStringLiteral("Select GHESREF, GKARM11, GKARM12, GKARM13, GKARKOR from ") + table
                                          + QStringLiteral(" order by GSIR"));
    QVector<Row> rows;
    rows.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        rows << Row{rs.integer(r, 0), int(rs.integer(r, 1)), int(rs.integer(r, 2)), int(rs.integer(r, 3)), rs.real(r, 4)};
    return rows;
}

void save(db::Connection& company, const QVector<Row>& rows, const QVector<Row>& loaded, int mode)
{
    // An empty list would also leave "not in ()" in the statement below, which is not valid SQL.
    if (rows.isEmpty() || !validMode(mode))
        return;
    // Keyed by account reference, so the two lists may be in different orders.
    QHash<qint64, Row> before;
    for (const Row& row : loaded)
        before.insert(row.GHESREF, row);
    const auto changed = [&](const Row& row) {
        const auto was = before.constFind(row.GHESREF);
        // The rate is compared exactly, so a change from 10 to 20 counts and so does the smallest
        // difference.
        return was == before.cend() || was->GKARM11 != row.GKARM11 || was->GKARM12 != row.GKARM12
            || was->GKARM13 != row.GKARM13 || was->GKARKOR != row.GKARKOR;
    };
    // Takes in the unchanged rows too; without them the clearing below would remove their links.
    QStringList listed;
    for (const Row& row : rows)
        listed << num(row.GHESREF);
    const QString unlinked = QStringLiteral("Update MASTER1 set MKARMREF=0, MKARMTL=\"\", MKARM11=0, MKARM12=0, MKARM13=0, "
                                            "MKARM1KEY=\"\", MKARMAD=\"\", MKARKOR=0, MKARVY=0 where ");
    // Account rows are the locked writers' rows too; the linked accounts
    // are looked up again under the lock.
    companyWrite(company, [&](const CompanyTransaction&) {
        // Restricted to this mode's MKARVY, so links of the other mode survive.
        company.exec(unlinked + QStringLiteral("MKARVY=") + num(mode) + QStringLiteral(" and MREF not in (")
                     + listed.join(',') + ')');
        for (const Row& row : rows) {
            if (!changed(row))
                continue;
            // Codes set to 0 name no account above 50, so emptying a row's code is the way to
            // remove its link.
            const auto vat = HESAPOKU(company, LineCode{TL, row.GKARM11, row.GKARM12, row.GKARM13}, LookUpScope::PostingAccounts);
            if (!vat) {
                company.exec(unlinked + QStringLiteral("MREF=") + num(row.GHESREF));
                continue;
            }
            // Reference, key and name come from the account just looked up, codes and rate from
            // the edited row.
            company.exec(QStringLiteral("Update MASTER1 set MKARMTL=\"TL\", MKARMREF=") + num(vat->GHESREF)
                         + QStringLiteral(",MKARM11=") + num(row.GKARM11) + QStringLiteral(",MKARM12=") + num(row.GKARM12)
                         + QStringLiteral(",MKARM13=") + num(row.GKARM13) + QStringLiteral(",MKARM1KEY=")
                         + db::sqlText(vat->GHESKOD) + QStringLiteral(",MKARMAD=") + db::sqlText(vat->GHESAD)
                         + QStringLiteral(",MKARKOR=") + db::sqlNumber(row.GKARKOR) + QStringLiteral(",MKARVY=") + num(mode)
                         + QStringLiteral(" where MREF=") + num(row.GHESREF));
        }
    });
}

} // namespace vardos::VatLinks
