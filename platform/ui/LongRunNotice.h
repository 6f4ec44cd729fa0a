#pragma once

#include "platform/db/LongRun.h"

#include <QObject>
#include <QPointer>

class QEventLoop;
class QFrame;

namespace ui {

// While a save waits on for another terminal's long run (db::LongRun), a
// line at the top of the screen says so, with a button that gives up the
// save, as Esc does. The windows go on painting meanwhile but take no
// other input, so nothing starts a second save under the waiting one. Set
// by the application object of both programs; a save on a thread of its
// own has no window to show it by and only waits.
class LongRunNotice : public QObject, public db::LongRunWait {
public:
    LongRunNotice();
    ~LongRunNotice() override;

    // The wait, as db::LongRun tells it.
    void began() override;
    bool stillWaiting(int milliseconds) override;
    void ended() override;

    // The line while it is shown, else none.
    QFrame* line() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveUp();
    static bool onGuiThread();

    QPointer<QFrame> m_line;
    QEventLoop* m_loop = nullptr;
    bool m_waiting = false;
    bool m_gaveUp = false;
};

} // namespace ui
