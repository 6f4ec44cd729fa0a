#include "platform/format/XmlText.h"

#include <gtest/gtest.h>

namespace {

// The four markup characters are escaped; of the control characters only
// tab, line feed and carriage return stay; a lone surrogate and the two
// non-characters are left out, while a pair (a character above the
// basic plane) stays whole.
TEST(XmlText, EscapesMarkupAndLeavesOutWhatXmlDoesNotAllow)
{
    QString controls;
    for (char16_t c = 0x01; c <= 0x1F; ++c)
        controls += QChar(c);
    const struct {
        QString value, expected;
    } cases[] = {
        {QStringLiteral("Ak & \"Şef\" <A>"), QStringLiteral("Ak &amp; &quot;Şef&quot; &lt;A&gt;")},
        {QStringLiteral("A") + controls + QStringLiteral("B"), QStringLiteral("A\t\n\rB")},
        {QStringLiteral("A") + QChar(0) + QChar(0x7F) + QChar(0x85) + QStringLiteral("B"),
         QStringLiteral("A") + QChar(0x7F) + QChar(0x85) + QStringLiteral("B")},
        {QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B") + QChar(0xDC00), QStringLiteral("AB")},
        {QStringLiteral("A") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("B"), QStringLiteral("AB")},
        {QStringLiteral("A\U0001F600B"), QStringLiteral("A\U0001F600B")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fmt::xmlText(c.value), c.expected) << c.value.toStdString();
}

} // namespace
