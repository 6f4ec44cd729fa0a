#include "platform/ui/ProgressLine.h"

#include <QElapsedTimer>
#include <QTest>
#include <QEvent>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Counts the paint events a widget receives.
class Paints : public QObject {
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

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

// A run that reports every row is painted at its first step and then at
// most a few times a second, however many steps come; the text is always
// the last step's, and a step after a pause is painted at once.
TEST(ProgressLine, RepaintsAtMostAFewTimesASecond)
{
    QWidget window;
    auto* line = new ui::ProgressLine(&window, "line");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Paints paints(line);
    line->run([&](const sys::Progress& progress) {
        QElapsedTimer clock;
        clock.start();
        progress(1, 20000, QStringLiteral("ilk"));
        EXPECT_EQ(paints.count, 1);
        for (int n = 2; n <= 20000; ++n)
            progress(n, 20000, QStringLiteral("satır %1").arg(n));
        const qint64 elapsed = clock.elapsed();
        EXPECT_LE(paints.count, 1 + elapsed / ui::RepaintThrottle::IntervalMs + 1) << elapsed << " ms";
        EXPECT_EQ(line->text(), QStringLiteral("20000 / 20000   satır 20000"));

        const int before = paints.count;
        QThread::msleep(ui::RepaintThrottle::IntervalMs + 20);
        progress(1, 1, QStringLiteral("son"));
        EXPECT_EQ(paints.count, before + 1);
    });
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
