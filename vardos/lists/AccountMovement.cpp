#include "vardos/lists/AccountMovement.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/lists/AccountSource.h"
#include "vardos/lists/Statement.h"
#include "vardos/lists/WorkTableWriter.h"

#include <QHash>

namespace vardos {

namespace {

constexpr int dataKind = 0, totalKind = 50, spacerKind = 55;
const QString totalLabel = QStringLiteral("T  O  P  L  A  M    :");

// HESAPOKU for one build: the names of the posting accounts by unit and
// code parts, read once instead of once per row; the first account in
// reference order wins, as the locate on the query found it.
class MovementNames {
public:
    explicit MovementNames(db::Connection& company)
    {
        const db::ResultSet rows = company.select(
            QStringLiteral("Select MTL,M11,M12,M13,MAD from MASTER1 where MTIP9=30 and M11>50 order by MREF"));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString k = key(rows.text(r, 0), rows.integer(r, 1), rows.integer(r, 2), rows.integer(r, 3));
            if (!m_names.contains(k))
                m_names.insert(k, rows.text(r, 4));
        }
    }
    QString HESAPOKU(const QString& unit, qint64 m11, qint64 m12, qint64 m13) const
    {
        return m_names.value(key(unit, m11, m12, m13));
    }

private:
    static QString key(const QString& unit, qint64 m11, qint64 m12, qint64 m13)
    {
        return QStringLiteral("%1|%2|%3|%4").arg(unit).arg(m11).arg(m12).arg(m13);
    }
    QHash<QString, QString> m_names;
};

// The account code without its unit: "100.00001.000001".
QString codeText(qint64 m11, qint64 m12, qint64 m13)
{
    return QStringLiteral("%1.%2.%3")
        .arg(m11, 3, 10, QLatin1Char('0'))
        .arg(m12, 5, 10, QLatin1Char('0'))
        .arg(m13, 6, 10, QLatin1Char('0'));
}

// The voucher rows of the range.
QString rangeCondition(const MovementRange& range)
{
    return QStringLiteral(" where HMTL=") + db::sqlText(range.unit) + QStringLiteral(" and HTAR>=")
           + db::sqlDate(range.from) + QStringLiteral(" and HTAR<=") + db::sqlDate(range.to)
           + QStringLiteral(" and HESKOD>=") + db::sqlText(range.fromCode) + QStringLiteral(" and HESKOD<=")
           + db::sqlText(range.toCode);
}

// Debit and credit of a row, and the balance of the two running sums.
ListRow& withAmounts(ListRow& row, const fmt::Money& debit, const fmt::Money& credit, const fmt::Money& runningDebit,
                     const fmt::Money& runningCredit)
{
    return row.amountAlways(QStringLiteral("FBORC"), debit)
        .amountAlways(QStringLiteral("FALCK"), credit)
        .amountAlways(QStringLiteral("FGBAK"), runningDebit - runningCredit)
        .text(QStringLiteral("FGBAKX"), balanceLetter(runningDebit, runningCredit));
}

// The spacer and the total row under its label, then the whole table.
void close(WorkTableWriter& writer, const QString& labelColumn, const fmt::Money& debit, const fmt::Money& credit)
{
    writer.append(ListRow().number(QStringLiteral("FIN2"), spacerKind));
    ListRow total;
    total.text(labelColumn, totalLabel).number(QStringLiteral("FIN2"), totalKind);
    writer.append(withAmounts(total, debit, credit, debit, credit));
    writer.write();
}

} // namespace

void prepareMovementSummary(db::Connection& company, db::Connection& lists, const QString& table,
                            const MovementRange& range, const sys::Progress& progress)
{
    const db::ResultSet accounts =
        company.select(QStringLiteral("Select DISTINCT HMTL, HM11, HM12, HM13,HESREF from MASHAR ") + rangeCondition(range)
                       + QStringLiteral(" Order By HMTL,HM11,HM12,HM13,HESREF"));
    const QHash<qint64, PeriodSums> sums = accounts.rowCount() == 0
                                               ? QHash<qint64, PeriodSums>()
                                               : periodSums(company, range.from, range.to, VoucherClasses::All);
    const MovementNames names(company);
    WorkTableWriter writer(lists, table, QStringLiteral("FKNO"));
    fmt::Money debit, credit;
    for (int r = 0; r < accounts.rowCount(); ++r) {
        const QString code = codeText(accounts.integer(r, 1), accounts.integer(r, 2), accounts.integer(r, 3));
        if (progress)
            progress(r + 1, accounts.rowCount(), code);
        const PeriodSums account = sums.value(accounts.integer(r, 4));
        ListRow row;
        row.text(QStringLiteral("FHESKOD"), code)
            .text(QStringLiteral("FHESA"), names.HESAPOKU(accounts.text(r, 0), accounts.integer(r, 1),
                                                          accounts.integer(r, 2), accounts.integer(r, 3)))
            .number(QStringLiteral("FIN2"), dataKind);
        writer.append(withAmounts(row, account.debit, account.credit, account.debit, account.credit));
        debit += account.debit;
        credit += account.credit;
    }
    close(writer, QStringLiteral("FHESA"), debit, credit);
}

void prepareMovementDetail(db::Connection& company, db::Connection& lists, const QString& table,
                           const MovementRange& range, const sys::Progress& progress)
{
    const db::ResultSet rows = company.select(
        QStringLiteral("Select HTAR,HFIS,HMTL,HM11,HM12,HM13,HAC,HBORC,HALCK,HBELNO,HBELTAR from MASHAR")
        + rangeCondition(range) + QStringLiteral(" order by HTAR,HESKOD,HFIS,HSIR,HINC"));
    const MovementNames names(company);
    WorkTableWriter writer(lists, table, QStringLiteral("FKNO"));
    fmt::Money debit, credit;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = codeText(rows.integer(r, 3), rows.integer(r, 4), rows.integer(r, 5));
        if (progress)
            progress(r + 1, rows.rowCount(), code);
        const fmt::Money rowDebit = rows.money(r, 7), rowCredit = rows.money(r, 8);
        debit += rowDebit;
        credit += rowCredit;
        ListRow row;
        row.dateText(QStringLiteral("FACX1"), rows.date(r, 0))
            .number(QStringLiteral("FSNO"), rows.integer(r, 1))
            .text(QStringLiteral("FHESKOD"), code)
            .text(QStringLiteral("FHESA"),
                  names.HESAPOKU(rows.text(r, 2), rows.integer(r, 3), rows.integer(r, 4), rows.integer(r, 5)))
            .text(QStringLiteral("FAC"), movementText(rows.date(r, 10), rows.text(r, 9), rows.text(r, 6)))
            .number(QStringLiteral("FIN2"), dataKind);
        writer.append(withAmounts(row, rowDebit, rowCredit, debit, credit));
    }
    close(writer, QStringLiteral("FAC"), debit, credit);
}

} // namespace vardos
