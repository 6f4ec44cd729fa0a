#pragma once

#include <QString>
#include <QUrl>

class QLineEdit;
class QPushButton;
class QWebEngineView;

namespace web {

// An address as a browser reads it: "www.x.gov.tr/a" becomes
// http://www.x.gov.tr/a; a blank one stays empty.
QUrl address(const QString& text);

// The navigation of a form's embedded browser, over the form's own address
// field, back and forward buttons and view: a fixed home address shown
// read-only, or free browsing with a typed address. Each form keeps its
// own captions and keys and calls these from its handlers.
class WebNavigator {
public:
    WebNavigator(QLineEdit* address, QPushButton* back, QPushButton* forward, QWebEngineView* view);

    // Opening the form: free browsing takes the page the view shows as its
    // home address (`home` is set to it) and lets the field be typed into;
    // then the field shows the home address and the view opens it.
    void start(bool free, QString& home);

    // The home button: the field shows the home address again and the view opens it.
    void goHome(const QString& home);

    // Opens an address; a blank or unreadable one leaves the view where it is.
    void open(const QString& text);

    // Back and forward walk the view's history; at an end of it the button
    // that cannot go on is disabled and the other one enabled.
    void back();
    void forward();

private:
    QLineEdit* m_address;
    QPushButton* m_back;
    QPushButton* m_forward;
    QWebEngineView* m_view;
};

} // namespace web
