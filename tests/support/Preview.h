#pragma once

#include <QString>

class QDialog;

// Saving what a print preview shows the way a person would: as a PDF file
// under the name the print dialog offers for it.
namespace preview {

// Writes the preview's pages into the folder as the document name and
// ".pdf"; the path written, empty when the file could not be written.
QString saveAsPdf(QDialog& preview, const QString& folder);
// The text of a PDF file (pdftotext), each page closed by a form feed.
QString pdfText(const QString& path);

} // namespace preview
