#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace ui {

// The forms of a program by class name. Menus open their items through
// here, so a form built later is wired by one line of the program's form
// table; an item whose form is not built yet opens nothing.
class FormRegistry {
public:
    using Factory = std::function<std::unique_ptr<QDialog>(QWidget* parent)>;

    static void add(const QString& className, Factory factory);
    static void remove(const QString& className);
    // The classes with a form, sorted; and one of them built, not shown
    // (nothing when the class has no form).
    static QStringList classNames();
    static std::unique_ptr<QDialog> create(const QString& className, QWidget* parent = nullptr);

    // Creates the form, shows it modally and frees it. `handOver` sets what
    // the opener hands to the form; it runs only when the form is built,
    // so an item without its form leaves the program state as it was.
    // False when no form of that class is built.
    static bool open(const QString& className, QWidget* parent = nullptr, const std::function<void()>& handOver = {});
};

// The factory of a form class constructed from its parent.
template <class Form>
std::unique_ptr<QDialog> makeForm(QWidget* parent)
{
    return std::make_unique<Form>(parent);
}

} // namespace ui
