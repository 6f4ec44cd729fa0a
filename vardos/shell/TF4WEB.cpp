#include "vardos/shell/TF4WEB.h"

#include "vardos/shell/ProgramState.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace vardos {

QUrl webAddress(const QString& address)
{
    const QString text = address.trimmed();
    return text.isEmpty() ? QUrl() : QUrl::fromUserInput(text);
}

TF4WEB::TF4WEB(QWidget* parent) : ui::FormBase(parent)
{
    setObjectName(QStringLiteral("F4WEB"));
    resize(1000, 720);
    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    UWEB = new QLineEdit(this);
    UWEB->setObjectName(QStringLiteral("UWEB"));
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
    setWindowTitle(QStringLiteral("Frm : [ F4web ]  ") + s.BASLIK_METNI
                   + QStringLiteral("   -   MUHASEBE PROGRAMI  /   WEB  LİNKLERİ"));
    m_mode = s.MOD_SECIM;
    s.MOD_SECIM = 0;
    if (m_mode == 0) {
        UWEB->setReadOnly(true);
    } else {
        UWEB->setReadOnly(false);
        s.WEB_ADRES = WebBrowser1->url().toString();
    }
    UWEB->setText(s.WEB_ADRES);
    navigate(s.WEB_ADRES);
}

void TF4WEB::navigate(const QString& address)
{
    const QUrl url = webAddress(address);
    if (url.isValid())
        WebBrowser1->setUrl(url);
}

// The buttons: home, and back and forward in the browser's history; at an
// end of the history the button that cannot go on is disabled.
void TF4WEB::ANASAYFAClick()
{
    UWEB->setText(state().WEB_ADRES);
    navigate(state().WEB_ADRES);
}

void TF4WEB::ONCEKIClick()
{
    if (WebBrowser1->history()->canGoBack()) {
        WebBrowser1->back();
        return;
    }
    ONCEKI->setEnabled(false);
    SONRAKI->setEnabled(true);
}

void TF4WEB::SONRAKIClick()
{
    if (WebBrowser1->history()->canGoForward()) {
        WebBrowser1->forward();
        return;
    }
    ONCEKI->setEnabled(true);
    SONRAKI->setEnabled(false);
}

bool TF4WEB::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == UWEB && event->type() == QEvent::KeyPress && m_mode > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            navigate(UWEB->text());
            return true;
        }
    }
    return ui::FormBase::eventFilter(watched, event);
}

} // namespace vardos
