#include "platform/ui/FormBase.h"

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"

#include <QKeyEvent>

namespace ui {

FormBase::FormBase(QWidget* parent) : QDialog(parent) {}

void FormBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { FormShow(); });
}

MainFormBase::MainFormBase(QWidget* parent) : QMainWindow(parent) {}

void MainFormBase::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { FormShow(); });
}

void FormBase::keyPressEvent(QKeyEvent* event)
{
    const int key = virtualKey(event);
    runGuarded([&] { FormKeyDown(key, event->modifiers()); });
}

} // namespace ui
