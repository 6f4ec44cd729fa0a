#include "platform/ui/ProgressLine.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// While batch work runs the line shows its caption, "n / total" and the
// item of each step; before and after, it is hidden.
TEST(ProgressLine, ShowsEachStepWhileTheWorkRuns)
{
    QWidget window;
    auto* line = new ui::ProgressLine(&window, "line", QStringLiteral("  Okunan :   "));
    window.show();
    EXPECT_FALSE(line->isVisible());
    QStringList seen;
    line->run([&](const sys::Progress& progress) {
        for (int n = 1; n <= 3; ++n) {
            progress(n, 3, QStringLiteral("TL.%1").arg(n));
            seen << line->text();
            EXPECT_TRUE(line->isVisible());
        }
    });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("  Okunan :   1 / 3   TL.1"), QStringLiteral("  Okunan :   2 / 3   TL.2"),
                                 QStringLiteral("  Okunan :   3 / 3   TL.3")}));
    EXPECT_FALSE(line->isVisible());
}

// Work stopped by an error does not leave a stale line on the form.
TEST(ProgressLine, IsHiddenAgainWhenTheWorkFails)
{
    QWidget window;
    auto* line = new ui::ProgressLine(&window, "line");
    window.show();
    EXPECT_THROW(line->run([](const sys::Progress& progress) {
        progress(1, 2, QStringLiteral("bir"));
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("1 / 2   bir"));
}

} // namespace
