#pragma once

#include <functional>
#include <utility>

namespace ui {

// The handler boundary: a database refusal inside a handler is shown with
// its Turkish message and the form stays open, as the framework did; so is
// a typed text that is not a number. Any other fault (memory run out, a
// library's exception) is shown in Turkish too: it never ends the program.
// Returns false when the handler was stopped by an error.
bool runGuarded(const std::function<void()>& handler);

// Wraps a member handler for connect(): guard(this, &TF4X::KAYDETClick).
template <class Form, class... Args>
auto guard(Form* form, void (Form::*handler)(Args...))
{
    return [form, handler](Args... args) { runGuarded([&] { (form->*handler)(std::forward<Args>(args)...); }); };
}

} // namespace ui
