#pragma once

#include "platform/report/MemoryTable.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/TemplateDesigner.h"
#include "platform/report/TextReport.h"

#include <QString>

class QWidget;

namespace ortavi {

// The report host of the invoice: never shown, it holds the text report,
// its designer and the two memory tables an invoice template prints, the
// header Gust (one record) and the lines Gdt. They keep the last invoice
// until the next one empties them. The datasets point at the tables under
// the names templates use, "Gust" and "Gdt", for the host's whole life.
class TFM {
public:
    TFM();
    TFM(const TFM&) = delete;
    TFM& operator=(const TFM&) = delete;

    report::MemoryTable Gust;
    report::MemoryTable Gdt;
    report::ReportDataset Gecust;
    report::ReportDataset Gecdet;
    report::TextReport Rapor;
    report::ReportDesigner Dizayn;

    // The template loaded from the current folder; a missing file is
    // reported, false then.
    bool load(const QString& templateName);
    // The loaded template filled from the tables and printed at once or
    // previewed; a faulty template or no printer is reported, false then.
    bool output(bool printDirectly, QWidget* parent = nullptr);
    // The template opened in the designer with what the tables hold.
    bool design(const QString& templateName, QWidget* parent = nullptr);
};

// The single instance, created at start-up after the data module.
TFM& FM();
void setFM(TFM* host);

} // namespace ortavi
