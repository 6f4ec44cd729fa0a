/*
 * Prints a preview dialog's pages into a PDF file and reads a PDF's text back.
 */
#include "tests/support/Preview.h"

#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>

namespace preview {

QString saveAsPdf(QDialog& dialog, const QString& folder)
{
    // A dialog of another class makes this cast throw std::bad_cast.
    auto& shown = dynamic_cast<QPrintPreviewDialog&>(dialog);
    QPrinter* printer = shown.printer();
    const QString path = folder + QLatin1Char('/') + printer->docName() + QStringLiteral(".pdf");
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    // The connected handler draws the pages again, now into the PDF, so format and file name must
    // be set before.
    emit shown.paintRequested(printer);
    return QFile::exists(path) ? path : QString();
}

QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace preview
