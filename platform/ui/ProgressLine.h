#pragma once

#include "platform/sys/Progress.h"

#include <QElapsedTimer>
#include <QLabel>

namespace ui {

// Paints a widget at once while batch work holds the event loop, but at
// most a few times a second: a run that reports every row would otherwise
// spend its time painting. A text set in between is painted by the next
// paint that is due, or when the run returns to the event loop.
class RepaintThrottle {
public:
    static constexpr int IntervalMs = 250;

    void repaint(QWidget* widget);
    // Whether a repaint now would paint: a caller whose text costs something
    // to make may leave it unmade until then.
    bool due() const { return !m_last.isValid() || m_last.elapsed() >= IntervalMs; }
    // The next repaint paints at once.
    void restart() { m_last.invalidate(); }

private:
    QElapsedTimer m_last;
};

// A line that tells how far a batch run is: its caption, "n / total" and the
// current item. The programs do batch work on their one thread, so steps
// are painted as they come (throttled); otherwise the screen would stand
// still until the end. Hidden while no run is going.
class ProgressLine : public QLabel {
public:
    ProgressLine(QWidget* parent, const char* name, QString caption = {});

    // Shows one step.
    void step(int done, int total, const QString& item);

    // Runs batch work with this line as its progress: the line shows while
    // the work runs and is hidden after it, also when the work throws.
    void run(const std::function<void(const sys::Progress& progress)>& work);

private:
    QString m_caption;
    RepaintThrottle m_paint;
};

} // namespace ui
