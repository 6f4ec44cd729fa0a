#include "platform/db/ResultSet.h"
#include "platform/sys/TextCodec.h"
#include "tests/vardos/periodend/ImportLines.h"
#include "tests/vardos/periodend/PeriodEndFixture.h"
#include "vardos/core/AccountRows.h"
#include "vardos/periodend/DataImport.h"
#include "vardos/periodend/PeriodRebuild.h"
#include "vardos/vouchers/VoucherNumber.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <xlsxwriter.h>

#include <future>
#include <limits>

using namespace vardos;

namespace {

const HarFields::Key CASH{"TL", "100", "00001", "000001"};
const HarFields::Key BANK{"TL", "102", "00001", "000001"};

class Import : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        for (int no : {1, 4, 5})
            addCompany(no);
        selectCompany(1);
        companies[5]->db.exec(QStringLiteral("Update PARAM1 set PRBAY=1, PRBYIL=2026"));
        QDir().mkpath(files());
    }

    QString files() const { return folder() + QStringLiteral("/MUHOUT"); }
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(files() + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    DataImport importer()
    {
        return DataImport(module.Mcn2, module.Mcn1, state().DB_KOK, state().serverLogin(), QStringLiteral("."), files());
    }
    RangeResult run(ImportKind kind, int from = 1, int to = 999) { return importer().companies(from, to, kind); }
    db::Connection& company5() { return companies[5]->db; }
    // Every column of every voucher row, in HINC order.
    QStringList voucherRows(int company)
    {
        const db::ResultSet rs = companies[company]->db.select(QStringLiteral("Select * from MASHAR order by HINC"));
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList fields;
            for (int c = 0; c < rs.columnCount(); ++c)
                fields << rs.text(r, c);
            out << fields.join('|');
        }
        return out;
    }
    // A voucher typed in the program: a bank debit and a cash credit, keys
    // `key` and `key`+1.
    void typedVoucher(int company, qint64 key, const QDate& date, int number)
    {
        VoucherRow row;
        row.HTAR = date;
        row.HTARX = date.toString(QStringLiteral("dd.MM.yyyy"));
        row.HFIS = number;
        row.HMTL = QStringLiteral("TL");
        row.HBORC = row.HALCK = fmt::Money::fromCents(700);
        QVector<VoucherRow> rows{row, row};
        rows[0].HINC = key;
        rows[0].HESREF = companies[company]->bank;
        rows[0].HALCK = {};
        rows[1].HINC = key + 1;
        rows[1].HESREF = companies[company]->cash;
        rows[1].HBORC = {};
        insertRows(companies[company]->db, rows);
    }
    db::ResultSet rows(const QString& sql) { return company5().select(sql); }
    qint64 count(const QString& sql) { return companies[5]->count(sql); }
    QString current() const { return state().DB_KOK + QStringLiteral("001"); }
};

QByteArray lines(std::initializer_list<QByteArray> list)
{
    QByteArray out;
    for (const QByteArray& l : list)
        out += l + "\r\n";
    return out;
}

// A voucher of a bank debit and the cash credit that balances it.
QByteArray voucher(int number, const char* date, qint64 cents)
{
    return lines({harLine({.key = BANK, .number = number, .date = date, .debit = cents}),
                  harLine({.key = CASH, .number = number, .date = date, .credit = cents})});
}

