/*
 * Keeps a table from class name to factory and builds forms from it, either handed to the caller
 * or run modally and freed on return.
 */
#include "platform/ui/FormRegistry.h"

#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QHash>

namespace ui {

namespace {
QHash<QString, FormRegistry::Factory>& factories()
{
    // Built on first use, so add() also works from static initialisers of other files, whatever
    // their order.
    static QHash<QString, FormRegistry::Factory> table;
    return table;
}
} // namespace

// A second add under the same name replaces the earlier factory.
void FormRegistry::add(const QString& className, Factory factory) { factories().insert(className, std::move(factory)); }

void FormRegistry::remove(const QString& className) { factories().remove(className); }

QStringList FormRegistry::classNames()
{
    QStringList names = factories().keys();
    names.sort();
    return names;
}

std::unique_ptr<QDialog> FormRegistry::create(const QString& className, QWidget* parent)
{
    const auto it = factories().constFind(className);
    return it == factories().constEnd() ? nullptr : (*it)(parent);
}

bool FormRegistry::open(const QString& className, QWidget* parent, const std::function<void()>& handOver)
{
    if (!factories().contains(className))
        return false;
    // Must come before create(), so that the form's constructor already sees what was handed over.
    if (handOver)
        handOver();
    const std::unique_ptr<QDialog> form = create(className, parent);
    runModal(*form);
    return true;
}

} // namespace ui
