#include "platform/ui/ModalRunner.h"

#include "platform/ui/FocusReturn.h"
#include "platform/ui/LockedWait.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>

namespace ui {

namespace {
ModalScripts* g_scripts = nullptr;

// Shows the form at the size it asked for. At showing, its layout grows it
// to hold every panel, also those its show handler then hides (a page of
// two, a result view): it keeps the room of what shows, not of them all,
// and is not taller than the screen for panels nobody sees.
void showFitted(QDialog& form)
{
    const QSize asked = form.size();
    form.show();
    if (!form.layout() || (form.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    form.layout()->activate();
    form.resize(asked);
}
} // namespace

int runModal(QDialog& form)
{
    checkNoLockHeld(QStringLiteral("form: ") + QString::fromLatin1(form.metaObject()->className()));
    if (g_scripts)
        return g_scripts->run(form);
    const FocusReturn back;
    // Shown modal before the loop, so that the size is fitted once shown.
    form.setAttribute(Qt::WA_ShowModal, true);
    showFitted(form);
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
    showFitted(form);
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
