#include "ortavi/core/PastStays.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

namespace ortavi {

namespace {

QString typeCondition(int type)
{
    if (type >= 1 && type <= 5)
        return QStringLiteral(" KMISTIP=") + QString::number(type);
    return QStringLiteral(" KMISTIP>0 and KMISTIP<100 ");
}

// Names from the begin name up to and including every name that begins
// with the end name, under the server's collation: the first as many
// letters as the end name has compare at most equal to it.
QString nameBounds(const QString& column, const QString& begin, const QString& end)
{
    QStringList parts;
    if (!begin.isEmpty())
        parts << column + QStringLiteral(">=") + db::sqlText(begin);
    if (!end.isEmpty())
        parts << QStringLiteral("LEFT(%1,%2)<=").arg(column).arg(end.toUcs4().size()) + db::sqlText(end);
    return parts.isEmpty() ? QString() : QStringLiteral(" and (") + parts.join(QStringLiteral(" and ")) + QStringLiteral(") ");
}

// Every condition but the guest type.
QString rangeConditions(const PastStays::Filter& f)
{
    return QStringLiteral(" and (KTAR between ") + db::sqlDate(f.begin) + QStringLiteral(" and ") + db::sqlDate(f.end)
           + QStringLiteral(")  ") + nameBounds(QStringLiteral("KAD"), f.beginName, f.endName)
           + nameBounds(QStringLiteral("KSOYAD"), f.beginSurname, f.endSurname);
}

QString orderText(PastStays::Order order)
{
    switch (order) {
    case PastStays::ByName: return QStringLiteral(" Order by  KAD, KSOYAD, KTAR, KBINA, KODA, KSIRA");
    case PastStays::BySurname: return QStringLiteral(" Order by  KSOYAD, KAD, KTAR, KBINA, KODA, KSIRA");
    case PastStays::ByDate: break;
    }
    return QStringLiteral(" Order by  KTAR, KAD, KSOYAD, KBINA, KODA, KSIRA");
}

} // namespace

QString PastStays::where(const Filter& filter) { return typeCondition(filter.type) + rangeConditions(filter); }

PastStays PastStays::read(db::Connection& connection, const Filter& filter)
{
    PastStays p;
    p.rows = connection.select(QStringLiteral("Select * from KALAN where ") + where(filter) + orderText(filter.order));
    const int balance = p.rows.requireColumn(QStringLiteral("KALBAK"));
    for (int row = 0; row < p.rows.rowCount(); ++row)
        p.balance += p.rows.money(row, balance);

    // The counts cover every type, whatever type the list is limited to.
    const db::ResultSet counts = connection.select(QStringLiteral("Select KMISTIP, COUNT(*) As TOP from KALAN where ")
                                                   + typeCondition(Mixed) + rangeConditions(filter)
                                                   + QStringLiteral(" group by KMISTIP"));
    for (int row = 0; row < counts.rowCount(); ++row) {
        const qint64 type = counts.integer(row, 0);
        const int n = int(counts.integer(row, 1));
        if (type >= 1 && type <= 5)
            p.types[type - 1] = n;
        p.total += n;
    }
    return p;
}

} // namespace ortavi
