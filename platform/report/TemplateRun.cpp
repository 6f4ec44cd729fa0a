/*
 * Turns the ReportError that loading or preparing throws into an error box and a false answer. A
 * host calls load, prepare and output in that order on one TextReport, which carries the template
 * and then the finished pages from step to step. Designing does its own loading and needs no
 * datasets.
 */
#include "platform/report/TemplateRun.h"

#include "platform/report/PageOutput.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateDesigner.h"
#include "platform/report/TextPreview.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Dialogs.h"

namespace report {

bool loadTemplate(TextReport& report, const QString& name)
{
    try {
        report.clear();
        report.loadFromFile(name);
    } catch (const ReportError& e) {
        ui::Dialogs::error(e.message());
        return false;
    }
    return true;
}

bool prepareTemplate(TextReport& report, const QList<const ReportDataset*>& datasets)
{
    try {
        report.prepareReport(datasets);
    } catch (const ReportError& e) {
        // This drops the template along with the pages, so it must be loaded again before another
        // try.
        report.clear();
        ui::Dialogs::error(e.message());
        return false;
    }
    return true;
}

bool outputTemplate(const TextReport& report, bool printDirectly, QWidget* parent)
{
    if (printDirectly)
        return Printing::print(report.prepared().pageModel(report.name()));
    TextPreview::show(report.prepared(), report.name(), parent);
    return true;
}

bool designTemplate(TextReport& report, ReportDesigner& designer, const QString& name, QWidget* parent)
{
    if (!loadTemplate(report, name))
        return false;
    designer.design(report, parent);
    // The report still holds the text read before the editing, so load it again to use the edited
    // file.
    return true;
}

} // namespace report
