#pragma once

#include "platform/ui/LongRunNotice.h"

#include <QApplication>

namespace ui {

// The application object: Qt's own texts in Turkish, and a fault that
// escapes an event handler (a database refusal, memory run out) shown in an
// error box as the handler boundary shows it, instead of ending the program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;
    bool notify(QObject* receiver, QEvent* event) override;

    // A start-up that cannot go on (its server cannot be reached): says why
    // once, in an error box and on standard error for a start from a shell,
    // and gives the exit code. The program ends there rather than work on
    // any other books.
    static int cannotStart(const QString& message);

private:
    LongRunNotice m_longRunNotice;
};

} // namespace ui
