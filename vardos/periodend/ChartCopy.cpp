/*
 * Adds the template's accounts that the company's chart lacks. The template is read whole first;
 * then one transaction inserts each missing account under a new reference number of the company,
 * collects those numbers, and gives all the collected accounts their period rows in a single call
 * before committing. No account is therefore committed without its period rows.
 */
#include "vardos/periodend/ChartCopy.h"

#include "platform/db/ConflictRetry.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanyTransaction.h"

#include <QVector>

namespace vardos {

ChartCopy::ChartCopy(db::Connection& company, db::Connection& templateCompany)
    : m_company(company), m_template(templateCompany)
{
}

// The key is looked up in the current chart right before each insert, so a
// key the template holds twice is copied once.
int ChartCopy::run(const sys::Progress& progress)
{
    const db::ResultSet t = m_template.select(
        QStringLiteral("Select MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE from MASTER1 order By M1KEY"));
    const int key = t.requireColumn(QStringLiteral("M1KEY"));
    const int name = t.requireColumn(QStringLiteral("MAD"));
    // These two build the pieces of the insert's value list: numbers go in bare, texts through
    // db::sqlText, which makes them SQL literals.
    const auto number = [&t](int row, const char* column) {
        return QString::number(t.integer(row, t.requireColumn(QLatin1String(column))));
    };
    const auto text = [&t](int row, const char* column) {
        return db::sqlText(t.text(row, t.requireColumn(QLatin1String(column))));
    };

    return db::retryingWrite([&] {
        CompanyTransaction transaction(m_company);
        // Declared inside the block so that a repeated run starts with an empty list and not with
        // references of a run that was undone.
        QVector<qint64> copied;
        for (int r = 0; r < t.rowCount(); ++r) {
            if (accountKeyExists(m_company, t.text(r, key)))
                continue;
            const qint64 ref = nextAccountRef(m_company);
            // The twelve values listed fill MREF to MAE, and the fourteen zeros fill MALB to MNO3,
            // so the template's amounts are not carried over. A column added here needs its value
            // at the same place.
            m_company.exec(QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE,"
                                          "MALB,MALA,DEVB,DEVA,DEVKAPB,DEVKAPA,MD01,MD02,MD03,MD04,MD05,MNO1,MNO2,MNO3) "
                                          "values (")
                           + QStringList{QString::number(ref), text(r, "MTL"), number(r, "M11"), number(r, "M12"),
                                         number(r, "M13"), text(r, "MTIP"), text(r, "MTIPX"), number(r, "MZIN"),
                                         number(r, "MTIP9"), text(r, "M1KEY"), text(r, "MAD"), number(r, "MAE")}
                                 .join(QLatin1Char(','))
                           + QStringLiteral(",0,0,0,0,0,0,0,0,0,0,0,0,0,0)"));
            copied << ref;
            // The count is of copied accounts but the total is all template rows: with 300 rows of
            // which 280 are present, it ends at 20 of 300.
            if (progress)
                progress(int(copied.size()), t.rowCount(),
                         QStringLiteral("   ") + t.text(r, key) + QStringLiteral("  ") + t.text(r, name));
        }
        // Every copied account, whatever its level, gets its slots 0-20.
        addPeriodRows(m_company, copied, 0, PERIOD_SLOTS - 1, PeriodKeyStart::Next);
        transaction.commit();
        return int(copied.size());
    });
}

} // namespace vardos