// One voucher line stores every field of the file's table, the amounts as
// 13 + 2 digits, the VAT base in HMAT and the VAT amount in HKDVT, and the
// marker and kinds of an imported row (the second line only balances it).
TEST_F(Import, VoucherLineStoresEveryField)
{
    put("HAR005.TXT", lines({harLine({.key = BANK, .number = 42, .date = "20260315", .text = "TAHS\x8DLAT O'NEIL",
                                      .debit = 123456, .credit = 7, .vat = 1800, .base = 10000}),
                             harLine({.key = CASH, .number = 42, .date = "20260315", .credit = 123449})}));
    const RangeResult r = run(ImportKind::Vouchers);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.done, 1);
    const db::ResultSet rs = rows(QStringLiteral(
        "Select HTAR,HTARX,HFIS,HSIR,HTIP1,HTIP2,HYIL,HAY,HGUN,HESKOD,HESREF,HMTL,HM11,HM12,HM13,HAC,HBORC,HALCK,"
        "HMAT,HKDVT,HKOR,HKHDX,HMADNO,HBELTIP,HIN5 from MASHAR where HIN5=555 order by HINC"));
    ASSERT_EQ(rs.rowCount(), 2);
    const auto at = [&](const char* c) { return rs.text(0, rs.requireColumn(QLatin1String(c))); };
    EXPECT_EQ(rs.date(0, 0), QDate(2026, 3, 15));
    EXPECT_EQ(at("HTARX"), "15.03.2026");
    EXPECT_EQ(at("HFIS"), "42");
    EXPECT_EQ(at("HSIR"), "21");
    EXPECT_EQ(at("HTIP1"), "3");
    EXPECT_EQ(at("HTIP2"), "1");
    EXPECT_EQ(at("HYIL") + at("HAY") + at("HGUN"), "2026315");
    EXPECT_EQ(at("HESKOD"), "TL.102.00001.000001");
    EXPECT_EQ(at("HESREF").toLongLong(), companies[5]->bank);
    EXPECT_EQ(at("HMTL") + at("HM11") + at("HM12") + at("HM13"), "TL10211");
    EXPECT_EQ(at("HAC"), QString::fromUtf8("TAHSıLAT O'NEIL"));
    EXPECT_EQ(rs.money(0, rs.requireColumn("HBORC")).cents(), 123456);
    EXPECT_EQ(rs.money(0, rs.requireColumn("HALCK")).cents(), 7);
    EXPECT_EQ(rs.money(0, rs.requireColumn("HMAT")).cents(), 10000);
    EXPECT_EQ(rs.money(0, rs.requireColumn("HKDVT")).cents(), 1800);
    EXPECT_EQ(at("HKOR").toDouble(), 0.0);
    EXPECT_EQ(at("HKHDX"), "");
    EXPECT_EQ(at("HMADNO"), "0");
    EXPECT_EQ(at("HBELTIP"), "1");
    EXPECT_EQ(at("HIN5"), "555");
    EXPECT_EQ(module.Mcn1.database(), current());
}

// Every column of the imported rows, as the import has always stored them:
// values the import gives every row alike (kinds, marker, the empty
// document fields) and VAT fields that are zero in the whole file or not
// must come out the same column by column, however the rows are sent.
TEST_F(Import, ImportedRowsHoldTheseValuesInEveryColumn)
{
    // Select * from MASHAR from HTAR on, the account's reference as %1.
    const auto row = [this](const char* date, const char* number, qint64 account, const char* middle) {
        return QString::fromUtf8(middle).arg(account).prepend(QStringLiteral("%1|%1|").arg(QLatin1String(date)) + number)
            + QStringLiteral("|0|0|31.12.1899|||1|||0|0|0|0|0|0|0|0|0|0|555|0|0|0|0|0");
    };
    const struct {
        const char* why;
        QByteArray file;
        QStringList rows;
    } cases[] = {
        {"no VAT in the file",
         voucher(3, "20260402", 250),
         {row("02.04.2026", "3|21", companies[5]->bank, "|3|1|0|0|2026|4|2|%1|TL.102.00001.000001||TL|102|1|1||2.5|0|0|0|0|0|0|"),
          row("02.04.2026", "3|22", companies[5]->cash, "|3|1|0|0|2026|4|2|%1|TL.100.00001.000001||TL|100|1|1||0|2.5|0|0|0|0|0|")}},
        {"VAT on one line only",
         lines({harLine({.key = BANK, .number = 4, .date = "20260403", .text = "KDV'L\x8d", .debit = 11800, .vat = 1800,
                         .base = 10000}),
                harLine({.key = CASH, .number = 4, .date = "20260403", .credit = 11800, .mark = 't'})}),
         {row("03.04.2026", "4|21", companies[5]->bank, "|3|1|0|0|2026|4|3|%1|TL.102.00001.000001||TL|102|1|1|KDV'Lı|118|0|0|100|18|0|0|"),
          row("03.04.2026", "4|1", companies[5]->cash, "|3|1|0|0|2026|4|3|%1|TL.100.00001.000001||TL|100|1|1||0|118|0|0|0|0|0|")}},
    };
    for (const auto& c : cases) {
        put("HAR005.TXT", c.file);
        const RangeResult r = run(ImportKind::Vouchers, 5, 5);
        ASSERT_TRUE(r.ok) << c.why << ": " << r.message.toStdString();
        QStringList stored;
        for (const QString& row : voucherRows(5))
            stored << row.section('|', 1);
        EXPECT_EQ(stored, c.rows) << c.why;
    }
}

