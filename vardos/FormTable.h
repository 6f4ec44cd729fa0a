#pragma once

namespace vardos {

// Puts every built form of the program into the form registry, by the
// class name the menus open.
void registerForms();

} // namespace vardos
