#pragma once

#include <QApplication>

namespace ui {

// The application object: Qt's own texts in Turkish, and a database
// refusal that escapes an event handler shown in an error box instead of
// ending the program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
