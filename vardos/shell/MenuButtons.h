#pragma once

#include <QList>

class QAbstractButton;

namespace vardos {

// The menus mark the button of the last action: every caption turns black
// when an action starts, the used one red when its form has closed.
void markUnused(const QList<QAbstractButton*>& buttons);
void markUsed(QAbstractButton* button);
bool isMarkedUsed(const QAbstractButton* button);

} // namespace vardos