// Rows of a voucher count from 21, the cash line ("t") takes 1; the same
// number after another voucher starts again; a second import of the file
// leaves one copy of its rows.
TEST_F(Import, RowNumbersAndSecondImportLeavesOneCopy)
{
    put("HAR005.TXT", lines({harLine({.key = BANK, .number = 7, .date = "20260310", .debit = 100}),
                             harLine({.key = BANK, .number = 7, .date = "20260310", .debit = 200}),
                             harLine({.key = CASH, .number = 7, .date = "20260310", .credit = 300, .mark = 't'}),
                             harLine({.key = BANK, .number = 8, .date = "20260311", .debit = 5}),
                             harLine({.key = CASH, .number = 8, .date = "20260311", .credit = 5}),
                             harLine({.key = BANK, .number = 7, .date = "20260312", .debit = 5}),
                             harLine({.key = CASH, .number = 7, .date = "20260312", .credit = 5, .mark = 'o'})}));
    for (int pass = 0; pass < 2; ++pass) {
        const RangeResult r = run(ImportKind::Vouchers, 5, 5);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const db::ResultSet rs = rows(QStringLiteral("Select HFIS, HSIR from MASHAR where HIN5=555 order by HINC"));
        QStringList numbers;
        for (int i = 0; i < rs.rowCount(); ++i)
            numbers << rs.text(i, 0) + '/' + rs.text(i, 1);
        EXPECT_EQ(numbers, (QStringList{"7/21", "7/22", "7/1", "8/21", "8/22", "7/21", "7/1"}));
    }
}

// The file's opening voucher (1 on 1 January) replaces the company's,
// typed ones too. A voucher 1 on another day is an ordinary voucher, as a
// year numbered from 1 has on its first day of work, and deletes nothing;
// in January it gives the opening voucher its number.
TEST_F(Import, OpeningVoucherReplacesOnlyTheOpeningVoucher)
{
    insertRow(company5(), QDate(2026, 1, 1), 1, companies[5]->bank, 50, 0, 0, 0, OpeningVoucher);
    for (const auto& [date, ones] : {std::pair{"20260121", 1}, std::pair{"20260201", 3}}) {
        put("HAR005.TXT", voucher(1, date, 10));
        ASSERT_TRUE(run(ImportKind::Vouchers).ok);
        EXPECT_EQ(count(QStringLiteral("select count(*) from MASHAR where HFIS=1")), ones) << date;
    }

    put("HAR005.TXT", voucher(1, "20260101", 10));
    ASSERT_TRUE(run(ImportKind::Vouchers).ok);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASHAR where HFIS=1")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASHAR where HFIS=1 and HIN5=555")), 2);
}

// A voucher sharing a generated voucher's number in its month (a typed 1
// on 15 January beside the file's opening voucher, a typed 99999 on 15
// December beside its closing voucher, the file's ordinary 1 beside the
// company's opening voucher) would share its identity: the update form
// would read both as one and delete both. The import moves it to the next
// free number, as the carry does, and tells the move; deleting it then
// leaves the generated voucher.
TEST_F(Import, VoucherSharingAGeneratedVouchersNumberMovesAside)
{
    const QString opening = QStringLiteral("Firma  -  005 :  %1 tarihli 1 nolu fiş  2  nolu oldu  -  1 nolu fiş açılış fişidir");
    const struct {
        const char* what;
        QDate typed;       // a typed voucher's date, or none
        bool companyOpening;
        QByteArray file;
        QDate moved;
        int number, movedTo;
        VoucherClass generated;
        QString notice;
    } cases[] = {
        {"typed 1 beside the file's opening voucher", QDate(2026, 1, 15), false, voucher(1, "20260101", 50),
         QDate(2026, 1, 15), 1, 2, OpeningVoucher, opening.arg("15.01.2026")},
        {"typed 99999 beside the file's closing voucher", QDate(2026, 12, 15), false, voucher(99999, "20261231", 50),
         QDate(2026, 12, 15), 99999, 100000, ClosingVoucher,
         QStringLiteral("Firma  -  005 :  15.12.2026 tarihli 99999 nolu fiş  100000  nolu oldu  -  99999 nolu fiş kapanış fişidir")},
        {"the file's ordinary 1 beside the company's opening voucher", {}, true, voucher(1, "20260121", 10),
         QDate(2026, 1, 21), 1, 2, OpeningVoucher, opening.arg("21.01.2026")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        company5().exec(QStringLiteral("Delete from MASHAR"));
        forgetNumberRuns(company5());
        if (k.typed.isValid())
            typedVoucher(5, 1, k.typed, k.number);
        if (k.companyOpening)
            insertRow(company5(), QDate(2026, 1, 1), 1, companies[5]->bank, 50, 0, 0, 0, OpeningVoucher);
        put("HAR005.TXT", k.file);
        const RangeResult r = run(ImportKind::Vouchers, 5, 5);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.message, k.notice);

        const QString generatedRows = QStringLiteral("Select count(*) from MASHAR where HTIP2=%1").arg(k.generated);
        const qint64 generated = count(generatedRows);
        EXPECT_GT(generated, 0);
        const QString month = QStringLiteral("Select count(*) from MASHAR where HYIL=2026 and HAY=%1 and HFIS=%2 and HTIP2<100");
        EXPECT_EQ(count(month.arg(k.moved.month()).arg(k.number)), 0);
        EXPECT_EQ(count(month.arg(k.moved.month()).arg(k.movedTo)), 2);
        const StoreResult deleted = companies[5]->store().deleteVoucher({2026, k.moved.month(), k.movedTo});
        ASSERT_TRUE(deleted.ok) << deleted.message.toStdString();
        EXPECT_EQ(count(generatedRows), generated);
    }
}

