#include "platform/ui/Application.h"

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DbError& e) {
        Dialogs::error(e.message());
    }
    return false;
}

} // namespace ui
