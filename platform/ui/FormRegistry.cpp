#include "platform/ui/FormRegistry.h"

#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QHash>

namespace ui {

namespace {
QHash<QString, FormRegistry::Factory>& factories()
{
    static QHash<QString, FormRegistry::Factory> table;
    return table;
}
} // namespace

void FormRegistry::add(const QString& className, Factory factory) { factories().insert(className, std::move(factory)); }

void FormRegistry::remove(const QString& className) { factories().remove(className); }

bool FormRegistry::open(const QString& className, QWidget* parent, const std::function<void()>& handOver)
{
    const auto it = factories().constFind(className);
    if (it == factories().constEnd())
        return false;
    if (handOver)
        handOver();
    const std::unique_ptr<QDialog> form = (*it)(parent);
    runModal(*form);
    return true;
}

} // namespace ui
