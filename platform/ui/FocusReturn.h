#pragma once

#include <QPointer>

class QWidget;

namespace ui {

// While it lives, a message box or a modal form may be shown; when it ends,
// the widget that had the keyboard before takes it back, its window made
// active again. A closed modal window does not always hand the keyboard
// back: without a window manager that activates the window below, that
// window stays inactive, and its keys reach a widget only as long as the
// widget recorded as its focus lives (the next grid cell editor closed
// leaves them nowhere). A handler that moves the focus afterwards still
// decides where it ends.
class FocusReturn {
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_widget;
};

} // namespace ui
