/*
 * Keeps the "last used" mark purely in the caption color of each button's palette: markUnused()
 * and markUsed() write it, isMarkedUsed() reads it back, so recoloring a caption elsewhere changes
 * the answer.
 */
#include "vardos/shell/MenuButtons.h"

#include <QAbstractButton>

namespace vardos {

namespace {
void setCaptionColor(QAbstractButton* button, Qt::GlobalColor color)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    button->setPalette(palette);
}
} // namespace

void markUnused(const QList<QAbstractButton*>& buttons)
{
    for (QAbstractButton* b : buttons)
        setCaptionColor(b, Qt::black);
}

void markUsed(QAbstractButton* button) { setCaptionColor(button, Qt::red); }

bool isMarkedUsed(const QAbstractButton* button) { return button->palette().color(QPalette::ButtonText) == Qt::red; }

} // namespace vardos
