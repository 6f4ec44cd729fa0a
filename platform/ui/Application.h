#pragma once

#include <QApplication>

namespace ui {

// The application object: a database refusal that escapes an event handler
// is shown in an error box instead of ending the program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
