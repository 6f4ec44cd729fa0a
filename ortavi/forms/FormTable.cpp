#include "ortavi/forms/FormTable.h"

#include "ortavi/forms/TFEVTAN8.h"
#include "ortavi/forms/TFEVWEB.h"
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

namespace ortavi {

namespace {

using Factory = std::function<std::unique_ptr<QDialog>(QWidget*)>;

template <class Form>
std::unique_ptr<QDialog> make(QWidget* parent)
{
    return std::make_unique<Form>(parent);
}

// Every form the menus open, by class name: one line a form.
const QHash<QString, Factory>& forms()
{
    static const QHash<QString, Factory> table{
        {QStringLiteral("TFEVTAN8"), make<TFEVTAN8>},
        {QStringLiteral("TFEVWEB"), make<TFEVWEB>},
    };
    return table;
}

} // namespace

bool openForm(const QString& className, QWidget* parent)
{
    const auto it = forms().find(className);
    if (it == forms().end())
        return false;
    const std::unique_ptr<QDialog> form = (*it)(parent);
    ui::runModal(*form);
    return true;
}

} // namespace ortavi