// An imported year numbered 1, 2, 3 ... from its first day of work, 21
// January: voucher 1 is an ordinary voucher and the rebuild sums it in
// January, so the totals equal the rows and the totals check agrees. An
// imported opening voucher (1 on 1 January) takes its class, as a saved
// one does, and stays out of January.
TEST_F(Import, YearNumberedFromOneIsRebuiltToItsRows)
{
    const qint64 bank = companies[5]->bank;
    const auto januaryDebit = [&] {
        return company5().select(QStringLiteral("Select MBORC from MASTER2 where M2REF=%1 and M2SIR=1").arg(bank)).money(0, 0);
    };
    put("HAR005.TXT", voucher(1, "20260121", 1000) + voucher(2, "20260122", 200) + voucher(3, "20260305", 30));
    ASSERT_TRUE(run(ImportKind::Vouchers, 5, 5).ok);
    ASSERT_TRUE(PeriodRebuild(company5(), 2026, 1, 20).run());
    EXPECT_EQ(januaryDebit(), fmt::Money::fromCents(1200));
    const QStringList differences = totalsDifferences(totalsFromRows(company5(), 2026), storedTotals(company5()));
    EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();

    put("HAR005.TXT", voucher(1, "20260101", 5000) + voucher(2, "20260122", 200));
    ASSERT_TRUE(run(ImportKind::Vouchers, 5, 5).ok);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASHAR where HFIS=1 and HTIP2=%1").arg(OpeningVoucher)), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASHAR where HFIS=2 and HTIP2=%1").arg(OrdinaryVoucher)), 2);
    ASSERT_TRUE(PeriodRebuild(company5(), 2026, 1, 20).run());
    EXPECT_EQ(januaryDebit(), fmt::Money::fromCents(200));
}

// `count` vouchers numbered from `first`, a day apart from 1 March, of
// about `cents` each.
QByteArray vouchers(int first, int count, qint64 cents)
{
    QByteArray out;
    for (int n = first; n < first + count; ++n)
        out += voucher(n, QDate(2026, 3, 1).addDays(n % 200).toString("yyyyMMdd").toLatin1().constData(), cents + n);
    return out;
}

// A second import writes its rows over those of the earlier import where
// their keys meet, instead of deleting them first. Whatever the files and
// the typed vouchers around the import, the rows must be those the
// deletion and a fresh load give: company 5 imports twice, company 4 has
// the earlier rows deleted by hand before its second import.
TEST_F(Import, SecondImportStoresTheRowsOfDeletingAndImportingAgain)
{
    companies[4]->db.exec(QStringLiteral("Update PARAM1 set PRBAY=1, PRBYIL=2026"));
    const QByteArray earlier = vouchers(2, 3, 100);
    const struct {
        const char* why;
        QByteArray later;
        bool typedFirst;   // a typed voucher 1 before the earlier import: its keys come first
        bool typedBetween; // a typed voucher after it: the new rows are numbered after it
        bool opening;      // the later file holds voucher 1 of January
    } cases[] = {
        {"the same file again", earlier, false, false, false},
        {"fewer rows: the earlier rows past the new ones go", vouchers(2, 1, 100), false, false, false},
        {"more rows of other amounts and accounts",
         vouchers(3, 5, 900)
             + lines({harLine({.key = CASH, .number = 9, .date = "20260320", .debit = 5}),
                      harLine({.key = BANK, .number = 9, .date = "20260320", .credit = 5})}),
         false, false, false},
        {"a typed voucher before the earlier import stays", vouchers(2, 4, 100), true, false, false},
        {"a typed voucher after the earlier import stays", earlier, false, true, false},
        {"an opening voucher leaves a typed ordinary voucher 1", voucher(1, "20260101", 50) + earlier, true, true, true},
    };
    for (const auto& c : cases) {
        for (const int no : {4, 5}) {
            const QString name = "HAR00" + QString::number(no) + ".TXT";
            companies[no]->db.exec(QStringLiteral("Delete from MASHAR"));
            if (c.typedFirst)
                typedVoucher(no, 1, QDate(2026, 1, 5), 1);
            put(name, earlier);
            ASSERT_TRUE(run(ImportKind::Vouchers, no, no).ok) << c.why;
            if (c.typedBetween)
                typedVoucher(no, 900, QDate(2026, 3, 9), 40);
            put(name, c.later);
        }
        companies[4]->db.exec(QStringLiteral("Delete from MASHAR where HIN5=555"));
        if (c.opening)
            companies[4]->db.exec(QStringLiteral("Delete from MASHAR where HFIS=1 and HTAR='2026-01-01'"));
        for (const int no : {4, 5}) {
            const RangeResult r = run(ImportKind::Vouchers, no, no);
            ASSERT_TRUE(r.ok) << c.why << ": " << r.message.toStdString();
        }
        EXPECT_EQ(voucherRows(5), voucherRows(4)) << c.why;
        EXPECT_EQ(count(QStringLiteral("select count(*) from MASHAR where HIN5=555")), c.later.count('\n')) << c.why;
    }
}

