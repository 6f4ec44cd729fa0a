/*
 * Checks that a name admits one live holder at a time, even within a single process.
 */
#include "platform/sys/SingleCopy.h"

#include <gtest/gtest.h>

namespace {

TEST(SingleCopy, SecondCopyIsRefusedUntilFirstEnds)
{
    auto first = std::make_unique<sys::SingleCopy>(QStringLiteral("SingleCopyTest"));
    ASSERT_TRUE(first->acquired());
    EXPECT_FALSE(sys::SingleCopy(QStringLiteral("SingleCopyTest")).acquired());
    EXPECT_TRUE(sys::SingleCopy(QStringLiteral("OtherProgram")).acquired());
    // Destroying the object ends the first copy here; the process itself runs on.
    first.reset();
    EXPECT_TRUE(sys::SingleCopy(QStringLiteral("SingleCopyTest")).acquired());
}

} // namespace
