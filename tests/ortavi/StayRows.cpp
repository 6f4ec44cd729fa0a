/*
 * Turns plain structs into rows of the test database, so that a test can set up stays, guest
 * cards, rooms, receipts and units without going through a form. Each insert function pairs column
 * names with values already written as SQL text, and insertRow joins the pairs into one statement.
 * Tables with a running key get it from nextKey just before the insert, over the same connection.
 * setWorkplace differs: it changes an existing row.
 */
#include "tests/ortavi/StayRows.h"

#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"

#include <QStringList>

namespace rows {

namespace {

// The key is read, not reserved, so two connections inserting at once could get the same one. Keys
// 1 and 2 in the table give 3.
qint64 nextKey(db::Connection& c, const QString& table, const QString& key)
{
    const db::ResultSet rs = c.select(QStringLiteral("select IFNULL(MAX(%1),0)+1 from %2").arg(key, table));
    // An aggregate without GROUP BY yields one row even on an empty table, where IFNULL turns the
    // NULL maximum into 0 and the key becomes 1.
    return rs.integer(0, 0);
}

// NULL must stay an unquoted keyword, so it bypasses t().
QString date(const QDate& d) { return d.isValid() ? db::sqlDate(d) : QStringLiteral("NULL"); }

// "insert into T (a,b) values (x,y)" from name and value pairs.
void insertRow(db::Connection& c, const QString& table, const QList<QPair<const char*, QString>>& values)
{
    // Both lists grow in the same pass, which keeps every value under its column.
    QStringList names, texts;
    for (const auto& [name, value] : values) {
        names << QLatin1String(name);
        texts << value;
    }
    // The three-argument arg() replaces all markers in one pass, so a "%1" inside a value stays as
    // it is.
    c.exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(','), texts.join(',')));
}

// A plain int would be ambiguous between the two n overloads, hence the qint64 casts at the calls.
QString n(double v) { return db::sqlNumber(v); }
QString n(qint64 v) { return QString::number(v); }
QString t(const QString& v) { return db::sqlText(v); }

} // namespace

void insert(db::Connection& c, const Stay& s)
{
    // A stay without a valid night gets NULL in all three date columns. Paying more than the fee
    // gives a negative KALBAK: 50 and 70 give -20.
    insertRow(c, QStringLiteral("KALAN"),
              {{"KINC", n(nextKey(c, QStringLiteral("KALAN"), QStringLiteral("KINC")))},
               {"KTAR", date(s.night)}, {"KBINA", t(s.building)}, {"KODA", n(qint64(s.room))},
               {"KSIRA", n(qint64(s.bed))}, {"KMISNO", n(qint64(s.guest))}, {"KMISTIP", n(qint64(s.type))},
               {"KAD", t(s.name)}, {"KSOYAD", t(s.surname)}, {"KNBABA", t(s.father)}, {"KTEL1", t(s.phone)},
               {"KGOREV", t(s.job)}, {"KGORYER", t(s.workplace)}, {"KNTCKM", t(s.identity)},
               {"KNDOGYER", t(s.birthPlace)}, {"KNDOGTAR", date(s.birth)}, {"KGIRTAR", date(s.night)},
               {"KCIKTAR", date(s.night)}, {"KALBORC", n(s.fee)}, {"KALALC", n(s.paid)},
               {"KALBAK", n(s.fee - s.paid)}, {"KODTIP", n(qint64(s.kodtip))}});
}

void insert(db::Connection& c, const Card& k)
{
    // Two similar sets must not be swapped: province and district go to MNIL and MNILCE,
    // homeProvince and homeDistrict to MIL and MILCE.
    insertRow(c, QStringLiteral("MISKAY"),
              {{"MISINC", n(nextKey(c, QStringLiteral("MISKAY"), QStringLiteral("MISINC")))},
               {"MISNO", n(qint64(k.no))}, {"MISTIP", n(qint64(k.type))}, {"MISTIP9", n(qint64(k.kind))},
               {"MISAD", t(k.name)}, {"MISOYAD", t(k.surname)}, {"MNTCKM", t(k.identity)}, {"MNBABA", t(k.father)},
               {"MNANA", t(k.mother)}, {"MNDOGYER", t(k.birthPlace)}, {"MNDOGTAR", date(k.birth)},
               {"MNSERI", t(k.serial)}, {"MNIL", t(k.province)}, {"MNILCE", t(k.district)},
               {"MNMAHKOY", t(k.quarter)}, {"MNCILT", t(k.volume)}, {"MNAILE", t(k.family)},
               {"MNSIRANO", t(k.sequence)}, {"MISCINS", n(qint64(k.sex))}, {"MNMEDENI", n(qint64(k.marital))},
               {"MGOREV", t(k.job)}, {"MADRES1", t(k.address1)}, {"MADRES2", t(k.address2)},
               {"MADRES3", t(k.address3)}, {"MILCE", t(k.homeDistrict)}, {"MIL", t(k.homeProvince)},
               {"MPLAKA", t(k.plate)}});
}

void insert(db::Connection& c, const Room& r)
{
    QList<QPair<const char*, QString>> values{{"OINC", n(nextKey(c, QStringLiteral("ODA"), QStringLiteral("OINC")))},
                                              {"OBINA", t(r.building)}, {"ODNO", n(qint64(r.no))},
                                              {"OYATAK", n(qint64(r.beds))}, {"OEKYATAK", n(qint64(r.extra))}};
    // The order follows the index of Room::rates, so rates[1] lands in OUCRET2.
    static const char* const rates[5] = {"OUCRET1", "OUCRET2", "OUCRET3", "OUCRET4", "OUCRET5"};
    for (int i = 0; i < 5; ++i)
        values.push_back({rates[i], n(r.rates[i])});
    insertRow(c, QStringLiteral("ODA"), values);
}

void insert(db::Connection& c, const Receipt& r)
{
    // MINC is generated, while MAKNO is taken from the caller unchecked.
    insertRow(c, QStringLiteral("MAKBUZ"),
              {{"MINC", n(nextKey(c, QStringLiteral("MAKBUZ"), QStringLiteral("MINC")))},
               {"MAKGNO", n(qint64(r.unit))}, {"MAKTAR", date(r.date)}, {"MAKNO", n(qint64(r.no))},
               {"MAKAD", t(r.name)}, {"MAKSOY", t(r.surname)}, {"MAKMISNO", n(qint64(r.guest))},
               {"MAKODA", n(qint64(r.room))}, {"MAKGTUT", n(r.total)}});
}

void insertUnit(db::Connection& c, int no, const QString& name)
{
    insertRow(c, QStringLiteral("HGRUP"), {{"HGNO", n(qint64(no))}, {"HGAD", t(name)}});
}

void setWorkplace(db::Connection& c, const QString& name, const QString& name1, const QString& facility)
{
    // Without a FIRNO=1 row the update matches nothing and changes nothing, so that row must exist
    // beforehand.
    c.exec(QStringLiteral("update FIRMA set FIRAD=%1, FIRAD1=%2, FIRTESNO=%3 where FIRNO=1")
               .arg(t(name), t(name1), t(facility)));
}

} // namespace rows
