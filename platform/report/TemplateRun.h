#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace report {

class ReportDataset;
class ReportDesigner;
class TextReport;

// The steps a report host takes with a text template. Each reports its
// failure (a missing file, a faulty template, no printer) in the error box
// and answers false, so the caller stores nothing after it.

// The template file of the current folder, the report cleared first.
bool loadTemplate(TextReport& report, const QString& name);
// The loaded template filled from the datasets; a failure leaves the report empty.
bool prepareTemplate(TextReport& report, const QList<const ReportDataset*>& datasets);
// The prepared pages printed at once, or shown in the preview.
bool outputTemplate(const TextReport& report, bool printDirectly, QWidget* parent = nullptr);
// The template file opened in the designer.
bool designTemplate(TextReport& report, ReportDesigner& designer, const QString& name, QWidget* parent = nullptr);

} // namespace report
