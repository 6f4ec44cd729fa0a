/*
 * Shows batch progress as label text: step() sets each text, and RepaintThrottle decides which of
 * them are painted at once.
 */
#include "platform/ui/ProgressLine.h"

#include <QScopeGuard>

namespace ui {

void RepaintThrottle::repaint(QWidget* widget)
{
    if (!due())
        return;
    widget->repaint();
    // Started after the paint, so a slow paint does not use up the interval before the next one.
    m_last.start();
}

ProgressLine::ProgressLine(QWidget* parent, const char* name, QString caption)
    : QLabel(parent), m_caption(std::move(caption))
{
    setObjectName(QString::fromLatin1(name));
    hide();
}

void ProgressLine::step(int done, int total, const QString& item)
{
    // Caption and item are joined outside arg(), so a "%1" in them stays plain text.
    setText(m_caption + QStringLiteral("%1 / %2   ").arg(done).arg(total) + item);
    m_paint.repaint(this);
}

void ProgressLine::run(const std::function<void(const sys::Progress&)>& work)
{
    clear();
    show();
    // Otherwise a run begun within 250 ms of the last paint would show its first step late.
    m_paint.restart();
    const auto hidden = qScopeGuard([this] { hide(); });
    work([this](int done, int total, const QString& item) { step(done, total, item); });
}

} // namespace ui
