/*
 * Shows a web page with an address line and buttons for home, back, forward and return. The caller
 * puts the address into WEB_ADRES and the mode into MOD_SECIM before the form is shown; FormShow
 * takes them over and starts the navigator, which does the browsing for the buttons and for the
 * address line.
 */
#include "vardos/shell/TF4WEB.h"

#include "platform/ui/Widgets.h"
#include "vardos/core/ProgramState.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace vardos {

TF4WEB::TF4WEB(QWidget* parent) : ui::FormBase(parent)
{
    setObjectName(QStringLiteral("F4WEB"));
    resize(1000, 720);
    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    UWEB = ui::field(this, "UWEB");
    // Lets eventFilter see Enter before the dialog does, which could otherwise treat it as a press
    // of its default button.
    UWEB->installEventFilter(this);
    ANASAYFA = new QPushButton(QStringLiteral("Ana Sayfa"), this);
    ANASAYFA->setObjectName(QStringLiteral("ANASAYFA"));
    ONCEKI = new QPushButton(QStringLiteral("Önceki"), this);
    ONCEKI->setObjectName(QStringLiteral("ONCEKI"));
    SONRAKI = new QPushButton(QStringLiteral("Sonraki"), this);
    SONRAKI->setObjectName(QStringLiteral("SONRAKI"));
    WEBCIK = new QPushButton(QStringLiteral("G e r i"), this);
    WEBCIK->setObjectName(QStringLiteral("WEBCIK"));
    bar->addWidget(UWEB, 1);
    for (QPushButton* b : {ANASAYFA, ONCEKI, SONRAKI, WEBCIK})
        bar->addWidget(b);
    column->addLayout(bar);
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    column->addWidget(WebBrowser1, 1);
    // Created after the four widgets it is given. As a member it is destroyed before the base
    // class deletes them, so it doesn't outlive them.
    m_navigator = std::make_unique<web::WebNavigator>(UWEB, ONCEKI, SONRAKI, WebBrowser1);

    connect(ANASAYFA, &QPushButton::clicked, this, &TF4WEB::ANASAYFAClick);
    connect(ONCEKI, &QPushButton::clicked, this, &TF4WEB::ONCEKIClick);
    connect(SONRAKI, &QPushButton::clicked, this, &TF4WEB::SONRAKIClick);
    connect(WEBCIK, &QPushButton::clicked, this, &QDialog::reject);
}

// Showing: the mode handed over in MOD_SECIM decides whether the address
// is fixed or free.
void TF4WEB::FormShow()
{
    ProgramState& s = state();
    setWindowTitle(ui::formCaption(QStringLiteral("F4web"), QStringLiteral("  "),
                                   s.BASLIK_METNI + QStringLiteral("   -   MUHASEBE PROGRAMI  /   WEB  LİNKLERİ")));
    m_mode = s.MOD_SECIM;
    // The mode is used up once read: MOD_SECIM is shared with other forms and loops, which would
    // take a value left here for their own. WEB_ADRES stays, because the home button reads it
    // again on each click.
    s.MOD_SECIM = 0;
    m_navigator->start(m_mode != 0, s.WEB_ADRES);
}

// The buttons: home, and back and forward in the browser's history.
void TF4WEB::ANASAYFAClick() { m_navigator->goHome(state().WEB_ADRES); }

void TF4WEB::ONCEKIClick() { m_navigator->back(); }

void TF4WEB::SONRAKIClick() { m_navigator->forward(); }

bool TF4WEB::eventFilter(QObject* watched, QEvent* event)
{
    // In mode 0 the address is fixed, so Enter gets no special treatment.
    if (watched == UWEB && event->type() == QEvent::KeyPress && m_mode > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Down acts like Enter here; both load the typed address, and the key goes no further.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            m_navigator->open(UWEB->text());
            return true;
        }
    }
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace vardos
