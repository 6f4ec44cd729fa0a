/*
 * Shows a waiting line and holds back user input while a save waits. began() shows the line,
 * filters the events of the whole application and sets a wait cursor; each stillWaiting() call
 * runs a short event loop, so that windows paint and Esc or the button is noticed; ended() undoes
 * what began() set up. Giving up sets a flag, which stillWaiting() reports as false. Off the GUI
 * thread no window is touched and the wait is a plain sleep.
 */
#include "platform/ui/LongRunNotice.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QThread>
#include <QTimer>

namespace ui {

namespace {

// Esc may arrive as an override request, a key press or a shortcut, depending on what is bound to
// it, so all three are checked.
bool isEscape(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
    case QEvent::Shortcut: return static_cast<const QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape);
    default: return false;
    }
}

// What a user does to a window; painting, timers and the rest go on.
bool isInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
    }
}

} // namespace

LongRunNotice::LongRunNotice() = default;

// The line has no parent widget to free it; the guarded pointer is null if it was never built or
// is already gone.
LongRunNotice::~LongRunNotice() { delete m_line; }

bool LongRunNotice::onGuiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

QFrame* LongRunNotice::line() const { return m_waiting ? m_line.data() : nullptr; }

void LongRunNotice::began()
{
    if (!onGuiThread())
        return;
    // Built at the first wait and reused; later waits only refit, place and show it.
    if (!m_line) {
        m_line = new QFrame;
        m_line->setWindowFlags(Qt::ToolTip | Qt::WindowStaysOnTopHint);
        m_line->setStyleSheet(QStringLiteral("QFrame { background: #ffffe0; border: 1px solid #808080; }"));
        auto* layout = new QHBoxLayout(m_line);
        layout->setContentsMargins(8, 4, 4, 4);
        auto* text = new QLabel(QStringLiteral("Başka bir terminalde firmanın uzun süren bir işlemi çalışıyor; kayıt, o "
                                               "işlem bitince yapılacak. Lütfen bekleyiniz ....  "));
        text->setObjectName(QStringLiteral("text"));
        text->setStyleSheet(QStringLiteral("border: none;"));
        auto* cancel = new QPushButton(QStringLiteral("Vazgeç (Esc)"));
        cancel->setObjectName(QStringLiteral("cancel"));
        // A click on the button must not take the keyboard focus from the field the user was in.
        cancel->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(text);
        layout->addWidget(cancel);
        connect(cancel, &QPushButton::clicked, this, &LongRunNotice::giveUp);
    }
    m_line->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        m_line->move(area.center().x() - m_line->width() / 2, area.top() + 8);
    }
    m_waiting = true;
    // Cleared for each wait, else a save given up earlier would end the next one at once.
    m_gaveUp = false;
    m_line->show();
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

bool LongRunNotice::stillWaiting(int milliseconds)
{
    if (!onGuiThread()) {
        QThread::msleep(milliseconds);
        return true;
    }
    QEventLoop loop;
    m_loop = &loop;
    // The loop is also the timer's context, so a timer still pending when giveUp() ends the loop
    // early is dropped with it.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // If the user gave up between two calls, no loop would be there to quit; skipping it returns
    // false without a further wait.
    if (!m_gaveUp)
        loop.exec();
    m_loop = nullptr;
    return !m_gaveUp;
}

void LongRunNotice::ended()
{
    // The exchange makes a repeated call do nothing: override cursors form a stack, and a second
    // restore would take off one set elsewhere.
    if (!onGuiThread() || !std::exchange(m_waiting, false))
        return;
    qApp->removeEventFilter(this);
    m_line->hide();
    QApplication::restoreOverrideCursor();
}

void LongRunNotice::giveUp()
{
    m_gaveUp = true;
    if (m_loop)
        m_loop->quit();
}

bool LongRunNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (!isInput(event))
        return false;
    if (isEscape(event)) {
        giveUp();
        event->accept();
        return true;
    }
    // The line's own button is pressed by mouse; a window's own handling
    // passes on to its widgets, which are filtered one by one.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget && m_line && (widget == m_line || m_line->isAncestorOf(widget)))
        return false;
    // Stopping the event at the window would also keep clicks from the line's own button.
    if (!widget && watched->isWindowType() && event->type() != QEvent::Shortcut)
        return false;
    // An accepted override tells Qt not to try the key as a shortcut; it then comes as a plain key
    // press, which this filter stops in turn.
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    return true;
}

} // namespace ui
