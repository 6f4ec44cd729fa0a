#include "platform/ui/ModalRunner.h"

#include "platform/ui/FocusReturn.h"
#include "platform/ui/LockedWait.h"

#include <QApplication>
#include <QDialog>

namespace ui {

namespace {
ModalScripts* g_scripts = nullptr;
}

int runModal(QDialog& form)
{
    checkNoLockHeld(QStringLiteral("form: ") + QString::fromLatin1(form.metaObject()->className()));
    if (g_scripts)
        return g_scripts->run(form);
    const FocusReturn back;
    return form.exec();
}

ModalScripts::ModalScripts() : m_previous(g_scripts) { g_scripts = this; }

ModalScripts::~ModalScripts() { g_scripts = m_previous; }

void ModalScripts::on(const QString& className, Script script) { m_scripts[className].append(std::move(script)); }

int ModalScripts::run(QDialog& form)
{
    const QString name = QString::fromLatin1(form.metaObject()->className()).section(QLatin1String("::"), -1);
    m_shown << name;
    form.setResult(QDialog::Rejected);
    form.show();
    QApplication::processEvents();
    auto it = m_scripts.find(name);
    if (it != m_scripts.end() && !it->isEmpty()) {
        const Script script = it->takeFirst();
        if (form.isVisible())
            script(form);
    } else {
        m_unscripted << name;
    }
    if (form.isVisible())
        form.done(form.result());
    return form.result();
}

} // namespace ui
