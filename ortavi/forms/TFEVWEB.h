/*
 * Declares a browser form whose widgets are created in its constructor and whose page moves go
 * through one WebNavigator, started anew by each FormShow.
 */
#pragma once

#include "platform/ui/FormBase.h"
#include "platform/web/WebNavigator.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QWebEngineView;

namespace ortavi {

// The web-links browser: a fixed address, or free browsing.
class TFEVWEB : public ui::FormBase {
    Q_OBJECT
public:
    explicit TFEVWEB(QWidget* parent = nullptr);

    QWidget* PANWEB;
    QPushButton* WEBCIK;
    QPushButton* ANASAYFA;
    QPushButton* ONCEKI;
    QPushButton* SONRAKI;
    QLineEdit* UWEB;
    QWebEngineView* WebBrowser1;

    // Handlers.
    void FormShow() override;
    void ANASAYFAClick();
    void ONCEKIClick();
    void SONRAKIClick();
    void UWEBKeyDown(int key);

protected:
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Destroyed before the child widgets it was given, since members go before the QWidget base
    // deletes its children.
    std::unique_ptr<web::WebNavigator> m_navigator;
    // Set by FormShow; UWEBKeyDown ignores its keys while false.
    bool m_free = false;
};

} // namespace ortavi