// A second import that fails late, after thousands of its rows were
// written over the earlier ones and added after them, leaves every row as
// it was.
TEST_F(Import, SecondImportFailingLateLeavesEveryRowAsItWas)
{
    typedVoucher(5, 1, QDate(2026, 1, 5), 7);
    put("HAR005.TXT", vouchers(2, 2500, 100));
    ASSERT_TRUE(run(ImportKind::Vouchers, 5, 5).ok);
    const QStringList before = voucherRows(5);

    put("HAR005.TXT", vouchers(2, 3000, 300));
    const sys::Progress failLate = [](int done, int total, const QString&) {
        if (done == total - 100)
            throw RangeRefusal(QStringLiteral("kesildi"));
    };
    const RangeResult r = importer().companies(5, 5, ImportKind::Vouchers, failLate);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("kesildi"))) << r.message.toStdString();
    EXPECT_EQ(voucherRows(5), before);
}

// A chart line for an existing account takes the file's level, name and
// opening amounts and sets its slots 1-20 to zero for the rebuild; a new
// account gets its 21 slot rows; a lower-case "d" is kept as read in MTIP.
TEST_F(Import, ChartLineResetsSlotsAndAddsAccounts)
{
    const qint64 bank = companies[5]->bank;
    company5().exec(QStringLiteral("Update MASTER2 set MBORC=99, MALCK=1 where M2REF=%1").arg(bank));
    put("MAS005.TXT", lines({chartLine("TL", "102", "00001", "000001", 1, "K", 3, "BANKA O'NEIL", 50025, 0),
                             chartLine("TL", "335", "00002", "000003", 1, "d", 0, "PERSONEL", 0, 1000)}));
    const RangeResult r = run(ImportKind::Chart);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(companies[5]->slot(bank, 0).MBORC.cents(), 50025);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1 and M2SIR between 1 and 20 and "
                                   "MBORC=0 and MALCK=0").arg(bank)), 20);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where MREF=%1 and MAD='BANKA O''NEIL' and MTIP='K' "
                                   "and MTIP9=1 and MZIN=3 and DEVB=500.25").arg(bank)), 1);
    const db::ResultSet added =
        rows(QStringLiteral("Select MREF, MTIP, MTIPX, MTIP9, M11, M12, M13, DEVA from MASTER1 where M1KEY='TL.335.00002.000003'"));
    ASSERT_EQ(added.rowCount(), 1);
    EXPECT_EQ(added.text(0, 1), "d");
    EXPECT_EQ(added.text(0, 2), "D");
    EXPECT_EQ(added.integer(0, 3), 30);
    EXPECT_EQ(added.text(0, 4) + '/' + added.text(0, 5) + '/' + added.text(0, 6), "335/2/3");
    EXPECT_EQ(added.money(0, 7).cents(), 1000);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 where M2REF=%1").arg(added.integer(0, 0))), PERIOD_SLOTS);
    EXPECT_EQ(companies[5]->slot(added.integer(0, 0), 0).MALCK.cents(), 1000);
}

// "Karma": the chart comes first, so voucher rows may name its new accounts.
TEST_F(Import, MixedImportsChartThenVouchers)
{
    put("mas005.txt", lines({chartLine("TL", "335", "00002", "000003", 1, "D", 0, "PERSONEL", 0, 0)}));
    put("HAR005.TXT", lines({harLine({.key = {"TL", "335", "00002", "000003"}, .number = 3, .date = "20260301", .debit = 1}),
                             harLine({.key = CASH, .number = 3, .date = "20260301", .credit = 1})}));
    ASSERT_TRUE(run(ImportKind::Mixed).ok);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASHAR m join MASTER1 a on a.MREF=m.HESREF "
                                   "where a.M1KEY='TL.335.00002.000003'")), 1);
}

