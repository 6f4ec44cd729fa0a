#pragma once

#include "platform/report/PageModel.h"

#include <QString>

class QPrinter;
class QPagedPaintDevice;

namespace report {

// The font families reports print with: DejaVu Sans (and Sans Mono for
// text pages), which hold every Turkish letter and are embedded in PDFs.
QString fontFamily(bool monospace = false);

// Sets the device to the model's paper (A4, no margins of its own: the model
// places everything from the paper's corner).
void preparePrinter(QPrinter& printer, const PageModel& model);

// Draws the model, one device page per page. False when the device refuses
// to be painted on (no printer, an unwritable file).
bool paintPages(const PageModel& model, QPagedPaintDevice& device);

// Writes the model as a PDF file, complete or not at all.
bool writePdf(const PageModel& model, const QString& path);

// Printing without preview: to the system's default printer, or into a
// test's capture, as a document of the pages' name. A missing printer is
// reported and nothing is printed.
class Printing {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual bool print(const PageModel& model) = 0;
    };
    static bool print(const PageModel& model);
    static void setBackend(Backend* backend);
};

// A test's stand-in for the printer: keeps every job. Installs itself while
// it lives.
class CapturedPrints : public Printing::Backend {
public:
    struct Job {
        PageModel model;
    };
    CapturedPrints();
    ~CapturedPrints() override;
    bool print(const PageModel& model) override;
    const QList<Job>& jobs() const { return m_jobs; }

private:
    QList<Job> m_jobs;
    Printing::Backend* m_previous;
};

} // namespace report
