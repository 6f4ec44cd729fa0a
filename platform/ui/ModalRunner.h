#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace ui {

// Every modal form is shown through here. The opener creates the form,
// runs it and frees it; the result is QDialog::Accepted or Rejected.
int runModal(QDialog& form);

// A test's stand-in for the modal loop: for a form class it runs a script
// (fill fields, press keys, close) on the shown form instead of waiting for
// a person. A form without a script is closed at once and noted.
class ModalScripts {
public:
    using Script = std::function<void(QDialog&)>;

    ModalScripts();
    ~ModalScripts();

    // The script for the next showing of the class; several queue up.
    void on(const QString& className, Script script);
    // The classes shown so far, in order.
    const QStringList& shown() const { return m_shown; }
    const QStringList& unscripted() const { return m_unscripted; }

    int run(QDialog& form);

private:
    QHash<QString, QList<Script>> m_scripts;
    QStringList m_shown;
    QStringList m_unscripted;
    ModalScripts* m_previous;
};

} // namespace ui
