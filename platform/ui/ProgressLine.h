#pragma once

#include "platform/sys/Progress.h"

#include <QLabel>

namespace ui {

// A line that tells how far a batch run is: its caption, "n / total" and the
// current item. The programs do batch work on their one thread, so each step
// repaints at once; otherwise the screen would stand still until the end.
// Hidden while no run is going.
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
};

} // namespace ui
