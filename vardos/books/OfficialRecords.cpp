#include "vardos/books/OfficialRecords.h"

#include "platform/db/Aside.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/books/AccountNames.h"
#include "vardos/core/ProgramState.h"
#include "vardos/core/UZEVRA.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <numeric>
#include <vector>

namespace vardos {

QString OfficialRecords::tableName(int month) { return QStringLiteral("RES") + twoDigits(month); }

namespace {

// The vouchers (date and number) with "TL" rows from `from` to before
// `before`: the server counts them in one grouped query from the index of
// date, number and unit alone and sends back their number, not a row for
// each voucher. Counting each voucher's rows makes the server read that
// index in order: left to choose, it looks each voucher up from the top
// of the index, which is as quick for one month alone but several times
// slower with the other months counted beside it.
qint64 countVouchers(db::Connection& company, const QDate& from, const QDate& before)
{
    return company
        .select(QStringLiteral("Select Count(*) from (Select Count(*) from MASHAR Where HMTL=\"TL\" and HTAR>=%1 and "
                               "HTAR<%2 Group by HTAR,HFIS) V")
                    .arg(db::sqlDate(from), db::sqlDate(before)))
        .integer(0, 0);
}

} // namespace

// Each month before is counted on a connection of its own, all at once: a
// voucher's rows share their date and time, so no voucher spans two months
// and the months' counts add up to the year's. A month ends where the next
// begins, so a voucher time of day cannot drop its last day.
QString OfficialRecords::proposeStartNumber(int month, int year, const std::function<void(int)>& counted)
{
    if (month <= 1)
        return QStringLiteral("1");
    const std::vector<qint64> months = db::atOnce(m_db, month - 1, [year](int run, db::Connection& c) {
        const QDate from(year, run + 1, 1);
        return countVouchers(c, from, from.addMonths(1));
    });
    const qint64 vouchers = std::accumulate(months.begin(), months.end(), qint64(0));
    if (vouchers == 0)
        return {};
    if (counted)
        for (int counter = 2; counter <= vouchers + 1; ++counter)
            counted(counter);
    return QString::number(vouchers + 1);
}

std::optional<int> OfficialRecords::readStartNumber(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 1)
        return std::nullopt;
    return number;
}

// The carried amounts of all main codes come from one grouped query in
// whole cents, so the account rows and the total row agree to the cent.
void OfficialRecords::form(int month, int startNumber, const AccountNames& names)
{
    const db::ResultSet mains = m_db.select(
        QStringLiteral("Select DISTINCT M11 from MASTER1 where MTL=\"TL\" and M11>50 and MTIP9=30 order by M11"));
    QHash<int, Carried> carried;
    if (month >= 2) {
        const db::ResultSet sums = m_db.select(
            QStringLiteral("Select M1.M11 as M11, Sum(Round(M2.MBORC*100)) as TBORC, Sum(Round(M2.MALCK*100)) as TALCK "
                           "from MASTER1 M1, MASTER2 M2 where M2.M2REF=M1.MREF and M1.MTIP9=30 and M1.M11>50 and "
                           "M1.MTL=\"TL\" and M2.M2SIR>=0 and M2.M2SIR<=%1 group by M1.M11")
                .arg(month - 1));
        for (int r = 0; r < sums.rowCount(); ++r)
            carried.insert(int(sums.integer(r, 0)),
                           {fmt::Money::fromCents(sums.integer(r, 1)), fmt::Money::fromCents(sums.integer(r, 2))});
    }

    // The rows go in with one statement.
    QStringList values;
    Carried grand;
    const auto row = [&](int mainCode, const QString& name, const Carried& amounts, int kind, int startNumber = 0) {
        // One multi-argument arg(): a "%1" inside an account name stays text.
        values << QStringLiteral("(%1,%2,%3,%4,%5,%6,%7)")
                      .arg(QString::number(values.size() + 1), QString::number(mainCode), db::sqlText(name),
                           NCEV(amounts.debit), NCEV(amounts.credit), QString::number(kind),
                           QString::number(startNumber));
    };
    for (int r = 0; r < mains.rowCount(); ++r) {
        const int m = int(mains.integer(r, 0));
        const Carried amounts = carried.value(m);
        row(m, names.HESAPOKU(m, 0, 0).name, amounts, ACCOUNT_ROW);
        grand.debit += amounts.debit;
        grand.credit += amounts.credit;
    }
    row(0, {}, {}, BLANK_ROW);
    row(0, totalCaption(), grand, TOTAL_ROW, startNumber);
    const QString table = tableName(month);
    db::Transaction tx(m_db);
    m_db.exec(QStringLiteral("Delete from ") + table);
    m_db.exec(QStringLiteral("Insert Into ") + table + QStringLiteral(" (RSIR,RH11,RHESAD,RBORC,RALCK,RTIP1,RIN1) values ")
              + values.join(QLatin1Char(',')));
    tx.commit();
}

} // namespace vardos
