#pragma once

#include "platform/report/TextPages.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace report {

// The preview of a text report: the pages in a fixed-pitch font, to print
// or to save as a text file (Windows-1254, CR LF). Both go under the
// report's own name; the window says "Rapor Önizleme - " before it.
class TextPreview : public QDialog {
    Q_OBJECT
public:
    TextPreview(const TextPages& pages, const QString& name, QWidget* parent = nullptr);

    // Shows the pages modally through the form runner.
    static void show(const TextPages& pages, const QString& name, QWidget* parent = nullptr);

    // Writes the text file; a failure is reported. True when written.
    bool saveTo(const QString& path);

    QPlainTextEdit* Text;
    QPushButton* Print;
    QPushButton* Save;
    QPushButton* Close;

private:
    void PrintClick();
    void SaveClick();

    TextPages m_pages;
    QString m_name;
};

// A text view for the lines of a text page, as the preview and the template
// designer show them: unwrapped, in the fixed-pitch report font.
QPlainTextEdit* textPageView(QWidget* parent);

} // namespace report
