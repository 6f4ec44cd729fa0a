#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace report {

class TextReport;

// The designer of text templates: a plain-text editor on the template file,
// which it saves as UTF-8.
class TemplateDesigner : public QDialog {
    Q_OBJECT
public:
    explicit TemplateDesigner(const QString& path, QWidget* parent = nullptr);

    // Writes the editor's text to the file, after asking when the template
    // has a syntax fault. True when written.
    bool saveTemplate();

    QPlainTextEdit* Editor;
    QPushButton* Save;
    QPushButton* Close;

    void done(int result) override;

private:
    QString m_path;
};

// The designer as a report host holds it: opens the designer, modally, on
// the template file the report has loaded.
class ReportDesigner {
public:
    void design(const TextReport& report, QWidget* parent = nullptr);
};

} // namespace report
