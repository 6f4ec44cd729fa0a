#pragma once

#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui {

// Every message box and Yes/No question of the programs goes through here,
// so that tests can answer them and read what was shown.
class Dialogs {
public:
    enum class Kind { Message, Error, Question };

    static void message(const QString& text, const QString& caption = {});
    static void error(const QString& text, const QString& caption = {});
    // True for Yes.
    static bool question(const QString& text, const QString& caption = {});

    // What stands behind the calls: real boxes, or a test's script.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual bool show(Kind kind, const QString& text, const QString& caption) = 0;
    };
    static void setBackend(Backend* backend);
};

// A test's stand-in: records every text shown and answers questions from a
// queue (No when the queue is empty). Installs itself while it lives.
class ScriptedDialogs : public Dialogs::Backend {
public:
    struct Shown {
        Dialogs::Kind kind;
        QString text;
        QString caption;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // The answer to the next question not yet answered. `meanwhile`, when
    // given, runs while that question is open, before it is answered: what
    // another terminal does while the user reads the box.
    void answer(bool yes, std::function<void()> meanwhile = {}) { m_answers.enqueue({yes, std::move(meanwhile)}); }
    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    QStringList errors() const;
    void clear() { m_shown.clear(); }

    bool show(Dialogs::Kind kind, const QString& text, const QString& caption) override;

private:
    struct Answer {
        bool yes;
        std::function<void()> meanwhile;
    };
    QList<Shown> m_shown;
    QQueue<Answer> m_answers;
    Dialogs::Backend* m_previous;
};

} // namespace ui
