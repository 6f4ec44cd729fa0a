/*
 * Drives a browser view from a form's address field and buttons. Opening and the home button both
 * pass through goHome and then open, where text becomes a URL or is dropped. The widgets are only
 * borrowed, so they must outlive the navigator.
 */
#include "platform/web/WebNavigator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace web {

QUrl address(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QUrl() : QUrl::fromUserInput(trimmed);
}

WebNavigator::WebNavigator(QLineEdit* address, QPushButton* back, QPushButton* forward, QWebEngineView* view)
    : m_address(address), m_back(back), m_forward(forward), m_view(view)
{
}

void WebNavigator::start(bool free, QString& home)
{
    m_address->setReadOnly(!free);
    // Read before goHome loads anything, while the view still has the page it came with.
    if (free)
        home = m_view->url().toString();
    goHome(home);
}

void WebNavigator::goHome(const QString& home)
{
    m_address->setText(home);
    open(home);
}

void WebNavigator::open(const QString& text)
{
    const QUrl url = address(text);
    if (url.isValid())
        m_view->setUrl(url);
}

void WebNavigator::back()
{
    if (m_view->history()->canGoBack()) {
        m_view->back();
        return;
    }
    // Reached only at the start of the history; a step that succeeds leaves both buttons as they
    // are.
    m_back->setEnabled(false);
    m_forward->setEnabled(true);
}

void WebNavigator::forward()
{
    if (m_view->history()->canGoForward()) {
        m_view->forward();
        return;
    }
    m_back->setEnabled(true);
    m_forward->setEnabled(false);
}

} // namespace web
