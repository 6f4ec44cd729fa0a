/*
 * Carries a print from header to output on one shared report object. A caller runs fillHeader(),
 * bindDatasets() and showReport() in this order, because the template is prepared against whatever
 * the datasets are bound to at that moment.
 */
#include "vardos/core/TFM.h"

#include "platform/report/TemplateRun.h"

namespace vardos {

namespace {

TFM* g_host = nullptr;

QList<report::MemoryTable::Field> headerFields()
{
    QList<report::MemoryTable::Field> fields{{QStringLiteral("FTARIH"), 20}, {QStringLiteral("FKOD"), 20},
                                            {QStringLiteral("FAD"), 100}};
    for (int i = 1; i <= 10; ++i)
        fields.append({QStringLiteral("FA%1").arg(i), 60});
    return fields;
}

} // namespace

TFM& FM() { return *g_host; }
void setFM(TFM* host) { g_host = host; }

TFM::TFM() : Gecust(headerFields()) {}

void TFM::fillHeader(const QList<QPair<QString, QString>>& fields)
{
    Gecust.close();
    Gecust.open();
    Gecust.append();
    for (const auto& [field, value] : fields)
        Gecust.setText(field, value);
    Gecust.post();
}

void TFM::bindDatasets(report::ReportDataset& list, const db::Query& rows, const QString& name)
{
    // The list passed in has to be one of these three, since datasets() hands no other list to the
    // report.
    for (report::ReportDataset* d : {&Lfis, &Lmiz, &Lres})
        d->unbind();
    list.bind(rows, name);
    GecVeri1.bind(Gecust, QStringLiteral("GecVeri_UST"));
}

QList<const report::ReportDataset*> TFM::datasets() const { return {&GecVeri1, &Lfis, &Lmiz, &Lres}; }

bool TFM::showReport(const QString& templateName, bool printDirectly, QWidget* parent)
{
    // Each step runs only when the one before it succeeded, so a template that fails to load or
    // prepare never reaches the output.
    return report::loadTemplate(Rapor, templateName) && report::prepareTemplate(Rapor, datasets())
        && report::outputTemplate(Rapor, printDirectly, parent);
}

bool TFM::templateFound(const QString& templateName)
{
    // A separate report takes the load, so the check leaves the template held in Rapor alone.
    report::TextReport probe;
    return report::loadTemplate(probe, templateName);
}

bool TFM::designReport(const QString& templateName, QWidget* parent)
{
    return report::designTemplate(Rapor, Dizayn, templateName, parent);
}

} // namespace vardos
