#pragma once

#include "platform/report/TextPages.h"

#include <QList>
#include <QString>

namespace report {

class ReportDataset;

// A text-template report as a printing form drives it: cleared, loaded from
// a template file by name, prepared from its datasets; the prepared pages
// are then previewed or printed.
class TextReport {
public:
    // Forgets the template and the prepared pages.
    void clear();
    // Reads the template file of the current folder, found without regard to
    // letter case. A missing file throws ReportError and leaves the report
    // empty. Syntax is checked when preparing, so a faulty template can still
    // be opened in the designer.
    void loadFromFile(const QString& name);
    // Fills the template from the bound datasets; throws ReportError for a
    // faulty template or a dataset or field it names that is not given.
    void prepareReport(const QList<const ReportDataset*>& datasets);

    bool isLoaded() const { return !m_path.isEmpty(); }
    // The template file as found on disk, and as it was asked for.
    const QString& path() const { return m_path; }
    const QString& name() const { return m_name; }
    const TextPages& prepared() const { return m_prepared; }

private:
    QString m_name;
    QString m_path;
    QString m_source;
    TextPages m_prepared;
};

} // namespace report
