#pragma once

#include <QString>

class QWidget;

namespace ortavi {

// Opens a form of the program by its class name: creates it, shows it
// modally and frees it. False, and nothing shown, for a form the program
// does not have yet.
bool openForm(const QString& className, QWidget* parent = nullptr);

} // namespace ortavi