// A line that cannot be read stops its company: nothing of it is stored,
// the deletion of the earlier import included; all bad lines are named;
// companies before it stay imported; the connection is back on the current
// company.
TEST_F(Import, BadLineRollsTheCompanyBack)
{
    put("HAR004.TXT", voucher(2, "20260301", 1));
    put("HAR005.TXT", voucher(2, "20260301", 1));
    ASSERT_TRUE(run(ImportKind::Vouchers, 5, 5).ok);
    put("MAS005.TXT", lines({chartLine("TL", "335", "00002", "000003", 1, "D", 0, "YENİ", 0, 0)}));
    put("HAR005.TXT", lines({harLine({.key = BANK, .number = 3, .date = "20260301", .debit = 1}),
                             harLine({.key = BANK, .number = 3, .date = "20260301", .credit = 1}),
                             harLine({.key = BANK, .number = 4, .date = "20080231", .debit = 1}),
                             harLine({.key = {"TL", "999", "00001", "000001"}, .number = 4, .date = "20260302"})}));
    const RangeResult r = run(ImportKind::Mixed);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.done, 1);
    EXPECT_TRUE(r.message.contains(QString::fromUtf8("HAR005.TXT satır 3: tarih"))) << r.message.toStdString();
    EXPECT_EQ(scalar(state().DB_KOK + "004", "select count(*) from MASHAR where HIN5=555"), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASHAR where HIN5=555 and HFIS=2")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M11=335")), 0);
    EXPECT_EQ(module.Mcn1.database(), current());

    // Once the dates are right, the account missing from the chart is named.
    put("HAR005.TXT", voucher(3, "20260301", 1)
                          + lines({harLine({.key = {"TL", "999", "00001", "000001"}, .number = 4, .date = "20260302"})}));
    const RangeResult unknown = run(ImportKind::Vouchers, 5, 5);
    EXPECT_FALSE(unknown.ok);
    EXPECT_TRUE(unknown.message.contains(QString::fromUtf8("HAR005.TXT satır 3: hesap planında yok (TL.999.00001.000001)")))
        << unknown.message.toStdString();
}

// Files that would be stored wrong are refused with the file and line, and
// nothing of the company is stored: not the chart beside them, and not the
// removal of the earlier import's rows.
TEST_F(Import, BadFilesAreRefusedAndStoreNothing)
{
    put("HAR005.TXT", voucher(2, "20260301", 100));
    ASSERT_TRUE(run(ImportKind::Vouchers, 5, 5).ok);
    put("MAS005.TXT", lines({chartLine("TL", "335", "00002", "000003", 1, "D", 0, "YENİ", 0, 0)}));
    QByteArray separators = harLine({.key = BANK, .number = 3, .date = "20260301", .debit = 1234567});
    separators.replace(74, 15, "      12345,67 ");
    const struct {
        const char* why;
        QByteArray har;
        const char* named;
    } cases[] = {
        // 12.345,67 cut after its first ten digits was once stored as 12,00.
        {"line ends inside the debit",
         lines({harLine({.key = CASH, .number = 3, .date = "20260301", .credit = 1234567}),
                harLine({.key = BANK, .number = 3, .date = "20260301", .debit = 1234567}).left(84)}),
         "HAR005.TXT satır 2: borç eksik"},
        {"amount with separators", lines({separators}), "HAR005.TXT satır 1: borç tutar değil"},
        {"debit and credit a cent apart",
         voucher(3, "20260301", 50)
             + lines({harLine({.key = BANK, .number = 4, .date = "20260302", .debit = 1000}),
                      harLine({.key = CASH, .number = 4, .date = "20260302", .credit = 999})}),
         "HAR005.TXT satır 3-4: fiş 4 borç, alacak eşit değil"},
        {"empty file", "", "HAR005.TXT: dosyada okunacak satır yok"},
        {"blank lines only", "\r\n   \r\n", "HAR005.TXT: dosyada okunacak satır yok"},
    };
    for (const auto& c : cases) {
        put("HAR005.TXT", c.har);
        const RangeResult r = run(ImportKind::Mixed, 5, 5);
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.named))) << c.why << ": " << r.message.toStdString();
        EXPECT_EQ(count(QStringLiteral("select count(*) from MASHAR where HIN5=555 and HFIS=2")), 2) << c.why;
        EXPECT_EQ(count(QStringLiteral("select count(*) from MASHAR where HIN5=555")), 2) << c.why;
        EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER1 where M11=335")), 0) << c.why;
    }
}

