#pragma once

namespace ortavi {

// Registers every form the menus open with the form registry, by class
// name: one line a form. A menu item whose form is not built yet opens
// nothing.
void registerForms();

} // namespace ortavi
