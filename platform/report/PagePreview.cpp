#include "platform/report/PagePreview.h"

#include "platform/report/PageOutput.h"
#include "platform/sys/Paths.h"
#include "platform/ui/ModalRunner.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace report {

void showPreview(const PageModel& model, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog offers the document name as the PDF file's name.
    printer.setDocName(sys::fileNameFrom(model.name));
    preparePrinter(printer, model);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(model.name);
    // Large enough to read a page; the form runner keeps it on the screen.
    dialog.resize(1000, 1000);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&model](QPrinter* target) { paintPages(model, *target); });
    ui::runModal(dialog);
}

} // namespace report
