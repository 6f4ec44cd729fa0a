#include "platform/ui/ProgressLine.h"

#include <QScopeGuard>

namespace ui {

ProgressLine::ProgressLine(QWidget* parent, const char* name, QString caption)
    : QLabel(parent), m_caption(std::move(caption))
{
    setObjectName(QString::fromLatin1(name));
    hide();
}

void ProgressLine::step(int done, int total, const QString& item)
{
    setText(m_caption + QStringLiteral("%1 / %2   ").arg(done).arg(total) + item);
    repaint();
}

void ProgressLine::run(const std::function<void(const sys::Progress&)>& work)
{
    clear();
    show();
    const auto hidden = qScopeGuard([this] { hide(); });
    work([this](int done, int total, const QString& item) { step(done, total, item); });
}

} // namespace ui
