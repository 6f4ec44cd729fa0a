#pragma once

#include "platform/report/MemoryTable.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/TemplateDesigner.h"
#include "platform/report/TextReport.h"

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace db { class Query; }

namespace vardos {

// The report host of the text-printer route: never shown, it holds the text
// report, its designer, the one-record header table and the report datasets
// that the printing forms bind to their own queries.
class TFM {
public:
    TFM();

    // The report header: one record, written by the caller before each print.
    report::MemoryTable Gecust;
    // The header as templates see it ("GecVeri_UST") and the list datasets
    // of the voucher print ("Fis_LISTE"), the trial balance ("Miz_LISTE")
    // and the official books ("Res_LISTE").
    report::ReportDataset GecVeri1;
    report::ReportDataset Lfis;
    report::ReportDataset Lmiz;
    report::ReportDataset Lres;
    report::TextReport Rapor;
    report::ReportDesigner Dizayn;

    // The print sequence, step by step. First the header: the table is
    // emptied and gets one record with the given fields.
    void fillHeader(const QList<QPair<QString, QString>>& fields);
    // Then the caller's list dataset on its query under its name, and the
    // header as "GecVeri_UST". The other list datasets are let go, so a
    // query of a form closed since is never read.
    void bindDatasets(report::ReportDataset& list, const db::Query& rows, const QString& name);
    // Then the template: loaded from the current folder, prepared and shown
    // in the preview, or printed at once. A missing or faulty template is
    // reported and nothing is printed; false then.
    bool showReport(const QString& templateName, bool printDirectly = false, QWidget* parent = nullptr);

    // Whether the template file is in the current folder; a missing one is
    // reported as showReport() reports it, so a caller can stop before it
    // prepares anything.
    bool templateFound(const QString& templateName);

    // The designer sequence (after bindDatasets): the template opened in the
    // designer; a missing file is reported.
    bool designReport(const QString& templateName, QWidget* parent = nullptr);

private:
    QList<const report::ReportDataset*> datasets() const;
};

// The single instance, created at start-up after the main menu.
TFM& FM();
void setFM(TFM* host);

} // namespace vardos
