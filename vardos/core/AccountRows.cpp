/*
 * Looks up, numbers and builds the keys of chart accounts in MASTER1, and fills in their period
 * rows in MASTER2. Checks, key reads and inserts are separate statements with no lock taken here,
 * so the caller has to keep other writers out between them, as the company defaults do with
 * companyWrite. Period rows already present are left alone, so a repeated call adds just the gaps.
 */
#include "vardos/core/AccountRows.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "platform/format/NumberFormat.h"
#include "vardos/core/UZEVRA.h"

#include <QPair>
#include <QSet>
#include <QStringList>

namespace vardos {

bool accountKeyExists(db::Connection& connection, const QString& key)
{
    const db::ResultSet rs =
        connection.select(QStringLiteral("Select Count(*) as SAYI from MASTER1 where M1KEY=") + db::sqlText(key));
    return rs.integer(0, 0) > 0;
}

QVector<bool> accountKeysExist(db::Connection& connection, const QStringList& keys)
{
    // One row, a column a key: a long chart file stays within the server's
    // packet size in slices.
    constexpr qsizetype SLICE = 500;
    QVector<bool> exist;
    exist.reserve(keys.size());
    for (qsizetype i = 0; i < keys.size(); i += SLICE) {
        QStringList asked;
        for (const QString& key : keys.mid(i, SLICE))
            asked << QStringLiteral("Exists(Select 1 from MASTER1 where M1KEY=%1)").arg(db::sqlText(key));
        // Columns come back in the order asked, so the answer at index i belongs to keys[i]; an
        // empty list sends no statement.
        const db::ResultSet rs = connection.select(QStringLiteral("Select ") + asked.join(QLatin1Char(',')));
        for (int c = 0; c < rs.columnCount(); ++c)
            exist << (rs.integer(0, c) != 0);
    }
    return exist;
}

qint64 nextAccountRef(db::Connection& connection)
{
    db::Query Qsonno(connection);
    return SONINC(Qsonno, KeyKind::MASTER1);
}

QString accountKey(const QString& unit, int main, int sub1, int sub2)
{
    // The fixed widths let keys sort as text in number order: TL, 1, 10, 0 gives
    // "TL.001.00010.000000", after "TL.001.00009.000000".
    return unit + QLatin1Char('.') + fmt::zeroPadded(main, 3) + QLatin1Char('.') + fmt::zeroPadded(sub1, 5)
        + QLatin1Char('.') + fmt::zeroPadded(sub2, 6);
}

int addPeriodRows(db::Connection& connection, qint64 accountRef)
{
    return addPeriodRows(connection, QVector<qint64>{accountRef}, 0, PERIOD_SLOTS - 1);
}

int addPeriodRows(db::Connection& connection, const QVector<qint64>& accountRefs, int firstSlot, int lastSlot,
                  PeriodKeyStart start)
{
    if (accountRefs.isEmpty() || lastSlot < firstSlot)
        return 0;
    QString present = QStringLiteral("Select M2REF, M2SIR from MASTER2 where M2SIR>=%1 and M2SIR<=%2").arg(firstSlot).arg(lastSlot);
    // For several accounts the slots of the whole chart are read; rows of other accounts simply
    // match nothing below.
    if (accountRefs.size() == 1)
        present += QStringLiteral(" and M2REF=") + QString::number(accountRefs.first());
    const db::ResultSet rows = connection.select(present);
    QSet<QPair<qint64, int>> taken;
    for (int r = 0; r < rows.rowCount(); ++r)
        taken.insert({rows.integer(r, 0), int(rows.integer(r, 1))});

    db::Query Qsonno(connection);
    qint64 key = SONINC(Qsonno, KeyKind::MASTER2);
    // The loop raises key before using it. With a largest M2INC of 40, SONINC gives 41 and the
    // first row gets 42; stepping back here makes it 41.
    if (start == PeriodKeyStart::Next)
        --key;
    QStringList values;
    // Each reference should be listed once, as taken holds only rows read beforehand.
    for (qint64 ref : accountRefs)
        for (int slot = firstSlot; slot <= lastSlot; ++slot)
            if (!taken.contains({ref, slot}))
                values << QStringLiteral("(%1,%2,%3,0,0)").arg(++key).arg(ref).arg(slot);
    // In batches, so that a large chart stays within the server's packet size.
    constexpr int BATCH = 1000;
    for (int i = 0; i < values.size(); i += BATCH)
        connection.exec(QStringLiteral("Insert Into MASTER2 (M2INC,M2REF,M2SIR,MBORC,MALCK) values ")
                        + values.mid(i, BATCH).join(','));
    return int(values.size());
}

} // namespace vardos