// Files written in UTF-8 store their Turkish letters as written, and the
// amounts after a name of such letters stand where they belong.
TEST_F(Import, Utf8FilesAreStoredAsWritten)
{
    const auto utf8 = [](const QByteArray& cp857) { return sys::decode(cp857, sys::CodePage::Dos857).toUtf8(); };
    put("MAS005.TXT", utf8(lines({chartLine("TL", "335", "00002", "000003", 1, "D", 0, "\x9E\x98\x9EL\x98 \x80" "A\xA6", 1234567, 0)})));
    put("HAR005.TXT", utf8(lines({harLine({.key = {"TL", "335", "00002", "000003"}, .number = 3, .date = "20260301",
                                           .text = "\x9E\x98\x9EL\x98 \x80" "A\xA6", .debit = 1234567}),
                                  harLine({.key = CASH, .number = 3, .date = "20260301", .credit = 1234567})})));
    const RangeResult r = run(ImportKind::Mixed, 5, 5);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(count(QString::fromUtf8("select count(*) from MASTER1 where M1KEY='TL.335.00002.000003' and MAD='ŞİŞLİ ÇAĞ' "
                                      "and DEVB=12345.67")), 1);
    EXPECT_EQ(count(QString::fromUtf8("select count(*) from MASHAR where HIN5=555 and HAC='ŞİŞLİ ÇAĞ' and HBORC=12345.67")), 1);
}

// The run line shows each row as it is written: the chart's account keys
// and the vouchers' dates with the company's number, then each company the
// company file adds.
TEST_F(Import, ProgressShowsEveryRow)
{
    put("MAS005.TXT", lines({chartLine("TL", "335", "00002", "000003", 1, "D", 0, "PERSONEL", 0, 0)}));
    put("HAR005.TXT", voucher(3, "20260301", 1) + voucher(4, "20260302", 1));
    QStringList shown;
    const sys::Progress heard = [&shown](int, int, const QString& item) { shown << item; };
    ASSERT_TRUE(importer().companies(5, 5, ImportKind::Mixed, heard).ok);
    EXPECT_EQ(shown, (QStringList{"   MASTER   005  :   TL.335.00002.000003", "   HAREKET :    005  :   01.03.2026",
                                  "   HAREKET :    005  :   01.03.2026", "   HAREKET :    005  :   02.03.2026",
                                  "   HAREKET :    005  :   02.03.2026"}));

    shown.clear();
    put("FIRMA.TXT", lines({firmaLine(5, "BASKA", "", "2020"), firmaLine(77, "YENI", "", "2026")}));
    ASSERT_TRUE(importer().companyList(heard).ok);
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("   FİRMA   077   ")}));
}

// Another terminal saves a voucher of the company while the import stores
// its year, all or nothing under the company lock, for longer than a save
// waits for a lock: the save was refused. It waits on for the import (the
// import says it is a long run), and both are stored whole.
TEST_F(Import, SaveBesideTheImportWaitsForItAndBothAreStored)
{
    put("HAR005.TXT", voucher(3, "20260301", 100) + voucher(4, "20260302", 200));
    VoucherCompany& c = *companies[5];
    std::future<StoreResult> save;
    const sys::Progress slow = [&](int done, int, const QString&) {
        if (done != 1)
            return;
        save = std::async(std::launch::async, [&c] {
            db::Connection other;
            other.setDatabase(c.db.database());
            other.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout=1"));
            const QDate date(2026, 3, 10);
            return VoucherStore(other, c.period)
                .saveNew(date, proposeNumber(other, date, Mahsup), Mahsup, {c.line(c.bank, 5, 0), c.line(c.sales, 0, 5)});
        });
        // The save's wait for the lock runs out twice meanwhile.
        QThread::msleep(2500);
    };
    ASSERT_TRUE(importer().companies(5, 5, ImportKind::Vouchers, slow).ok);
    ASSERT_TRUE(save.valid());
    const StoreResult saved = save.get();
    EXPECT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HIN5=555")), 4);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HIN5<>555 and HFIS=%1").arg(saved.number)), 2);
}

// A company file adds the numbers not yet listed; an unreadable line adds nothing.
TEST_F(Import, CompanyFileAddsNewCompaniesOnly)
{
    put("FIRMA.TXT", lines({firmaLine(5, "BAŞKA", "", "2020"), firmaLine(77, "YEN\x98 O'NEIL", "ŞUBE", "2026")}));
    const RangeResult r = importer().companyList();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(scalar(state().DB_KOK + "GEN", "select count(*) from PARFIR where PFNO=77 and PFYIL=2026 and PFAD='YENİ O''NEIL'"), 1);
    EXPECT_EQ(scalar(state().DB_KOK + "GEN", "select count(*) from PARFIR where PFNO=5 and PFYIL=2026"), 1);

    put("FIRMA.TXT", lines({firmaLine(78, "A", "", "2026"), firmaLine(79, "B", "", "YIL")}));
    EXPECT_FALSE(importer().companyList().ok);
    EXPECT_EQ(scalar(state().DB_KOK + "GEN", "select count(*) from PARFIR where PFNO=78"), 0);
}

