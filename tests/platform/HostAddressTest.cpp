#include "platform/sys/HostAddress.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The address is shown on screens and written into records as text; it is
// either empty (no address) or exactly four numbers 0-255 with no padding.
TEST(HostAddress, IsEmptyOrFourNumbersUpTo255)
{
    const QString text = sys::hostIPv4();
    if (text.isEmpty())
        return;
    static const QRegularExpression form(QStringLiteral("^(0|[1-9][0-9]{0,2})\\.(0|[1-9][0-9]{0,2})\\.(0|[1-9][0-9]{0,2})\\.(0|[1-9][0-9]{0,2})$"));
    const QRegularExpressionMatch m = form.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    for (int i = 1; i <= 4; ++i)
        EXPECT_LE(m.captured(i).toInt(), 255) << text.toStdString();
}

// Asking twice gives the same answer: the first address is taken, not any.
TEST(HostAddress, SameAnswerEachTime)
{
    EXPECT_EQ(sys::hostIPv4().toStdString(), sys::hostIPv4().toStdString());
}

} // namespace
