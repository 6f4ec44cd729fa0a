/*
 * Reads, fingerprints, inserts, changes and deletes the rows of MASHAR, with VoucherRow as the
 * common form. Reading goes by year, month and voucher number, while changes and deletions address
 * single rows by HINC. The functions open no transaction themselves, so a caller that combines
 * several of them has to group them.
 */
#include "vardos/vouchers/VoucherRow.h"

#include "platform/db/Connection.h"
#include "platform/db/LoadRows.h"
#include "platform/db/ResultSet.h"
#include "platform/db/SqlText.h"

#include <QCryptographicHash>
#include <QStringList>

namespace vardos {

namespace {

QString num(qint64 v) { return QString::number(v); }
QString money(fmt::Money m) { return db::sqlMoney(m); }

// Columns are found by name, so their order in the table does not matter. HYIL, HAY and HGUN are
// not copied, since the row supplies them through methods.
VoucherRow rowAt(const db::ResultSet& rs, int r)
{
    const auto i = [&](const char* c) { return rs.integer(r, rs.requireColumn(QLatin1String(c))); };
    const auto t = [&](const char* c) { return rs.text(r, rs.requireColumn(QLatin1String(c))); };
    const auto m = [&](const char* c) { return rs.money(r, rs.requireColumn(QLatin1String(c))); };
    VoucherRow row;
    row.HINC = i("HINC");
    row.HTAR = rs.date(r, rs.requireColumn(QStringLiteral("HTAR")));
    row.HTARX = t("HTARX");
    row.HFIS = int(i("HFIS"));
    row.HSIR = int(i("HSIR"));
    row.HTIP1 = int(i("HTIP1"));
    row.HTIP2 = int(i("HTIP2"));
    row.HESKOD = t("HESKOD");
    row.HESREF = i("HESREF");
    row.HMTL = t("HMTL");
    row.HM11 = int(i("HM11"));
    row.HM12 = int(i("HM12"));
    row.HM13 = int(i("HM13"));
    row.HAC = t("HAC");
    row.HBORC = m("HBORC");
    row.HALCK = m("HALCK");
    row.HMAT = m("HMAT");
    row.HTUT = m("HTUT");
    row.HKDVT = m("HKDVT");
    row.HKOR = rs.real(r, rs.requireColumn(QStringLiteral("HKOR")));
    row.HKHD = int(i("HKHD"));
    row.HKHDX = t("HKHDX");
    row.HBELREF = i("HBELREF");
    row.HBELTIP = int(i("HBELTIP"));
    row.HBELNO = t("HBELNO");
    row.HBELVNO = t("HBELVNO");
    row.HBELTCKM = t("HBELTCKM");
    row.HBELTARX = t("HBELTARX");
    row.HBELTAR = rs.date(r, rs.requireColumn(QStringLiteral("HBELTAR")));
    return row;
}

// A row without a valid document date is stored with 31.12.1899, which savedDocumentDate turns
// back into an empty text.
QDate documentDate(const VoucherRow& row) { return row.HBELTAR.isValid() ? row.HBELTAR : noDocumentDate(); }

} // namespace

QDate noDocumentDate() { return QDate(1899, 12, 31); }

// The order by HSIR and then HINC is fixed even when sequence numbers repeat, which voucherStamp
// needs because its result depends on row order. A voucher without rows gives an empty list.
QVector<VoucherRow> readVoucher(db::Connection& company, int year, int month, int number)
{
    const db::ResultSet rs = company.select(
        QStringLiteral("Select * from MASHAR where  HYIL=%1 and HAY=%2 and HFIS=%3 order by HSIR, HINC")
            .arg(year).arg(month).arg(number));
    QVector<VoucherRow> rows;
    rows.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        rows << rowAt(rs, r);
    return rows;
}

// Equal rows in equal order give equal stamps. Adding, dropping or moving a field in the lists
// below changes the stamp of every voucher that has rows, so stamps taken before such a change no
// longer match.
QByteArray voucherStamp(const QVector<VoucherRow>& rows)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto add = [&hash](const QString& value) {
        hash.addData(value.toUtf8());
        // The separator keeps neighbouring values apart: 1 followed by 23 and 12 followed by 3
        // would otherwise both feed "123" into the hash.
        hash.addData(QByteArrayView("\x1f", 1));
    };
    for (const VoucherRow& r : rows) {
        for (qint64 n : std::initializer_list<qint64>{r.HINC, qint64(r.HFIS), qint64(r.HSIR), qint64(r.HTIP1), qint64(r.HTIP2), r.HESREF,
                         qint64(r.HM11), qint64(r.HM12), qint64(r.HM13), r.HBORC.cents(), r.HALCK.cents(), r.HMAT.cents(),
                         r.HTUT.cents(), r.HKDVT.cents(), qint64(r.HKHD), r.HBELREF, qint64(r.HBELTIP), qint64(r.HIN5)})
            add(QString::number(n));
        // Seventeen significant digits identify a double exactly, so even the smallest change of
        // HKOR alters the stamp.
        for (const QString& t : std::initializer_list<QString>{r.HTAR.toString(Qt::ISODate), r.HTARX, r.HESKOD, r.HMTL, r.HAC, QString::number(r.HKOR, 'g', 17),
                                 r.HKHDX, r.HBELNO, r.HBELVNO, r.HBELTCKM, r.HBELTARX, r.HBELTAR.toString(Qt::ISODate)})
            add(t);
        hash.addData(QByteArrayView("\x1e", 1));
    }
    return hash.result();
}