// A file in another layout is all bad lines: 50,000 of them once took a
// minute and a half to show a box taller than the screen. The message
// names the first lines and how many more, and comes soon.
TEST_F(Import, FileOfBadLinesGivesABoundedMessage)
{
    QByteArray bad;
    for (int i = 0; i < 50000; ++i)
        bad += "BU DOSYA BAŞKA BİR DÜZENDE YAZILMIŞ SATIR " + QByteArray::number(i) + "\r\n";
    put("HAR005.TXT", bad);
    QElapsedTimer clock;
    clock.start();
    const RangeResult r = run(ImportKind::Vouchers, 5, 5);
    EXPECT_LT(clock.elapsed(), 10000);
    ASSERT_FALSE(r.ok);
    const QStringList shown = r.message.split('\n');
    ASSERT_EQ(shown.size(), sys::ProblemList::SHOWN + 1) << r.message.left(2000).toStdString();
    EXPECT_TRUE(shown.first().contains(QString::fromUtf8("HAR005.TXT satır 1: "))) << shown.first().toStdString();
    EXPECT_EQ(shown.last(), QString::fromUtf8("..... ve 49990 satır daha"));
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASHAR where HIN5=555")), 0);
}

// FIRMA.TXT once added company 000 and the year 20: such lines are named,
// and nothing of the file is stored.
TEST_F(Import, CompanyFileOutsideTheBooksStoresNothing)
{
    put("FIRMA.TXT", lines({firmaLine(78, "A", "", "2026"), firmaLine(0, "SIFIR", "", "2026"), firmaLine(79, "B", "", "0020")}));
    const RangeResult r = importer().companyList();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QString::fromUtf8("FIRMA.TXT satır 2: firma no 1-999 arasında değil ('000')\n"
                                           "FIRMA.TXT satır 3: yıl 1000-9999 arasında değil ('0020')"));
    EXPECT_EQ(scalar(state().DB_KOK + "GEN", "select count(*) from PARFIR where PFNO in (0, 78, 79)"), 0);
}

// A range of companies is a range of the books' companies: a file of
// company 000 is none of them, and a range typed up to the largest number
// ends (it once counted on past the end of the numbers).
TEST_F(Import, RangeReachesOnlyCompaniesOneTo999)
{
    put("MAS000.TXT", lines({chartLine("TL", "335", "00002", "000003", 1, "D", 0, "SIFIR", 0, 0)}));
    put("MAS005.TXT", lines({chartLine("TL", "335", "00002", "000003", 1, "D", 0, "PERSONEL", 0, 0)}));
    const RangeResult r = run(ImportKind::Chart, 0, std::numeric_limits<int>::max());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(count(QStringLiteral("Select count(*) from MASTER1 where MAD='PERSONEL'")), 1);
}

// Spreadsheet rows with the code columns empty take the default codes and
// count the second sub-code from 1; a nameless row is passed over; a
// numeric cell reads as shown.
TEST_F(Import, SheetRowsTakeDefaultCodes)
{
    const QString path = files() + QStringLiteral("/HESAP.xlsx");
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    worksheet_write_string(sheet, 0, 3, "BİRİNCİ", nullptr);
    worksheet_write_string(sheet, 2, 3, "İKİNCİ", nullptr);
    worksheet_write_number(sheet, 3, 0, 320, nullptr);
    worksheet_write_number(sheet, 3, 1, 7, nullptr);
    worksheet_write_number(sheet, 3, 2, 12, nullptr);
    worksheet_write_string(sheet, 3, 3, "SATICI", nullptr);
    worksheet_write_string(sheet, 11, 3, "SON", nullptr);
    worksheet_write_number(sheet, 14, 0, 1, nullptr); // a blank-name row: passed over
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    const QString error = importSheet(company5(), path, QStringLiteral(" 100 "), QStringLiteral("1"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const db::ResultSet rs = rows(QStringLiteral("Select M1KEY, MAD from MASTER1 where MAD in "
                                                 "('BİRİNCİ','İKİNCİ','SATICI','SON') order by MREF"));
    QStringList got;
    for (int i = 0; i < rs.rowCount(); ++i)
        got << rs.text(i, 0) + ' ' + rs.text(i, 1);
    // The first key is the cash account of the chart: renamed, not doubled.
    EXPECT_EQ(got, (QStringList{QString::fromUtf8("TL.100.00001.000001 BİRİNCİ"), QString::fromUtf8("TL.100.00001.000002 İKİNCİ"),
                                QString::fromUtf8("TL.320.00007.000012 SATICI"), QString::fromUtf8("TL.100.00001.000003 SON")}))
        << got.join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from MASTER2 s join MASTER1 a on a.MREF=s.M2REF where a.MAD='SON'")),
              PERIOD_SLOTS);
}

} // namespace
