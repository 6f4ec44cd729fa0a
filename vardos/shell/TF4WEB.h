#pragma once

#include "platform/ui/FormBase.h"

class QLineEdit;
class QPushButton;
class QUrl;
class QWebEngineView;

namespace vardos {

// The web-links form "WEB  LİNKLERİ": an embedded browser on the address
// the main menu's web-link panel chose (mode 0), or free browsing with an
// editable address field (mode 1).
class TF4WEB : public ui::FormBase {
    Q_OBJECT
public:
    explicit TF4WEB(QWidget* parent = nullptr);

    QLineEdit* UWEB;
    QPushButton* ANASAYFA;
    QPushButton* ONCEKI;
    QPushButton* SONRAKI;
    QPushButton* WEBCIK;
    QWebEngineView* WebBrowser1;

    // Handlers.
    void ANASAYFAClick();
    void ONCEKIClick();
    void SONRAKIClick();

    int mode() const { return m_mode; }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void navigate(const QString& address);

    int m_mode = 0;
};

// The address of the web form as a browser reads it: "www.x.gov.tr/a"
// becomes http://www.x.gov.tr/a; empty stays empty.
QUrl webAddress(const QString& address);

} // namespace vardos
