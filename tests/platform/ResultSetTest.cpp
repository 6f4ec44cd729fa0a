#include "platform/db/ResultSet.h"
#include "platform/format/Money.h"
#include "tests/support/ServerTest.h"

namespace {

using ResultSetTest = ServerTest;

// A value is kept as the bytes the server sent and read as each kind when
// asked: a text that is no plain number still reads as the number the
// double reading gives, a NULL as empty, 0 and no date, a date or a time
// as the program's date text.
TEST_F(ResultSetTest, ValuesReadAsEachKindFromTheServersText)
{
    struct Case {
        const char* expression;
        QString text;
        qint64 integer;
        double real;
        fmt::Money money;
        QDate date;
    };
    const Case cases[] = {
        {"12", "12", 12, 12, fmt::Money::fromCents(1200), {}},
        {"' 12'", " 12", 12, 12, fmt::Money::fromCents(1200), {}},
        {"'12.7'", "12.7", 12, 12.7, fmt::Money::fromCents(1270), {}},
        {"12.345", "12.345", 12, 12.345, fmt::Money::fromDouble(12.345), {}},
        {"-1234.565", "-1234.565", -1234, -1234.565, fmt::Money::fromDouble(-1234.565), {}},
        {"1e3", "1000", 1000, 1000, fmt::Money::fromCents(100000), {}},
        {"NULL", "", 0, 0, {}, {}},
        {"'Çağrı'", "Çağrı", 0, 0, {}, {}},
        {"Cast('2008-03-05 10:11:12' as datetime)", "05.03.2008", 0, 0, {}, QDate(2008, 3, 5)},
        {"Cast('2008-03-05' as date)", "05.03.2008", 0, 0, {}, QDate(2008, 3, 5)},
    };
    QStringList expressions;
    for (const Case& c : cases)
        expressions << QString::fromUtf8(c.expression);
    const db::ResultSet r = admin().select(QStringLiteral("Select ") + expressions.join(QLatin1Char(',')));
    ASSERT_EQ(r.rowCount(), 1);
    ASSERT_EQ(r.columnCount(), int(std::size(cases)));
    for (int i = 0; i < r.columnCount(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(r.text(0, i), c.text) << c.expression;
        EXPECT_EQ(r.integer(0, i), c.integer) << c.expression;
        EXPECT_DOUBLE_EQ(r.real(0, i), c.real) << c.expression;
        EXPECT_EQ(r.money(0, i), c.money) << c.expression;
        EXPECT_EQ(r.date(0, i), c.date) << c.expression;
        EXPECT_EQ(r.isNull(0, i), QByteArray(c.expression) == "NULL") << c.expression;
    }
    EXPECT_EQ(r.dateTime(0, 8), QDateTime(QDate(2008, 3, 5), QTime(10, 11, 12)));
    EXPECT_EQ(r.value(0, 0), QVariant(qint64(12)));
    EXPECT_EQ(r.value(0, 3), QVariant(12.345));
    EXPECT_FALSE(r.value(0, 6).isValid());
    EXPECT_EQ(r.value(0, 7), QVariant(QStringLiteral("Çağrı")));
}

// Rows keep their own values: every row and column of a larger result
// reads back what was selected, NULLs in place.
TEST_F(ResultSetTest, RowsOfALargerResultKeepTheirValues)
{
    admin().exec(QStringLiteral("Create temporary table R (K integer, T varchar(20), A double)"));
    admin().exec(QStringLiteral("Insert into R Select seq, If(seq % 3 = 0, NULL, Concat('satır ', seq)), seq / 4 "
                                "from seq_1_to_5000"));
    const db::ResultSet r = admin().select(QStringLiteral("Select K, T, A from R order by K"));
    ASSERT_EQ(r.rowCount(), 5000);
    for (int i = 0; i < r.rowCount(); ++i) {
        const int k = i + 1;
        ASSERT_EQ(r.integer(i, 0), k);
        ASSERT_EQ(r.isNull(i, 1), k % 3 == 0) << k;
        ASSERT_EQ(r.text(i, 1), k % 3 == 0 ? QString() : QStringLiteral("satır %1").arg(k)) << k;
        ASSERT_EQ(r.money(i, 2), fmt::Money::fromCents(k * 25)) << k;
    }
    admin().exec(QStringLiteral("Drop temporary table R"));
}

} // namespace
