#include "platform/ui/FormBase.h"

#include "platform/sys/HostAddress.h"
#include "platform/sys/SingleCopy.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QTime>

namespace ui {

FormBase::FormBase(QWidget* parent) : QDialog(parent) {}

// A show handler stopped by an error (a read the server refused or could
// not answer) left the form half-built: once its message was seen the form
// closes, past the form's own leaving, and the next opening builds it anew.
void FormBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous() && !runGuarded([this] { FormShow(); }))
        QMetaObject::invokeMethod(this, [this] { QDialog::done(QDialog::Rejected); }, Qt::QueuedConnection);
}

MainFormBase::MainFormBase(QWidget* parent) : QMainWindow(parent) {}

MainFormBase::~MainFormBase() = default;

void MainFormBase::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { FormShow(); });
}

bool MainFormBase::takeSingleCopy(const QString& programName)
{
    m_singleCopy = std::make_unique<sys::SingleCopy>(programName);
    if (m_singleCopy->acquired())
        return true;
    Dialogs::message(QStringLiteral("Program şu an çalışmakta."));
    return false;
}

QString MainFormBase::hostAddressText()
{
    const QString address = sys::hostIPv4();
    return address.isEmpty() ? QStringLiteral("...") : QStringLiteral("Ip: ") + address;
}

void MainFormBase::showClock(QLabel* date, QLabel* time)
{
    date->setText(QDate::currentDate().toString(QStringLiteral("d/M/yyyy")));
    time->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    date->repaint();
    time->repaint();
}

void FormBase::keyPressEvent(QKeyEvent* event)
{
    const int key = virtualKey(event);
    runGuarded([&] { FormKeyDown(key, event->modifiers()); });
}

} // namespace ui
