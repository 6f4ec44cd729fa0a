#pragma once

#include "platform/ui/FormBase.h"
#include "platform/web/WebNavigator.h"

#include <memory>

class QLineEdit;
class QPushButton;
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
    std::unique_ptr<web::WebNavigator> m_navigator;
    int m_mode = 0;
};

} // namespace vardos
