#pragma once

#include <QSignalSpy>
#include <QString>
#include <QWebEngineView>
#include <functional>

namespace web_wait {

// Runs the step and waits (up to half seconds times `waits`) until the view
// has finished loading the address. Header-only: only tests that link the
// browser include it.
inline bool reaches(QWebEngineView* view, const std::function<void()>& step, const QString& address, int waits = 60)
{
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    step();
    for (int i = 0; i < waits && !(loaded.size() > 0 && view->url().toString() == address); ++i)
        loaded.wait(500);
    return loaded.size() > 0 && view->url().toString() == address;
}

} // namespace web_wait