void insertRows(db::Connection& company, const QVector<VoucherRow>& rows)
{
    insertRows(company, rows.size(), [&rows](qsizetype i) { return rows.at(i); });
}

// The parameter rowAt hides the function of the same name above: rows here come from the caller,
// one index at a time from 0 to count - 1, and need not exist in memory together.
void insertRows(db::Connection& company, qsizetype count, const std::function<VoucherRow(qsizetype)>& rowAt,
                db::Connection::OnDuplicate duplicate, const QStringList& sameInEveryRow)
{
    // The columns a new row leaves at 0 (HTIP3, HTIP4, HMADNO, HIN1-HIN4,
    // HDO1-HDO5) take their default.
    db::LoadRows load({"HINC", "HTAR", "HTARX", "HFIS", "HSIR", "HTIP1", "HTIP2", "HYIL", "HAY", "HGUN", "HESKOD",
                       "HESREF", "HMTL", "HM11", "HM12", "HM13", "HAC", "HBORC", "HALCK", "HMAT", "HTUT", "HKDVT",
                       "HKOR", "HKHD", "HKHDX", "HIN5", "HBELREF", "HBELTAR", "HBELTARX", "HBELNO", "HBELTIP",
                       "HBELVNO", "HBELTCKM"},
                      sameInEveryRow);
    // Rows are formatted a few thousand at a time while the server stores
    // the ones before.
    qsizetype next = 0;
    // Each call continues where next stopped: 4500 rows are formatted as 2000, 2000 and 500. The
    // result tells whether load holds any data, not whether more rows will follow.
    const auto more = [&](db::LoadRows& load) {
        for (const qsizetype end = std::min(count, next + 2000); next < end; ++next) {
            const VoucherRow row = rowAt(next);
            // The values must follow the column list above exactly, as they are matched by
            // position. A new column needs its entry at the same place in both.
            load.number(row.HINC).date(row.HTAR).text(row.HTARX).number(row.HFIS).number(row.HSIR);
            load.number(row.HTIP1).number(row.HTIP2).number(row.HYIL()).number(row.HAY()).number(row.HGUN());
            load.text(row.HESKOD).number(row.HESREF).text(row.HMTL).number(row.HM11).number(row.HM12).number(row.HM13);
            load.text(row.HAC).money(row.HBORC).money(row.HALCK).money(row.HMAT).money(row.HTUT).money(row.HKDVT);
            load.text(db::sqlNumber(row.HKOR)).number(row.HKHD).text(row.HKHDX).number(row.HIN5);
            load.number(row.HBELREF).date(documentDate(row)).text(row.HBELTARX);
            load.text(row.HBELNO).number(row.HBELTIP).text(row.HBELVNO).text(row.HBELTCKM);
            load.endRow();
        }
        return !load.data().isEmpty();
    };
    company.load(QStringLiteral("MASHAR"), load, more, duplicate);
}

// Writes all listed columns whether they changed or not, so the row must be completely filled.
// Columns outside the list, such as HFIS and HSIR, keep their stored values.
void updateRow(db::Connection& company, const VoucherRow& row)
{
    // Built by concatenation: a typed text may hold "%1" and must stay data.
    const QStringList sets = {
        "HYIL=" + num(row.HYIL()), "HAY=" + num(row.HAY()), "HGUN=" + num(row.HGUN()),
        "HTAR=" + db::sqlDate(row.HTAR), "HTARX=" + db::sqlText(row.HTARX), "HMTL=" + db::sqlText(row.HMTL),
        "HM11=" + num(row.HM11), "HM12=" + num(row.HM12), "HM13=" + num(row.HM13),
        "HESKOD=" + db::sqlText(row.HESKOD), "HESREF=" + num(row.HESREF), "HAC=" + db::sqlText(row.HAC),
        "HBORC=" + money(row.HBORC), "HALCK=" + money(row.HALCK), "HMAT=" + money(row.HMAT),
        "HTUT=" + money(row.HTUT), "HKDVT=" + money(row.HKDVT), "HKOR=" + db::sqlNumber(row.HKOR),
        "HKHD=" + num(row.HKHD), "HKHDX=" + db::sqlText(row.HKHDX), "HBELREF=" + num(row.HBELREF),
        "HBELTIP=" + num(row.HBELTIP), "HBELNO=" + db::sqlText(row.HBELNO), "HBELVNO=" + db::sqlText(row.HBELVNO),
        "HBELTAR=" + db::sqlDate(documentDate(row)), "HBELTARX=" + db::sqlText(row.HBELTARX)};
    company.exec("Update MASHAR set " + sets.join(',') + " where HINC=" + num(row.HINC));
}

// Touches only debit and credit. Placeholders can be used here because the inserted values are
// numbers and cannot contain a "%1" of their own.
void updateRowAmounts(db::Connection& company, const VoucherRow& row)
{
    company.exec(QStringLiteral("Update MASHAR set HBORC=%1,HALCK=%2 where HINC=%3")
                     .arg(money(row.HBORC), money(row.HALCK), num(row.HINC)));
}

void deleteRows(db::Connection& company, const QVector<qint64>& keys)
{
    // An empty list would produce "In ()", which the server rejects as a syntax error.
    if (keys.isEmpty())
        return;
    QStringList list;
    for (qint64 k : keys)
        list << num(k);
    company.exec(QStringLiteral("Delete from MASHAR where HINC In (") + list.join(',') + ')');
}

} // namespace vardos

