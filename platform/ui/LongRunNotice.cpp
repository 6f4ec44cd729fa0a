#include "platform/ui/LongRunNotice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QThread>

namespace ui {

void showLongRunWait(bool waiting)
{
    // A save on a thread of its own has no window to show it by.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    static QPointer<QLabel> line;
    if (!waiting) {
        if (line) {
            line->hide();
            QApplication::restoreOverrideCursor();
        }
        return;
    }
    if (!line) {
        line = new QLabel(QStringLiteral("  Başka bir terminalde firmanın uzun süren bir işlemi çalışıyor; kayıt, o işlem "
                                         "bitince yapılacak. Lütfen bekleyiniz ....  "));
        line->setWindowFlags(Qt::ToolTip | Qt::WindowStaysOnTopHint);
        line->setStyleSheet(QStringLiteral("QLabel { background: #ffffe0; border: 1px solid #808080; padding: 6px; }"));
    }
    line->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        line->move(area.center().x() - line->width() / 2, area.top() + 8);
    }
    line->show();
    line->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace ui
