/*
 * Sends each message, error and question through one replaceable backend pointer, which starts at
 * the real message boxes. A call first checks that this thread holds no lock row, then hands kind,
 * text and caption to the backend in place. A script object puts itself into that pointer when
 * constructed and puts back the one it found when destroyed, so nested scripts must end in the
 * reverse order of their creation.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/FocusReturn.h"
#include "platform/ui/LockedWait.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

// Real boxes; the keyboard goes back where it was when a box closes.
class BoxBackend : public Dialogs::Backend {
public:
    bool show(Dialogs::Kind kind, const QString& text, const QString& caption) override
    {
        // Declared before the box opens, so its destructor runs after the box has closed, on
        // whichever return is taken.
        const FocusReturn back;
        QWidget* parent = QApplication::activeWindow();
        const QString title = caption.isEmpty() ? QApplication::applicationName() : caption;
        switch (kind) {
        case Dialogs::Kind::Message:
            QMessageBox::information(parent, title, text);
            return true;
        case Dialogs::Kind::Error:
            QMessageBox::critical(parent, title, text);
            return true;
        case Dialogs::Kind::Question:
            // No is the default button, so a stray Enter does not confirm; a result other than Yes
            // counts as false.
            return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
        }
        return false;
    }
};

BoxBackend g_boxes;
Dialogs::Backend* g_backend = &g_boxes;

} // namespace

// Null selects the real boxes, so the pointer is never null and the calls below use it unchecked.
// The backend is not owned here and must outlive its use.
void Dialogs::setBackend(Backend* backend) { g_backend = backend ? backend : &g_boxes; }

void Dialogs::message(const QString& text, const QString& caption)
{
    checkNoLockHeld(QStringLiteral("message: ") + text);
    g_backend->show(Kind::Message, text, caption);
}

void Dialogs::error(const QString& text, const QString& caption)
{
    checkNoLockHeld(QStringLiteral("error: ") + text);
    g_backend->show(Kind::Error, text, caption);
}

bool Dialogs::question(const QString& text, const QString& caption)
{
    checkNoLockHeld(QStringLiteral("question: ") + text);
    return g_backend->show(Kind::Question, text, caption);
}

ScriptedDialogs::ScriptedDialogs() : m_previous(g_backend) { Dialogs::setBackend(this); }

ScriptedDialogs::~ScriptedDialogs() { Dialogs::setBackend(m_previous == this ? nullptr : m_previous); }

bool ScriptedDialogs::show(Dialogs::Kind kind, const QString& text, const QString& caption)
{
    // Recorded before an answer is looked up, so a question that finds the queue empty still
    // appears in texts().
    m_shown.append({kind, text, caption});
    if (kind != Dialogs::Kind::Question)
        return true;
    if (m_answers.isEmpty())
        return false;
    // Taken off the queue before meanwhile runs, so a question raised inside meanwhile gets the
    // next answer, not this one again.
    const Answer answer = m_answers.dequeue();
    if (answer.meanwhile)
        answer.meanwhile();
    return answer.yes;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList list;
    for (const Shown& s : m_shown)
        list << s.text;
    return list;
}

QStringList ScriptedDialogs::errors() const
{
    QStringList list;
    for (const Shown& s : m_shown)
        if (s.kind == Dialogs::Kind::Error)
            list << s.text;
    return list;
}

} // namespace ui
