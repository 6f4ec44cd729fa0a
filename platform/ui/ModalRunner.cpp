#include "platform/ui/ModalRunner.h"

#include "platform/ui/FocusReturn.h"
#include "platform/ui/LockedWait.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>

namespace ui {

namespace {
ModalScripts* g_scripts = nullptr;

// The room a window manager's frame takes around a window: that of the
// window it opens over, else of any framed window shown, else a title bar.
QMargins frameRoom(const QWidget& form)
{
    QList<QWindow*> windows;
    if (const QWidget* parent = form.parentWidget(); parent && parent->window()->windowHandle())
        windows << parent->window()->windowHandle();
    windows << QGuiApplication::topLevelWindows();
    for (const QWindow* w : windows)
        if (w != form.windowHandle() && w->isVisible() && !w->frameMargins().isNull())
            return w->frameMargins();
    return QMargins(0, form.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &form), 0, 0);
}

// Fits the shown form to the screen and places it, before the window system
// maps it. The size is the one the form asked for, or without one its
// layout's for what its show handler left shown; at least as wide as the
// caption; never larger than the screen. It is centred on the window it
// opens over (or the screen) with its frame, title bar first, on the screen.
void fitAndPlace(QDialog& form, QSize asked)
{
    if (!form.isVisible() || (form.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QWidget* over = form.parentWidget() && form.parentWidget()->window()->isVisible()
        ? form.parentWidget()->window()
        : nullptr;
    const QScreen* screen = over ? over->screen() : form.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect room = screen->availableGeometry().marginsRemoved(frameRoom(form));
    if (form.layout()) {
        form.layout()->activate();
        if (!asked.isValid())
            asked = form.sizeHint();
    }
    if (asked.isValid()) {
        QFont title = form.font();
        title.setBold(true);
        const int buttons = 4 * form.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &form);
        asked.setWidth(std::max(asked.width(), QFontMetrics(title).horizontalAdvance(form.windowTitle()) + buttons));
        form.resize(asked.boundedTo(room.size()));
    }
    QRect place(QPoint(), form.size());
    place.moveCenter(over ? over->geometry().center() : room.center());
    place.moveRight(std::min(place.right(), room.right()));
    place.moveBottom(std::min(place.bottom(), room.bottom()));
    place.moveLeft(std::max(place.left(), room.left()));
    place.moveTop(std::max(place.top(), room.top()));
    form.setGeometry(place);
}

// Runs the form's own show handler, which may hide panels, then fits and
// places the form while it is shown but not yet on the screen.
class ShownFitting : public QObject {
public:
    explicit ShownFitting(QDialog& form)
        : m_form(form), m_asked(form.testAttribute(Qt::WA_Resized) ? form.size() : QSize())
    {
        form.installEventFilter(this);
    }
    ~ShownFitting() override { m_form.removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_form || event->type() != QEvent::Show || event->spontaneous())
            return false;
        m_form.removeEventFilter(this);
        QCoreApplication::sendEvent(&m_form, event);
        fitAndPlace(m_form, m_asked);
        return true;
    }

private:
    QDialog& m_form;
    QSize m_asked;
};

void showFitted(QDialog& form)
{
    const ShownFitting fitting(form);
    form.show();
}
} // namespace

int runModal(QDialog& form)
{
    checkNoLockHeld(QStringLiteral("form: ") + QString::fromLatin1(form.metaObject()->className()));
    if (g_scripts)
        return g_scripts->run(form);
    const FocusReturn back;
    // Shown modal before the loop, so that it is fitted and placed once shown.
    form.setAttribute(Qt::WA_ShowModal, true);
    showFitted(form);
    return form.exec();
}

ModalScripts::ModalScripts() : m_previous(g_scripts) { g_scripts = this; }

ModalScripts::~ModalScripts() { g_scripts = m_previous; }

void ModalScripts::on(const QString& className, Script script) { m_scripts[className].append(std::move(script)); }

int ModalScripts::run(QDialog& form)
{
    const QString name = QString::fromLatin1(form.metaObject()->className()).section(QLatin1String("::"), -1);
    m_shown << name;
    form.setResult(QDialog::Rejected);
    showFitted(form);
    QApplication::processEvents();
    auto it = m_scripts.find(name);
    if (it != m_scripts.end() && !it->isEmpty()) {
        const Script script = it->takeFirst();
        if (form.isVisible())
            script(form);
    } else {
        m_unscripted << name;
    }
    if (form.isVisible())
        form.done(form.result());
    return form.result();
}

} // namespace ui
