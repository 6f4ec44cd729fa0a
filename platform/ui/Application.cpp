/*
 * Sets up what the whole program shares: the heap settings, Qt's Turkish texts and the notice for
 * long database runs. Every event passes through notify, which calls Qt's own delivery inside
 * runGuarded.
 */
#include "platform/ui/Application.h"

#include "platform/db/LongRun.h"
#include "platform/sys/MemoryUse.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QLibraryInfo>
#include <cstdio>
#include <QTranslator>

namespace ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    sys::keepFreedMemory();
    // Qt's own texts (the buttons of message boxes, "Evet", "Hayır",
    // "Tamam", and its standard dialogs) in Turkish.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
    db::LongRun::setWait(&m_longRunNotice);
}

// LongRun holds a pointer to the member m_longRunNotice, so it is cleared here, before the members
// are destroyed.
Application::~Application() { db::LongRun::setWait(nullptr); }

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the handler throws, so the event then counts as not handled.
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

int Application::cannotStart(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    Dialogs::error(message);
    return 1;
}

} // namespace ui
