#pragma once

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace vardos {

// The raised header of the period-end forms: the company label LFIR and the
// back button CIKX at its right.
QFrame* companyHeader(QWidget* form, QLabel*& LFIR, QPushButton*& CIKX, const QString& backCaption);

} // namespace vardos
