/*
 * Builds a throwaway company in a database and gives tests short ways to type voucher lines and
 * read back what was posted. The constructor creates the database, fills the shared program state,
 * lets the program's own functions write tables and defaults, and then adds a few accounts.
 * Account codes are also kept in memory by reference, so lines are built without a query. Rows,
 * totals and counts are queried afresh at each call, so they show what a save really left behind.
 */
#include "tests/vardos/vouchers/VoucherCompany.h"

#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"
#include "vardos/core/AccountRows.h"
#include "vardos/core/CompanySchema.h"
#include "vardos/core/ProgramState.h"
#include "vardos/vouchers/CashLine.h"
#include "vardos/vouchers/VoucherRow.h"

VoucherCompany::VoucherCompany(const QString& database, int year, const db::ServerLogin& login)
{
    // The database may not exist yet, so the connection starts without one and reconnects once the
    // statement below has created it.
    db.pointAt({}, login);
    db.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1`").arg(database));
    db.reconnect(database);

    // These fields belong to the state the whole program shares, and must be set before the calls
    // below that receive it. A second company built later in the same process overwrites them.
    vardos::ProgramState& s = vardos::state();
    s.CALISMA_YILI = year;
    s.FIRMA_ADI = QStringLiteral("Deneme Ltd.");
    s.DONEM_BASI = QStringLiteral("01.01.%1").arg(year);
    s.TARIH_AYRACI = QStringLiteral(".");
    vardos::createCompanyTables(db);
    vardos::writeCompanyDefaults(db, s);
    period = vardos::PostingPeriod::current(db, s);
    // Finds the default cash account and the cards among the rows just written; the accounts added
    // below enter themselves into the code table.
    readChart();
    bank = addAccount(QStringLiteral("TL"), 102, 1, 1, QStringLiteral("Banka"));
    customer = addAccount(QStringLiteral("TL"), 120, 1, 1, QStringLiteral("Alıcılar"));
    sales = addAccount(QStringLiteral("TL"), 600, 1, 1, QStringLiteral("Yurtiçi Satışlar"));
    expense = addAccount(QStringLiteral("TL"), 770, 1, 1, QStringLiteral("Genel Yönetim Giderleri"));
    vat = addAccount(QStringLiteral("TL"), 191, 1, 1, QStringLiteral("İndirilecek KDV"));
    usBank = addAccount(QStringLiteral("US"), 102, 1, 2, QStringLiteral("Dolar Hesabı"));
    usSales = addAccount(QStringLiteral("US"), 600, 1, 2, QStringLiteral("Döviz Satışlar"));
}

// Starts from empty lists, so it can be repeated. Reading in key order gives the cards fixed
// positions, which lets a test name one as cards.at(3).
void VoucherCompany::readChart()
{
    m_codes.clear();
    cards.clear();
    const db::ResultSet chart = db.select(QStringLiteral("Select MREF, MTL, M11, M12, M13, M1KEY from MASTER1 order by M1KEY"));
    for (int r = 0; r < chart.rowCount(); ++r) {
        const qint64 ref = chart.integer(r, 0);
        m_codes.insert(ref, {chart.text(r, 1), chart.text(r, 5), int(chart.integer(r, 2)), int(chart.integer(r, 3)),
                             int(chart.integer(r, 4))});
        if (chart.integer(r, 2) == 1)
            cards << ref;
        if (chart.text(r, 5) == QLatin1String("TL.100.00001.000001"))
            cash = ref;
    }
}

// The new reference goes into the code table at once, so line() can use it without another
// readChart(). The card list is not touched here.
qint64 VoucherCompany::addAccount(const QString& unit, int m11, int m12, int m13, const QString& name)
{
    const qint64 ref = vardos::nextAccountRef(db);
    const QString key = vardos::accountKey(unit, m11, m12, m13);
    db.exec(QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE) values (")
            + QString::number(ref) + ',' + db::sqlText(unit) + ',' + QString::number(m11) + ','
            + QString::number(m12) + ',' + QString::number(m13) + ",'D','D',0,30," + db::sqlText(key) + ','
            + db::sqlText(name) + ",1)");
    // Gives the account its period rows; addLevel() leaves this out, because a level is not posted
    // to.
    vardos::addPeriodRows(db, ref);
    m_codes.insert(ref, {unit, key, m11, m12, m13});
    return ref;
}

// The third code part is 0 at both levels: 120 with m12 0 becomes a "K" row, 120 with m12 1 an "M"
// row below it.
qint64 VoucherCompany::addLevel(const QString& unit, int m11, int m12, const QString& name)
{
    const qint64 ref = vardos::nextAccountRef(db);
    const QString key = vardos::accountKey(unit, m11, m12, 0);
    const QString level = m12 == 0 ? QStringLiteral("'K'") : QStringLiteral("'M'");
    db.exec(QStringLiteral("Insert Into MASTER1 (MREF,MTL,M11,M12,M13,MTIP,MTIPX,MZIN,MTIP9,M1KEY,MAD,MAE) values (")
            + QString::number(ref) + ',' + db::sqlText(unit) + ',' + QString::number(m11) + ',' + QString::number(m12)
            + ",0," + level + ',' + level + ",0," + (m12 == 0 ? "1," : "2,") + db::sqlText(key) + ','
            + db::sqlText(name) + ",1)");
    m_codes.insert(ref, {unit, key, m11, m12, 0});
    return ref;
}

// GHVY 1 marks the line as having a valid posting account; tests set it to 0 to play an account
// that is gone. A reference not in the code table gives an empty unit and key and zero codes, but
// still GHVY 1.
vardos::VoucherLine VoucherCompany::line(qint64 account, double debit, double credit, const QString& text) const
{
    const Code c = m_codes.value(account);
    vardos::VoucherLine l;
    l.GMTL = c.unit;
    l.GM11 = c.m11;
    l.GM12 = c.m12;
    l.GM13 = c.m13;
    l.GHESREF = account;
    l.GHESKOD = c.key;
    l.GHVY = 1;
    l.GAC = text;
    l.GBORC = fmt::Money::fromDouble(debit);
    l.GALCK = fmt::Money::fromDouble(credit);
    return l;
}

vardos::VoucherLine VoucherCompany::cardLine(qint64 account, qint64 card, double debit, double credit) const
{
    vardos::VoucherLine l = line(account, debit, credit);
    l.GBELREF = card;
    l.GBELVNO = QStringLiteral("1234567890");
    l.GBELNO = QStringLiteral("A-1");
    return l;
}

QVector<vardos::VoucherLine> VoucherCompany::readLines(const vardos::VoucherId& id)
{
    QVector<vardos::VoucherLine> lines;
    for (const vardos::VoucherRow& r : vardos::readVoucher(db, id.year, id.month, id.number)) {
        if (r.HSIR == vardos::CASH_LINE)
            continue;
        // Text, amounts and the remaining codes come through line(); unit and first code are then
        // taken from the stored row instead of the chart.
        vardos::VoucherLine l = line(r.HESREF, r.HBORC.toDouble(), r.HALCK.toDouble(), r.HAC);
        l.GMTL = r.HMTL;
        l.GM11 = r.HM11;
        l.GBELREF = r.HBELREF;
        l.GBELVNO = r.HBELVNO;
        l.GBELNO = r.HBELNO;
        // Line number and row key tie the line to its stored row. A line built by line() alone has
        // neither set, which is how a correction tells new lines from read ones.
        l.ESIR = r.HSIR;
        l.EINC = r.HINC;
        lines << l;
    }
    return lines;
}

// An account without a row for the slot gives default totals, so a comparison with SlotTotals()
// does not tell a missing row from a zero one.
vardos::SlotTotals VoucherCompany::slot(qint64 account, int slot)
{
    const db::ResultSet rs = db.select(QStringLiteral("Select MBORC, MALCK, MDO1, MDO2 from MASTER2 where M2REF=%1 and M2SIR=%2")
                                          .arg(account).arg(slot));
    vardos::SlotTotals t;
    if (rs.rowCount() > 0) {
        t.MBORC = rs.money(0, 0);
        t.MALCK = rs.money(0, 1);
        t.MDO1 = rs.money(0, 2);
        t.MDO2 = rs.money(0, 3);
    }
    return t;
}

fmt::Money VoucherCompany::column(qint64 account, const QString& masterColumn)
{
    return db.select(QStringLiteral("Select %1 from MASTER1 where MREF=%2").arg(masterColumn).arg(account)).money(0, 0);
}

// Returns the first column of the first row as an integer, so it serves for a single amount as
// well as for a count.
qint64 VoucherCompany::count(const QString& sql) { return db.select(sql).integer(0, 0); }
