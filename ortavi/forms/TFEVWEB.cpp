#include "ortavi/forms/TFEVWEB.h"

#include "ortavi/core/ProgramState.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace ortavi {

TFEVWEB::TFEVWEB(QWidget* parent) : ui::FormBase(parent)
{
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    PANWEB = new QWidget(this);
    auto* bar = new QHBoxLayout(PANWEB);
    WEBCIK = new QPushButton(QStringLiteral("G E R İ"), PANWEB);
    ANASAYFA = new QPushButton(QStringLiteral("Ana Sayfa"), PANWEB);
    ONCEKI = new QPushButton(QStringLiteral("Önceki"), PANWEB);
    SONRAKI = new QPushButton(QStringLiteral("Sonraki"), PANWEB);
    UWEB = new QLineEdit(PANWEB);
    for (QWidget* w : {static_cast<QWidget*>(WEBCIK), static_cast<QWidget*>(ANASAYFA), static_cast<QWidget*>(ONCEKI),
                       static_cast<QWidget*>(SONRAKI)})
        bar->addWidget(w);
    bar->addWidget(UWEB, 1);
    WebBrowser1 = new QWebEngineView(this);
    layout->addWidget(PANWEB);
    layout->addWidget(WebBrowser1, 1);

    connect(WEBCIK, &QPushButton::clicked, this, &QDialog::reject);
    connect(ANASAYFA, &QPushButton::clicked, this, ui::guard(this, &TFEVWEB::ANASAYFAClick));
    connect(ONCEKI, &QPushButton::clicked, this, ui::guard(this, &TFEVWEB::ONCEKIClick));
    connect(SONRAKI, &QPushButton::clicked, this, ui::guard(this, &TFEVWEB::SONRAKIClick));
    UWEB->installEventFilter(this);
}

void TFEVWEB::navigate(const QString& address)
{
    if (!address.trimmed().isEmpty())
        WebBrowser1->setUrl(QUrl::fromUserInput(address.trimmed()));
}

void TFEVWEB::FormShow()
{
    ProgramState& s = state();
    setWindowTitle(QStringLiteral("frm : [ fevweb ]  ZEVRA  -  ") + s.PROGRAM_BASLIK
                   + QStringLiteral("  /   WEB  LİNKLERİ"));
    m_free = s.SERBEST_GEZINTI == 1;
    s.SERBEST_GEZINTI = 0;
    UWEB->setReadOnly(!m_free);
    if (m_free) {
        const QUrl where = WebBrowser1->url();
        s.WEB_ADRES = where.isEmpty() ? QString() : where.toString();
        UWEB->setText(s.WEB_ADRES);
        UWEB->setFocus();
    } else {
        UWEB->setText(s.WEB_ADRES);
    }
    navigate(UWEB->text());
}

void TFEVWEB::ANASAYFAClick()
{
    UWEB->setText(state().WEB_ADRES);
    navigate(UWEB->text());
}

void TFEVWEB::ONCEKIClick()
{
    if (WebBrowser1->history()->canGoBack()) {
        WebBrowser1->back();
        return;
    }
    ONCEKI->setEnabled(false);
    SONRAKI->setEnabled(true);
}

void TFEVWEB::SONRAKIClick()
{
    if (WebBrowser1->history()->canGoForward()) {
        WebBrowser1->forward();
        return;
    }
    ONCEKI->setEnabled(true);
    SONRAKI->setEnabled(false);
}

void TFEVWEB::UWEBKeyDown(int key)
{
    if (m_free && (key == ui::vk::Enter || key == ui::vk::Down))
        navigate(UWEB->text());
}

void TFEVWEB::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == ui::vk::Escape)
        reject();
}

bool TFEVWEB::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == UWEB && event->type() == QEvent::KeyPress) {
        const int key = ui::virtualKey(static_cast<QKeyEvent*>(event));
        ui::runGuarded([&] { UWEBKeyDown(key); });
    }
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace ortavi
