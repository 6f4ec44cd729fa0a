/*
 * Shows web pages under a bar with home, back and forward buttons and an address field. FormShow
 * takes the mode and the address from the shared ProgramState and starts the navigator, to which
 * the buttons and the address field then pass their requests. Typed addresses are opened only in
 * free mode; the home button reads its address anew at each click.
 */
#include "ortavi/forms/TFEVWEB.h"

#include "ortavi/core/ProgramState.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/Widgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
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
    UWEB = ui::field(PANWEB, "UWEB");
    for (QWidget* w : {static_cast<QWidget*>(WEBCIK), static_cast<QWidget*>(ANASAYFA), static_cast<QWidget*>(ONCEKI),
                       static_cast<QWidget*>(SONRAKI)})
        bar->addWidget(w);
    bar->addWidget(UWEB, 1);
    WebBrowser1 = new QWebEngineView(this);
    layout->addWidget(PANWEB);
    layout->addWidget(WebBrowser1, 1);
    // Created last, because it is given the address field, two of the buttons and the view, which
    // must exist by now.
    m_navigator = std::make_unique<web::WebNavigator>(UWEB, ONCEKI, SONRAKI, WebBrowser1);

    connect(WEBCIK, &QPushButton::clicked, this, &QDialog::reject);
    connect(ANASAYFA, &QPushButton::clicked, this, ui::guard(this, &TFEVWEB::ANASAYFAClick));
    connect(ONCEKI, &QPushButton::clicked, this, ui::guard(this, &TFEVWEB::ONCEKIClick));
    connect(SONRAKI, &QPushButton::clicked, this, ui::guard(this, &TFEVWEB::SONRAKIClick));
    UWEB->installEventFilter(this);
}

void TFEVWEB::FormShow()
{
    ProgramState& s = state();
    setWindowTitle(QStringLiteral("frm : [ fevweb ]  ZEVRA  -  ") + s.PROGRAM_BASLIK
                   + QStringLiteral("  /   WEB  LİNKLERİ"));
    m_free = s.SERBEST_GEZINTI == 1;
    // The request for free browsing holds for one showing: m_free keeps it, and the next showing
    // has a fixed address unless the flag is set again.
    s.SERBEST_GEZINTI = 0;
    m_navigator->start(m_free, s.WEB_ADRES);
    if (m_free)
        UWEB->setFocus();
}

void TFEVWEB::ANASAYFAClick() { m_navigator->goHome(state().WEB_ADRES); }

void TFEVWEB::ONCEKIClick() { m_navigator->back(); }

void TFEVWEB::SONRAKIClick() { m_navigator->forward(); }

void TFEVWEB::UWEBKeyDown(int key)
{
    // With a fixed address the key does nothing here, whatever the field contains.
    if (m_free && (key == ui::vk::Enter || key == ui::vk::Down))
        m_navigator->open(UWEB->text());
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
    // The key goes on even after UWEBKeyDown has used it, so the field still handles its normal
    // typing.
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace ortavi
