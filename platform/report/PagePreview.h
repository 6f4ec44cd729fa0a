#pragma once

#include "platform/report/PageModel.h"

#include <QString>

class QWidget;

namespace report {

// Shows the pages in the print preview, from which the user prints; shown
// modally through the form runner.
void showPreview(const PageModel& model, const QString& title, QWidget* parent = nullptr);

} // namespace report
