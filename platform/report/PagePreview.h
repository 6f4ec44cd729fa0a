#pragma once

#include "platform/report/PageModel.h"

#include <QString>

class QWidget;

namespace report {

// Shows the pages in the print preview, from which the user prints; shown
// modally through the form runner, under the pages' name.
void showPreview(const PageModel& model, QWidget* parent = nullptr);

} // namespace report
