/*
 * Holds the text of one template and the pages last made from it. Loading only reads the text;
 * preparing parses it afresh and renders it, so a template must be loaded first.
 */
#include "platform/report/TextReport.h"

#include "platform/report/ReportDataset.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextTemplate.h"
#include "platform/sys/Paths.h"

#include <QFileInfo>

namespace report {

void TextReport::clear()
{
    m_name.clear();
    m_path.clear();
    m_source.clear();
    m_prepared = TextPages();
}

void TextReport::loadFromFile(const QString& name)
{
    clear();
    const QString path = sys::currentDirFile(name);
    if (!QFileInfo(path).isFile())
        throw ReportError(QStringLiteral("Rapor şablonu bulunamadı : ") + name);
    // Reading can throw, so name and path are set after it and isLoaded() stays false on failure.
    m_source = TextTemplate::readSource(path);
    m_name = name;
    m_path = path;
}

void TextReport::prepareReport(const QList<const ReportDataset*>& datasets)
{
    // The old pages go first, so a failed run cannot leave them to be printed.
    m_prepared = TextPages();
    if (!isLoaded())
        throw ReportError(QStringLiteral("Rapor şablonu yüklenmedi."));
    QList<NamedDataset> data;
    // Null and unbound datasets are skipped; render() then throws if the template names one.
    for (const ReportDataset* d : datasets)
        if (d && d->isBound())
            data << d->read();
    m_prepared = TextTemplate::parse(m_source, m_name).render(data);
}

} // namespace report
